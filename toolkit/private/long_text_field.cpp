#include "toolkit/private/long_text_field.h"

#include "toolkit/private/accessible_restatement.h"
#include "toolkit/private/native.h"
#include "toolkit/private/qt_policy.h"

#include <QAccessible>
#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>
#include <QTextBoundaryFinder>

#include <algorithm>
#include <memory>
#include <utility>

namespace toolkit {

namespace {

// The nearest place at or before `position` where a character, as a reader sees one,
// begins: the window never splits an emoji or a letter from its accents. Only a few
// characters round the place are looked at, however long the text.
qsizetype characterStart(const QString& text, qsizetype position) {
    constexpr qsizetype Reach = 32;
    if (position <= 0 || position >= text.size())
        return std::clamp<qsizetype>(position, 0, text.size());
    const qsizetype from = std::max<qsizetype>(0, position - Reach);
    const QString piece = text.mid(from, 2 * Reach);
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, piece);
    finder.setPosition(position - from);
    if (!finder.isAtBoundary() && finder.toPreviousBoundary() < 0)
        return position;
    return from + finder.position();
}

bool edits(QKeyEvent* event) {
    return event == QKeySequence::Paste || event == QKeySequence::Cut ||
           event == QKeySequence::Delete || event == QKeySequence::Backspace ||
           event == QKeySequence::DeleteStartOfWord || event == QKeySequence::DeleteEndOfWord ||
           (!event->text().isEmpty() && event->text().at(0).isPrint());
}

// The actions of the line edit's own menu that the field takes over for a long text.
struct EditActions {
    QAction* cut = nullptr;
    QAction* copy = nullptr;
    QAction* paste = nullptr;
    QAction* selectAll = nullptr;

    bool found() const { return cut && copy && paste && selectAll; }
};

// As QLineEdit::createStandardContextMenu() builds them: by name where Qt names them
// (qt_policy::FindMenuActionsByName), else by place in Qt 6.4.2's
// menu of an editable field: Undo, Redo, a separator, Cut, Copy, Paste, Delete, a
// separator, Select All. longTextIsEditedWhole fails if either changes.
EditActions editActions(const QMenu& menu) {
    if constexpr (qt_policy::FindMenuActionsByName) {
        const auto named = [&menu](const char* name) {
            return menu.findChild<QAction*>(QLatin1String(name), Qt::FindDirectChildrenOnly);
        };
        return {named("edit-cut"), named("edit-copy"), named("edit-paste"), named("select-all")};
    }
    const QList<QAction*> actions = menu.actions();
    if (actions.size() != 9)
        return {};
    return {actions[3], actions[4], actions[5], actions[8]};
}

// Points an action of Qt's menu at the field's own handling instead of the line edit's.
template <typename Handling>
void takeOver(QAction* action, const QObject* field, Handling handling) {
    QObject::disconnect(action, &QAction::triggered, nullptr, nullptr);
    QObject::connect(action, &QAction::triggered, field, handling);
}

} // namespace

LongTextField::LongTextField(QWidget* parent)
    : QLineEdit(parent) {
    // As long as a user can type or paste.
    setMaxLength(native::NoLengthLimit);
    connect(this, &QLineEdit::textChanged, this, &LongTextField::takeLongChange);
    connect(this, &QLineEdit::cursorPositionChanged, this, &LongTextField::followCursor);
    connect(this, &QLineEdit::selectionChanged, this, [this] {
        if (!restating_ && wholeSelected_ && !wholeIsSelected())
            wholeSelected_ = false;
    });
}

bool LongTextField::wholeIsSelected() const {
    const bool windowSelected =
        hasSelectedText() && selectionStart() == 0 && selectionLength() == text().size();
    return windowSelected && (wholeSelected_ || !isLong());
}

void LongTextField::setWholeText(const QString& text) {
    wholeSelected_ = false;
    if (!isLong() && text.size() <= LongText) {
        setText(text);
        return;
    }
    const QString before = whole_;
    showWindowAt(text, text.size());
    tellWholeChange(before);
}

void LongTextField::setWholeCursorPosition(qsizetype position) {
    position = std::clamp<qsizetype>(position, 0, whole_.size());
    const qsizetype inWindow = position - windowStart_;
    if (inWindow >= 0 && inWindow <= text().size())
        setCursorPosition(int(inWindow));
    else
        showWindowAt(whole_, position);
}

