#pragma once

#include <QObject>
#include <QPointer>

#include <vector>

class QWidget;
class QWindow;

namespace toolkit {

// Keeps a window from taking input while any of its message boxes is open, as a modal
// box does, but without the boxes blocking one another. Qt's window modality lets the
// newest box block every older box of the same window, and hands the keyboard focus to
// the window it blocks, so that no box can be answered from the keyboard. Here each
// open box stays within reach of mouse and keyboard and can be answered in any order;
// while one is open, clicks and keys for the window go nowhere, and the window coming
// to the front brings its boxes back over it, the newest with the focus. Closing the window still
// closes it: the program ends, as it does whenever the window is closed, and a session that logs
// out is never refused.
class ModalGate : public QObject {
    Q_OBJECT

public:
    // The gate of a window, made on first use and owned by the window.
    static ModalGate* of(QWidget* window);

    // A box of the window has just been shown; it takes the focus.
    void opened(QWidget* box);
    // A box has been answered and is about to hide: the focus passes straight to the
    // newest other box still open, if any.
    void closing(QWidget* box);
    // A box has been answered and hidden; the focus goes to the newest box still open,
    // or back to the window.
    void closed(QWidget* box);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit ModalGate(QWidget* window);
    // The newest box still open, if any.
    QWidget* newestOpen();
    bool isInsideOpenBox(const QWidget* widget) const;
    bool isOpenBox(const QWindow* window) const;
    bool blocksWindowEvent(const QWindow* receiver, const QEvent* event) const;
    bool blocksWidgetEvent(const QWidget* receiver, const QEvent* event) const;
    void bringBackBoxes();
    void confirmActivation(QWidget* newest, int attemptsLeft);
    void showBoxesAfresh();
    void showNextAfresh();

    QWidget* window_;
    bool showingAfresh_ = false;
    int roundsAfresh_ = 0;                // shown again in a row, none of them taking the focus
    std::vector<QPointer<QWidget>> open_; // oldest first
    std::vector<QPointer<QWidget>> toShowAfresh_; // oldest first
    QPointer<QWidget> awaitedMapping_;            // the box shown afresh last, until mapped
};

} // namespace toolkit
