#pragma once

#include <QEvent>

#include <memory>

class QAccessibleEvent;

namespace toolkit {

// The question put to a control before an accessibility event Qt made about its text goes
// on to the desktop's accessibility bus: does the event say what the control's accessible
// interface says? A control whose interface counts its text otherwise than Qt's own widget
// (a long text field, of which the line edit holds a window) answers by restating the event
// in the interface's terms, or by dropping it as no news. A control that does not take the
// question leaves the event as Qt made it.
//
// Asked as an event sent to the control, so that whoever asks needs to know nothing of the
// controls that answer.
class AccessibleRestatement : public QEvent {
public:
    explicit AccessibleRestatement(QAccessibleEvent* event);
    ~AccessibleRestatement() override;

    static Type kind();

    // Sends the question to the control the event is about, when the event is about its
    // text, caret or selection, and returns what is to be passed on: the event as restated,
    // the event as Qt made it, or null when it is no news.
    QAccessibleEvent* put();

    // The control's answers.
    QAccessibleEvent* asked() const { return asked_; }
    void restate(std::unique_ptr<QAccessibleEvent> event);
    void drop();

private:
    QAccessibleEvent* asked_;
    std::unique_ptr<QAccessibleEvent> restated_;
    bool dropped_ = false;
};

} // namespace toolkit