// Whatever the user's input changes, it changes within the window.
bool LongTextField::event(QEvent* event) {
    if (event->type() == AccessibleRestatement::kind()) {
        answer(*static_cast<AccessibleRestatement*>(event));
        return true;
    }
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::InputMethod:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Drop:
    case QEvent::ContextMenu: {
        const bool wasEditing = std::exchange(editing_, true);
        const bool handled = QLineEdit::event(event);
        editing_ = wasEditing;
        return handled;
    }
    default:
        return QLineEdit::event(event);
    }
}

// What Qt tells of the line edit is told of the window. While the field moves its window
// or replaces its text itself, that is no news: the field tells the whole change itself.
// Otherwise what changed within the window changed at the window's place in the whole text.
void LongTextField::answer(AccessibleRestatement& question) {
    if (restating_) {
        question.drop();
        return;
    }
    if (windowStart_ == 0)
        return;
    const int start = int(windowStart_);
    QAccessibleEvent* event = question.asked();
    switch (event->type()) {
    case QAccessible::TextInserted: {
        auto* inserted = static_cast<QAccessibleTextInsertEvent*>(event);
        auto whole = std::make_unique<QAccessibleTextInsertEvent>(
            this, start + inserted->changePosition(), inserted->textInserted());
        whole->setCursorPosition(start + inserted->cursorPosition());
        question.restate(std::move(whole));
        break;
    }
    case QAccessible::TextRemoved: {
        auto* removed = static_cast<QAccessibleTextRemoveEvent*>(event);
        auto whole = std::make_unique<QAccessibleTextRemoveEvent>(
            this, start + removed->changePosition(), removed->textRemoved());
        whole->setCursorPosition(start + removed->cursorPosition());
        question.restate(std::move(whole));
        break;
    }
    case QAccessible::TextCaretMoved:
        question.restate(std::make_unique<QAccessibleTextCursorEvent>(
            this, start + static_cast<QAccessibleTextCursorEvent*>(event)->cursorPosition()));
        break;
    case QAccessible::TextSelectionChanged: {
        auto* selected = static_cast<QAccessibleTextSelectionEvent*>(event);
        question.restate(std::make_unique<QAccessibleTextSelectionEvent>(
            this, start + selected->selectionStart(), start + selected->selectionEnd()));
        break;
    }
    default:
        break;
    }
}

void LongTextField::keyPressEvent(QKeyEvent* event) {
    if (event == QKeySequence::SelectAll) {
        QLineEdit::keyPressEvent(event);
        wholeSelected_ = isLong();
        return;
    }
    if (event == QKeySequence::Paste && !isReadOnly()) {
        const QString pasted = QGuiApplication::clipboard()->text(QClipboard::Clipboard);
        if (staysShort(pasted)) {
            QLineEdit::keyPressEvent(event);
        } else {
            pasteWhole(pasted);
            event->accept();
        }
        return;
    }
    if (isLong()) {
        if ((event == QKeySequence::Copy || event == QKeySequence::Cut) && wholeIsSelected()) {
            QGuiApplication::clipboard()->setText(whole_);
            if (event == QKeySequence::Cut && !isReadOnly())
                pasteWhole(QString());
            return;
        }
        if (event == QKeySequence::MoveToStartOfLine ||
            event == QKeySequence::MoveToStartOfDocument) {
            setWholeCursorPosition(0);
            return;
        }
        if (event == QKeySequence::MoveToEndOfLine || event == QKeySequence::MoveToEndOfDocument) {
            setWholeCursorPosition(whole_.size());
            return;
        }
        if (wholeIsSelected() && edits(event) && !isReadOnly())
            keepOnlyWindow();
    }
    QLineEdit::keyPressEvent(event);
}

// A middle click pastes the selection, as X11 does, without laying it out whole.
void LongTextField::mouseReleaseEvent(QMouseEvent* event) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (event->button() == Qt::MiddleButton && clipboard->supportsSelection() && !isReadOnly()) {
        const QString pasted = clipboard->text(QClipboard::Selection);
        if (!staysShort(pasted)) {
            deselect();
            setCursorPosition(cursorPositionAt(event->position().toPoint()));
            pasteWhole(pasted);
            event->accept();
            return;
        }
    }
    QLineEdit::mouseReleaseEvent(event);
}

