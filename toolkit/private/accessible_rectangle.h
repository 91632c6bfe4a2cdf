#pragma once

#include <QAccessibleWidget>

namespace toolkit {

class RectangleWidget;

// A rectangle as assistive technology sees it: a level indicator, named and valued in
// percent, when it has been made one, and otherwise decoration that it passes over. Qt
// would name every rectangle after the frame it sits in, so that a glass read as its
// tap's caption three times over.
//
// The level is read when asked for, and no change is announced: a screen reader speaks
// a changing progress bar by itself every few seconds, wherever the focus is, which
// over a pouring glass would be noise.
class AccessibleRectangle : public QAccessibleWidget, public QAccessibleValueInterface {
public:
    explicit AccessibleRectangle(RectangleWidget* rectangle);

    void* interface_cast(QAccessible::InterfaceType type) override;
    QAccessible::Role role() const override;
    QAccessible::State state() const override;
    QString text(QAccessible::Text type) const override;
    QList<QPair<QAccessibleInterface*, QAccessible::Relation>>
    relations(QAccessible::Relation match) const override;

    // QAccessibleValueInterface
    QVariant currentValue() const override;
    void setCurrentValue(const QVariant& value) override;
    QVariant maximumValue() const override;
    QVariant minimumValue() const override;
    QVariant minimumStepSize() const override;

private:
    const RectangleWidget* rectangle() const;
};

} // namespace toolkit
