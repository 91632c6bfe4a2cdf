#pragma once

#include <QList>
#include <QMargins>
#include <QRect>

class QFont;
class QString;

namespace toolkit {

// Where a warning goes and how wide it is, worked out from what the box knows of the
// desktop's frames: no state, and nothing asked of the window system.

// The width a window needs for its whole title to show in any desktop's title bar, or
// in Qt's own.
int widthForTitle(const QString& title, const QFont& programFont);
// The decorations a desktop draws round a window of this program, read off its main
// window's frame and client area as the window system has them.
QMargins decorationsOf(const QRect& frame, const QRect& client);
// The box's frame as the desktop draws it, or will once it has framed it, from the frame
// the window system reports and the box's client area.
QRect frameOf(const QRect& reported, const QRect& client, const QMargins& decorations);
// The frame moved clear of the others: below them, or above them if below leaves the
// screen.
QRect clearOf(QRect frame, const QList<QRect>& others, const QRect& screen);
// The frame moved wholly onto the screen.
QRect onScreen(QRect frame, const QRect& screen);

} // namespace toolkit
