#include "toolkit/private/accessible_text_box.h"

#include "toolkit/private/long_text_field.h"

#include <QComboBox>
#include <QStyle>
#include <QStyleOptionFrame>

namespace toolkit {

AccessibleTextBox::AccessibleTextBox(LongTextField* field)
    : QAccessibleWidget(field, QAccessible::EditableText) {}

LongTextField* AccessibleTextBox::field() const {
    return static_cast<LongTextField*>(widget());
}

// Where the line edit's text, which Qt's own calls count in, starts in the whole text.
int AccessibleTextBox::windowStart() const {
    return int(field()->windowStart());
}

void* AccessibleTextBox::interface_cast(QAccessible::InterfaceType type) {
    if (type == QAccessible::TextInterface)
        return static_cast<QAccessibleTextInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
}

QAccessible::State AccessibleTextBox::state() const {
    QAccessible::State state = QAccessibleWidget::state();
    state.editable = !field()->isReadOnly();
    state.readOnly = field()->isReadOnly();
    state.selectableText = true;
    return state;
}

QString AccessibleTextBox::text(QAccessible::Text type) const {
    if (type == QAccessible::Value)
        return field()->wholeText();
    // The name is the caption that labels the box; a list's field has its list's name,
    // so that a user on the field hears what the list is for.
    const QString text = QAccessibleWidget::text(type);
    if (type != QAccessible::Name || !text.isEmpty())
        return text;
    auto* list = qobject_cast<QComboBox*>(field()->parentWidget());
    QAccessibleInterface* listInterface = QAccessible::queryAccessibleInterface(list);
    return listInterface ? listInterface->text(QAccessible::Name) : text;
}

void AccessibleTextBox::selection(int selectionIndex, int* startOffset, int* endOffset) const {
    *startOffset = *endOffset = 0;
    if (selectionIndex != 0 || !field()->hasSelectedText())
        return;
    if (field()->wholeIsSelected()) {
        *endOffset = characterCount();
        return;
    }
    *startOffset = windowStart() + field()->selectionStart();
    *endOffset = windowStart() + field()->selectionEnd();
}

int AccessibleTextBox::selectionCount() const {
    return field()->hasSelectedText() ? 1 : 0;
}

void AccessibleTextBox::addSelection(int startOffset, int endOffset) {
    setSelection(0, startOffset, endOffset);
}

void AccessibleTextBox::removeSelection(int selectionIndex) {
    if (selectionIndex == 0)
        field()->deselect();
}

void AccessibleTextBox::setSelection(int selectionIndex, int startOffset, int endOffset) {
    if (selectionIndex == 0)
        field()->setSelection(startOffset - windowStart(), endOffset - startOffset);
}

int AccessibleTextBox::cursorPosition() const {
    return windowStart() + field()->cursorPosition();
}

void AccessibleTextBox::setCursorPosition(int position) {
    field()->setWholeCursorPosition(position);
}

QString AccessibleTextBox::text(int startOffset, int endOffset) const {
    if (startOffset > endOffset)
        return QString();
    return field()->wholeText().mid(startOffset, endOffset - startOffset);
}

int AccessibleTextBox::characterCount() const {
    return int(field()->wholeText().size());
}

// The box shows its text from the left edge of its contents, unscrolled: it is as wide
// as the counts it holds.
QRect AccessibleTextBox::characterRect(int offset) const {
    const LongTextField* edit = field();
    const QString shown = edit->displayText();
    offset -= windowStart();
    if (offset < 0 || offset >= shown.size())
        return QRect();
    QStyleOptionFrame option;
    option.initFrom(edit);
    const QRect contents = edit->style()
                               ->subElementRect(QStyle::SE_LineEditContents, &option, edit)
                               .marginsRemoved(edit->textMargins());
    const QFontMetrics metrics = edit->fontMetrics();
    const int left = contents.left() + metrics.horizontalAdvance(shown.left(offset));
    const QRect local(left, contents.top(), metrics.horizontalAdvance(shown.at(offset)),
                      contents.height());
    return QRect(edit->mapToGlobal(local.topLeft()), local.size());
}

int AccessibleTextBox::offsetAtPoint(const QPoint& point) const {
    return windowStart() + field()->cursorPositionAt(field()->mapFromGlobal(point));
}

void AccessibleTextBox::scrollToSubstring(int startIndex, int endIndex) {
    setCursorPosition(endIndex);
    setCursorPosition(startIndex);
}

// The box draws all its text in one font and colour: one run with the default
// attributes covers it all.
QString AccessibleTextBox::attributes(int offset, int* startOffset, int* endOffset) const {
    Q_UNUSED(offset);
    *startOffset = 0;
    *endOffset = characterCount();
    return QString();
}

} // namespace toolkit
