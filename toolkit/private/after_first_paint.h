#pragma once

#include <QObject>

#include <functional>

class QWidget;

namespace toolkit {

// Runs a task once, when the event loop comes back after a window's first paint: work
// that the first paint does not need waits until the window shows, and is done before
// the user can reach it. Owned by the context object; destroyed with it, the task
// never runs.
class AfterFirstPaint : public QObject {
    Q_OBJECT

public:
    AfterFirstPaint(QWidget* window, QObject* context, std::function<void()> task);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::function<void()> task_;
};

} // namespace toolkit
