#include "toolkit/private/warning_widget.h"

#include "toolkit/private/modal_gate.h"

#include <QFontMetrics>
#include <QMoveEvent>
#include <QScreen>
#include <QShowEvent>
#include <QWindow>

namespace toolkit {

namespace {

// Room left between two boxes placed one below the other.
constexpr int Gap = 8;

// What a title bar needs round a title. The bar is drawn by the desktop, or on Wayland,
// where the desktop may draw none, by Qt, in a font and with buttons the box cannot know:
// it is made wide enough for the widest of them. Title bars centre the title across the
// whole bar, with up to three buttons of about the bar's height (up to 30 px) at one end
// (Qt's own on Wayland, xfwm4, KWin) and room kept as wide at the other; they draw it in
// a bold sans serif of up to 11 pt (GNOME's), and Qt's own in 14 px of the program's font
// but centred as though it were drawn in the program's font.
// A desktop that shows two windows of one name tells them apart with a number after the
// second one's title (KWin's " <2>").
constexpr int TitleBarButtonsRoom = 3 * 30;
constexpr double TitleBarPointSize = 11;
const char* const SecondWindowSuffix = " <2>";

// The width a window needs for its whole title to show in any of these title bars.
int widthForTitle(const QString& title, const QFont& programFont) {
    const QString shown = title + QLatin1String(SecondWindowSuffix);
    QFont titleBar(QStringLiteral("Sans"), -1, QFont::Bold);
    titleBar.setPointSizeF(TitleBarPointSize);
    QFont qtBar = programFont;
    qtBar.setPixelSize(14);
    const int widest = std::max({QFontMetrics(titleBar).horizontalAdvance(shown),
                                 QFontMetrics(qtBar).horizontalAdvance(shown),
                                 QFontMetrics(programFont).horizontalAdvance(shown)});
    return widest + 2 * TitleBarButtonsRoom;
}

// The decorations a desktop draws round a window of this program, read off its main
// window: none on a bare X server, a title bar and borders under a window manager.
QMargins decorationsOf(const QWidget* window) {
    const QRect inner = window->geometry();
    const QRect outer = window->frameGeometry();
    return {inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
            outer.bottom() - inner.bottom()};
}

// The box's frame as the desktop draws it. A box the desktop has not framed yet knows no
// decorations; it will get those of the window. Nor does one that the desktop is framing
// as it maps it: through KWin's Xwayland, Qt may then tell a frame smaller than the box
// itself (1x1 at the box's corner) until the box is framed, and no event follows that
// would place the newer boxes again clear of it.
QRect frameOf(const QWidget* box, const QMargins& decorations) {
    const QRect frame = box->frameGeometry();
    const QRect client = box->geometry();
    return frame == client || !frame.contains(client) ? client.marginsAdded(decorations) : frame;
}

bool coversAny(const QRect& frame, const QList<QRect>& others) {
    for (const QRect& other : others) {
        if (frame.intersects(other))
            return true;
    }
    return false;
}

// Moves the frame down below each box it would cover; if that leaves the screen, up
// above them instead.
QRect clearOf(QRect frame, const QList<QRect>& others, const QRect& screen) {
    QRect down = frame;
    for (const QRect& other : others) {
        if (down.intersects(other))
            down.moveTop(other.bottom() + 1 + Gap);
    }
    if (down.bottom() <= screen.bottom() && !coversAny(down, others))
        return down;
    QRect up = frame;
    for (const QRect& other : others) {
        if (up.intersects(other))
            up.moveBottom(other.top() - 1 - Gap);
    }
    return coversAny(up, others) ? down : up;
}

// Keeps the whole frame on the screen, its top-left corner first.
QRect onScreen(QRect frame, const QRect& screen) {
    frame.moveRight(std::min(frame.right(), screen.right()));
    frame.moveBottom(std::min(frame.bottom(), screen.bottom()));
    frame.moveLeft(std::max(frame.left(), screen.left()));
    frame.moveTop(std::max(frame.top(), screen.top()));
    return frame;
}

} // namespace

WarningWidget::WarningWidget(QWidget* window, QWidget* over)
    : QMessageBox(window)
    , over_(over) {
    window->installEventFilter(this);
}

void WarningWidget::done(int result) {
    if (QWidget* window = parentWidget())
        ModalGate::of(window)->closing(this);
    opening_ = 0;
    QMessageBox::done(result);
}

// The box sizes itself to its text as it is shown; it is widened for its title and
// placed after that, before the desktop sees it.
void WarningWidget::showEvent(QShowEvent* event) {
    QMessageBox::showEvent(event);
    if (event->spontaneous())
        return;
    fitTitle();
    // A box shown afresh, to bring it back in front, keeps its place in the order the
    // boxes opened in; only one answered and opened again comes after the others.
    static quint64 openings = 0;
    if (opening_ == 0)
        opening_ = ++openings;
    // Qt has already asked for a place of its own, centred over the window; the desktop
    // may still answer for that one after the box's own place, so it counts as asked.
    asked_.assign({geometry().topLeft()});
    windowHandle()->installEventFilter(this);
    if (QWindow* window = parentWidget()->windowHandle())
        window->installEventFilter(this);
    place();
}

// The box moved: placed again, or as the desktop answers for a place it was asked to put
// it, or elsewhere, where the desktop or the user put it. An answer may come late, for an
// earlier place than the last one asked for, so the box is placed again while it stands
// in any of the places asked.
void WarningWidget::moveEvent(QMoveEvent* event) {
    QMessageBox::moveEvent(event);
    if (!isVisible() || opening_ == 0)
        return;
    if (event->spontaneous())
        placeAgainIfUntouched();
    placeNewerAgain();
}

// What the box knows of the window and of the boxes opened before it changes as the
// desktop answers: the window moves where the desktop placed it, and a window first
// exposed has been framed, its decorations known (Qt sends no event when only those
// arrive). Each time, the box is placed again, and so are the boxes opened after it.
bool WarningWidget::eventFilter(QObject* watched, QEvent* event) {
    const QWidget* window = parentWidget();
    const bool windowMoved = watched == window && event->type() == QEvent::Move;
    const bool framed = event->type() == QEvent::Expose &&
                        (watched == windowHandle() || watched == window->windowHandle());
    if ((windowMoved || framed) && isVisible() && opening_ != 0) {
        placeAgainIfUntouched();
        if (watched == windowHandle())
            placeNewerAgain();
    }
    return QMessageBox::eventFilter(watched, event);
}

void WarningWidget::placeNewerAgain() {
    for (WarningWidget* box : siblings()) {
        if (box->isVisible() && box->opening_ > opening_)
            box->placeAgainIfUntouched();
    }
}

void WarningWidget::place() {
    if (!over_)
        return;
    // move() places the frame, as far as the box knows it: once it has been shown under
    // a window manager it knows its decorations; the first time it knows none, and its
    // client area goes where it is moved.
    const QPoint target = placement();
    if (target != geometry().topLeft()) {
        asked_.push_back(target);
        move(target - (geometry().topLeft() - frameGeometry().topLeft()));
    }
}

// A box that stands where it was asked to is the program's to place; one that stands
// elsewhere is left where the desktop or the user put it.
void WarningWidget::placeAgainIfUntouched() {
    if (std::find(asked_.begin(), asked_.end(), geometry().topLeft()) != asked_.end())
        place();
}

// QMessageBox sizes itself for its text, and for its title only as a title bar in the
// program's own font would draw it; a desktop's title bar, or Qt's own on Wayland, cut
// the title short in a box that narrow. The box is widened, never narrowed, within the
// screen; its text and button stay where its layout puts them.
void WarningWidget::fitTitle() {
    const int screenWidth = screen() ? screen()->availableGeometry().width() : width();
    const int wanted = std::min(widthForTitle(windowTitle(), font()), screenWidth);
    if (width() < wanted)
        setFixedWidth(wanted);
}

// Where the box's client area goes: its frame centred over the control, clear of the
// window's other open boxes and on the screen.
QPoint WarningWidget::placement() const {
    const QWidget* window = parentWidget();
    const QMargins decorations = decorationsOf(window);
    QRect frame(QPoint(), size().grownBy(decorations));
    frame.moveCenter(over_->mapToGlobal(over_->rect().center()));
    const QRect screen = over_->screen()->availableGeometry();
    const QList<QRect> older = olderOpenBoxes(decorations);
    frame = onScreen(clearOf(onScreen(frame, screen), older, screen), screen);
    return frame.marginsRemoved(decorations).topLeft();
}

// The window's boxes opened before this one and still open, as the desktop frames them.
QList<QRect> WarningWidget::olderOpenBoxes(const QMargins& decorations) const {
    QList<QRect> frames;
    for (const WarningWidget* box : siblings()) {
        if (box->isVisible() && box->opening_ != 0 && box->opening_ < opening_)
            frames.append(frameOf(box, decorations));
    }
    return frames;
}

QList<WarningWidget*> WarningWidget::siblings() const {
    return parentWidget()->findChildren<WarningWidget*>(Qt::FindDirectChildrenOnly);
}

} // namespace toolkit
