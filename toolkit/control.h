#pragma once

#include <memory>
#include <string>

class QObject;
class QWidget;
struct QMetaObject;

namespace toolkit {

// A handle on one control of the window. The window's widget tree owns the native
// control; the handle only refers to it. Every operation first checks that the native
// control still exists and raises a RuntimeError naming the control and the operation
// when it does not.
class Control {
public:
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    const std::string& name() const { return name_; }

    // The native widget, for containers creating their children, for tests and for
    // assistive technology; raises a RuntimeError if it is gone or is not a widget.
    QWidget* nativeWidget(const char* operation = "use") const;

    // Stacks this control in front of all its current siblings.
    void bringToFront();

protected:
    Control(QObject* native, std::string name);
    ~Control();

    // The native control as the class W it was made as, for this control's operations;
    // raises a RuntimeError naming the control and the operation when it is gone or is
    // not a W. Instantiated only inside the toolkit, where W is known.
    template <typename W> W* as(const char* operation) const {
        return static_cast<W*>(nativeOf(W::staticMetaObject, operation));
    }

private:
    QObject* nativeOf(const QMetaObject& type, const char* operation) const;

    class Tracker;
    std::unique_ptr<Tracker> tracker_;
    std::string name_;
};

} // namespace toolkit
