#pragma once

#include <QObject>
#include <QPointer>

#include <functional>
#include <vector>

class QMargins;
class QMessageBox;
class QRect;
class QWidget;
class QWindow;

namespace toolkit {

class WarningWidget;

// The open warnings of one window, and the whole of their life while open: each opens
// (open()), keeps the window from taking input until it is answered, is placed clear of
// the boxes opened before it, hands the focus on to the next as it is answered, and is
// shown afresh when the window buries it. The box itself, WarningWidget, sizes and places
// itself and tells this of its moves and its answer; where a box goes is worked out in
// warning_geometry.h; whether the window system's focus is in a box, in input_focus.h.
//
// The gate: the window takes no input while any of its warnings is open, as under a
// modal box, but without the boxes blocking one another. Qt's window modality lets the
// newest box block every older box of the same window, and hands the keyboard focus to
// the window it blocks, so that no box can be answered from the keyboard. Here each
// open box stays within reach of mouse and keyboard and can be answered in any order;
// while one is open, clicks and keys for the window go nowhere, and the window coming
// to the front brings its boxes back over it, the newest with the focus. Closing the window still
// closes it: the program ends, as it does whenever the window is closed, and a session that logs
// out is never refused.
class OpenWarnings : public QObject {
    Q_OBJECT

public:
    // The open warnings of a window, made on first use and owned by the window.
    static OpenWarnings* of(QWidget* window);

    // Shows the box, a child of the window, and gives it the focus; once it is answered
    // and hidden, the focus moves on and the handler runs through the dispatch point.
    void open(QMessageBox* box, std::function<void()> onDismissed);
    // A box has been answered and is about to hide: the focus passes straight to the
    // newest other box still open, if any.
    void closing(QWidget* box);

    // The number that orders a box newly shown among the window's boxes: boxes opened
    // later have higher numbers and are placed clear of the earlier ones.
    quint64 nextOpening();
    // The window's boxes opened before this one and still open, as the desktop frames
    // them.
    QList<QRect> olderOpenFrames(const WarningWidget* box, const QMargins& decorations) const;
    // The box moved or was framed: the boxes opened after it, placed clear of it, are
    // placed again.
    void placeNewerAgain(const WarningWidget* box) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit OpenWarnings(QWidget* window);
    // A box of the window has just been shown; it takes the focus.
    void opened(QWidget* box);
    // A box has been answered and hidden; the focus goes to the newest box still open,
    // or back to the window.
    void closed(QWidget* box);
    // The newest box still open, if any.
    QWidget* newestOpen();
    QList<WarningWidget*> boxes() const;
    bool isInsideOpenBox(const QWidget* widget) const;
    bool isOpenBox(const QWindow* window) const;
    bool blocksWindowEvent(const QWindow* receiver, const QEvent* event) const;
    bool blocksWidgetEvent(const QWidget* receiver, const QEvent* event) const;
    void bringBackBoxes();
    void confirmActivation(QWidget* newest, int attemptsLeft);
    void showBoxesAfresh();
    void showNextAfresh();

    QWidget* window_;
    quint64 openings_ = 0; // numbers given out by nextOpening()
    bool showingAfresh_ = false;
    int roundsAfresh_ = 0;                // shown again in a row, none of them taking the focus
    std::vector<QPointer<QWidget>> open_; // oldest first
    std::vector<QPointer<QWidget>> toShowAfresh_; // oldest first
    QPointer<QWidget> awaitedMapping_;            // the box shown afresh last, until mapped
};

} // namespace toolkit