// Qt's own menu. Where the text is long or a paste would make it so, its Paste, Select
// All, Copy and Cut act on the whole text.
void LongTextField::contextMenuEvent(QContextMenuEvent* event) {
    const QString pasted = QGuiApplication::clipboard()->text(QClipboard::Clipboard);
    if (staysShort(pasted)) {
        QLineEdit::contextMenuEvent(event);
        return;
    }
    QPointer<QMenu> menu = createStandardContextMenu();
    if (const EditActions actions = editActions(*menu); actions.found()) {
        takeOver(actions.paste, this, [this, pasted] { pasteWhole(pasted); });
        takeOver(actions.selectAll, this, [this] {
            selectAll();
            wholeSelected_ = isLong();
        });
        if (wholeIsSelected()) {
            takeOver(actions.copy, this, [this] { QGuiApplication::clipboard()->setText(whole_); });
            takeOver(actions.cut, this, [this] {
                QGuiApplication::clipboard()->setText(whole_);
                pasteWhole(QString());
            });
        }
    }
    // Run here, so that what its actions change counts as the user's input.
    menu->exec(event->globalPos());
    delete menu;
}

// Whether the text stays short with this pasted into it: then the line edit pastes it
// itself, exactly as it always has.
bool LongTextField::staysShort(const QString& pasted) const {
    return !isLong() && text().size() + pasted.size() <= LongText;
}

// The pasted text replaces the selection, or goes in at the cursor, as the line edit's
// own paste does, and the cursor lands after it; the line edit never lays it out whole.
void LongTextField::pasteWhole(const QString& pasted) {
    const QString before = whole_;
    qsizetype from = windowStart_ + cursorPosition();
    qsizetype to = from;
    if (wholeIsSelected()) {
        from = 0;
        to = before.size();
    } else if (hasSelectedText()) {
        from = windowStart_ + selectionStart();
        to = from + selectionLength();
    }
    wholeSelected_ = false;
    showWindowAt(before.left(from) + pasted + before.mid(to), from + pasted.size());
    setModified(true);
    tellWholeChange(before);
}

// What replaces the whole selection replaces the whole text: the window is all that is
// left of it.
void LongTextField::keepOnlyWindow() {
    whole_ = text();
    windowStart_ = 0;
    windowSize_ = whole_.size();
}

void LongTextField::showWindowAt(QString whole, qsizetype cursor) {
    qsizetype start = 0;
    qsizetype end = whole.size();
    if (whole.size() > LongText) {
        start = characterStart(
            whole, std::clamp<qsizetype>(cursor - WindowSize / 2, 0, whole.size() - WindowSize));
        end = characterStart(whole, start + WindowSize);
    }
    const QString window = whole.size() > LongText ? whole.mid(start, end - start) : whole;
    restating_ = true;
    whole_ = std::move(whole);
    windowStart_ = start;
    windowSize_ = window.size();
    setText(window);
    setCursorPosition(int(std::clamp<qsizetype>(cursor - start, 0, end - start)));
    restating_ = false;
}

// The window moves along once the cursor reaches its edge with more text beyond it.
void LongTextField::followCursor(int, int position) {
    if (restating_ || !isLong() || hasSelectedText())
        return;
    const bool atStart = position == 0 && windowStart_ > 0;
    const bool atEnd = position == text().size() && windowStart_ + windowSize_ < whole_.size();
    if (!atStart && !atEnd)
        return;
    // Once the key or click that moved it is over, so that the line edit is not changed
    // under its own handler.
    QMetaObject::invokeMethod(
        this,
        [this] {
            const qsizetype cursor = windowStart_ + cursorPosition();
            if (isLong() && !hasSelectedText())
                showWindowAt(whole_, cursor);
        },
        Qt::QueuedConnection);
}

// A change the line edit made itself. Set from outside (a list choosing an entry, or
// Qt's own setText), it is the whole new text; made by the user, it happened within the
// window. Either way, text grown long is given a window.
void LongTextField::takeLongChange() {
    if (restating_)
        return;
    const QString window = text();
    if (editing_ && isLong()) {
        whole_.replace(windowStart_, windowSize_, window);
    } else {
        if (isLong())
            wholeSelected_ = false;
        whole_ = window;
        windowStart_ = 0;
    }
    windowSize_ = window.size();
    if (window.size() > LongText + WindowSize) {
        QMetaObject::invokeMethod(
            this,
            [this] {
                if (text().size() > LongText + WindowSize) {
                    const bool modified = isModified();
                    showWindowAt(whole_, windowStart_ + cursorPosition());
                    setModified(modified);
                }
            },
            Qt::QueuedConnection);
    }
}

// What Qt said of the window while the field restated it is not what changed: the
// whole text did.
void LongTextField::tellWholeChange(const QString& before) {
    QAccessibleTextUpdateEvent update(this, 0, before, whole_);
    QAccessible::updateAccessibility(&update);
}

} // namespace toolkit
