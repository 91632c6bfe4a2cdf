#pragma once

#include <QAccessible>
#include <QList>
#include <QPair>

namespace toolkit {

using AccessibleRelations = QList<QPair<QAccessibleInterface*, QAccessible::Relation>>;

// The relations without the frame that Qt makes the label of every control inside it. A
// screen reader reads a control by its label before its name, so a glass or an empty
// display would read as its tap's caption.
AccessibleRelations withoutFrameLabel(AccessibleRelations relations);

} // namespace toolkit
