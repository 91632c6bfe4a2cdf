#include "toolkit/private/warning_geometry.h"

#include <QFontMetrics>

#include <algorithm>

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

bool coversAny(const QRect& frame, const QList<QRect>& others) {
    for (const QRect& other : others) {
        if (frame.intersects(other))
            return true;
    }
    return false;
}

} // namespace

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
// window: none on a bare X server, a title bar and borders under a window manager. A frame
// that does not hold the window tells none.
QMargins decorationsOf(const Framing& window) {
    const auto& [client, frame] = window;
    if (!frame.contains(client))
        return {};
    return {client.left() - frame.left(), client.top() - frame.top(),
            frame.right() - client.right(), frame.bottom() - client.bottom()};
}

// The box's frame as the desktop draws it. A box the desktop has not framed yet knows no
// decorations; it will get those of the window. Nor does one that the desktop is framing
// as it maps it: through KWin's Xwayland, Qt may then tell a frame smaller than the box
// itself (1x1 at the box's corner) until the box is framed, and no event follows that
// would place the newer boxes again clear of it.
QRect frameOf(const Framing& reported, const QMargins& decorations) {
    const auto& [client, frame] = reported;
    return frame == client || !frame.contains(client) ? client.marginsAdded(decorations) : frame;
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

} // namespace toolkit
