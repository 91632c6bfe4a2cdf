#pragma once

#include <QObject>

#include <functional>

class QWidget;

// Calls back once a top-level window has finished its first paint: the window system
// exposed it, the window and every child were painted into its backing store and the
// store was flushed to the window system. The callback runs right after the event that
// did all of this has been handled, and learns how many widgets were painted.
class FirstPaint : public QObject {
public:
    FirstPaint(QWidget* window, std::function<void(int painted)> onPainted);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void finish();

    QWidget* window_;
    std::function<void(int)> onPainted_;
    int painted_ = 0;
    bool pending_ = false;
    bool done_ = false;
};
