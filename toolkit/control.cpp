/*
 * Operations reach the native object through nativeOf, which reads the tracked pointer afresh on
 * each call and throws before a destroyed or mistyped object can be used.
 */
#include "toolkit/control.h"

#include "toolkit/runtime_error.h"

#include <QObject>
#include <QPointer>
#include <QWidget>

namespace toolkit {

// Watches the native control so that a handle outliving it fails loudly instead of
// touching freed memory.
class Control::Tracker {
public:
    explicit Tracker(QObject* object)
        : object_(object) {}
    QObject* object() const { return object_.data(); }

private:
    QPointer<QObject> object_;
};

Control::Control(QObject* native, std::string name)
    : tracker_(std::make_unique<Tracker>(native))
    , name_(std::move(name)) {
    // Reads name_ because the parameter has already been moved from; native must not be null.
    native->setObjectName(QString::fromStdString(name_));
}

// Defined here, where Tracker is complete, as unique_ptr needs in order to delete it.
Control::~Control() = default;

QObject* Control::nativeOf(const QMetaObject& type, const char* operation) const {
    QObject* object = tracker_->object();
    if (!object)
        throw RuntimeError("control '" + name_ + "' no longer exists (" + operation + ")");
    // The static_cast in as() relies on this check.
    if (!type.cast(object))
        throw RuntimeError("control '" + name_ + "' is not a " + type.className() + " (" +
                           operation + ")");
    return object;
}

QWidget* Control::nativeWidget(const char* operation) const {
    return as<QWidget>(operation);
}

void Control::bringToFront() {
    nativeWidget("bring to front")->raise();
}

} // namespace toolkit
