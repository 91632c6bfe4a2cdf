/*
 * Answers from the QLabel itself on each call, so nothing is cached, and adds the label's buddy to
 * the relations left after withoutFrameLabel().
 */
#include "toolkit/private/accessible_label.h"

#include "toolkit/private/accessible_relations.h"

#include <QLabel>

namespace toolkit {

AccessibleLabel::AccessibleLabel(QLabel* label)
    : QAccessibleWidget(label, QAccessible::StaticText) {}

QLabel* AccessibleLabel::label() const {
    // The cast holds because the constructor accepts nothing but a QLabel.
    return static_cast<QLabel*>(widget());
}

QString AccessibleLabel::text(QAccessible::Text type) const {
    if (type == QAccessible::Name)
        return label()->text();
    return QAccessibleWidget::text(type);
}

// A label captioning a control labels it for assistive technology too.
QList<QPair<QAccessibleInterface*, QAccessible::Relation>>
AccessibleLabel::relations(QAccessible::Relation match) const {
    AccessibleRelations relations = withoutFrameLabel(QAccessibleWidget::relations(match));
    if (match & QAccessible::Labelled) {
        // A label without a buddy yields a null interface here, so no relation is appended.
        if (QAccessibleInterface* buddy = QAccessible::queryAccessibleInterface(label()->buddy()))
            relations.append({buddy, QAccessible::Labelled});
    }
    return relations;
}

} // namespace toolkit
