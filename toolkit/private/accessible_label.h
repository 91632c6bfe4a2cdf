#pragma once

#include <QAccessibleWidget>

class QLabel;

namespace toolkit {

// A label as assistive technology reads it: by its caption alone. Qt names a label with
// no caption after the frame it sits in, and labels every label with that frame, so an
// empty display read as its tap's caption; here an empty label reads as empty.
class AccessibleLabel : public QAccessibleWidget {
public:
    explicit AccessibleLabel(QLabel* label);

    QString text(QAccessible::Text type) const override;
    QList<QPair<QAccessibleInterface*, QAccessible::Relation>>
    relations(QAccessible::Relation match) const override;

private:
    QLabel* label() const;
};

} // namespace toolkit
