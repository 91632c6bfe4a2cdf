/*
 * Presents a rectangle either as a progress bar or as hidden decoration. Role, state, value text
 * and the value interface each ask isLevel() anew, so one object follows a rectangle that becomes
 * a level later. These answers must agree, or a reader would meet a progress bar without a value.
 */
#include "toolkit/private/accessible_rectangle.h"

#include "toolkit/private/accessible_relations.h"
#include "toolkit/private/rectangle_widget.h"

namespace toolkit {

AccessibleRectangle::AccessibleRectangle(RectangleWidget* rectangle)
    : QAccessibleWidget(rectangle, QAccessible::Graphic) {}

const RectangleWidget* AccessibleRectangle::rectangle() const {
    return static_cast<const RectangleWidget*>(widget());
}

void* AccessibleRectangle::interface_cast(QAccessible::InterfaceType type) {
    // The cast picks the value base's own address: the result travels as void*, so returning plain
    // this would hand the caller the wrong subobject.
    if (type == QAccessible::ValueInterface && rectangle()->isLevel())
        return static_cast<QAccessibleValueInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
}

// Qt 6.4 has no level indicator role; a progress bar is the role that reads a value in
// percent.
QAccessible::Role AccessibleRectangle::role() const {
    return rectangle()->isLevel() ? QAccessible::ProgressBar : QAccessible::Graphic;
}

QAccessible::State AccessibleRectangle::state() const {
    QAccessible::State state = QAccessibleWidget::state();
    if (!rectangle()->isLevel())
        state.invisible = true;
    return state;
}

QString AccessibleRectangle::text(QAccessible::Text type) const {
    switch (type) {
    case QAccessible::Name:
        return rectangle()->levelName();
    case QAccessible::Value:
        // A level of 40 reads as "40%"; a rectangle that is no level has an empty value.
        return rectangle()->isLevel() ? QString::number(rectangle()->levelPercent()) + u'%'
                                      : QString();
    default:
        // Other texts stay empty instead of falling back to Qt's.
        return QString();
    }
}

QList<QPair<QAccessibleInterface*, QAccessible::Relation>>
AccessibleRectangle::relations(QAccessible::Relation match) const {
    return withoutFrameLabel(QAccessibleWidget::relations(match));
}

// Values as doubles, the type the accessibility bus carries them in.
QVariant AccessibleRectangle::currentValue() const {
    return double(rectangle()->levelPercent());
}

// A screen reader cannot fill a glass.
void AccessibleRectangle::setCurrentValue(const QVariant&) {}

QVariant AccessibleRectangle::maximumValue() const {
    // Fixed bounds of 0 and 100 match levelPercent(), which currentValue() passes on unscaled.
    return 100.0;
}

QVariant AccessibleRectangle::minimumValue() const {
    return 0.0;
}

QVariant AccessibleRectangle::minimumStepSize() const {
    return 1.0;
}

} // namespace toolkit
