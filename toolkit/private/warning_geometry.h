#pragma once

#include <QList>
#include <QMargins>
#include <QRect>

class QFont;
class QString;

namespace toolkit {

// A window as the window system has it: where its client area stands on the screen, and
// the frame it reports round it.
struct Framing {
    QRect client;
    QRect frame;
};

// Where a warning goes and how wide it is, worked out from what the box knows of the
// desktop's frames: no state, and nothing asked of the window system.

// The width a window needs for its whole title to show in any desktop's title bar, or
// in Qt's own.
int widthForTitle(const QString& title, const QFont& programFont);
// The decorations a desktop draws round a window of this program, read off its main
// window's framing.
QMargins decorationsOf(const Framing& window);
// The box's frame as the desktop draws it, or will once it has framed it, from the box's
// framing as the window system reports it.
QRect frameOf(const Framing& reported, const QMargins& decorations);
// The frame moved clear of the others: below them, or above them if below leaves the
// screen.
QRect clearOf(QRect frame, const QList<QRect>& others, const QRect& screen);
// The frame moved wholly onto the screen.
QRect onScreen(QRect frame, const QRect& screen);

} // namespace toolkit
