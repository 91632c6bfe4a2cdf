#pragma once

#include <QAccessible>
#include <QList>
#include <QPair>

class QObject;
class QString;

namespace toolkit {

// The accessibility interfaces of the toolkit's own controls, where Qt's would tell
// assistive technology the wrong thing; for any other object none, and Qt's own serve.
// Installed with QAccessible::installFactory.
QAccessibleInterface* accessibleInterface(const QString& className, QObject* object);

using AccessibleRelations = QList<QPair<QAccessibleInterface*, QAccessible::Relation>>;

// The relations without the frame that Qt makes the label of every control inside it. A
// screen reader reads a control by its label before its name, so a glass or an empty
// display would read as its tap's caption.
AccessibleRelations withoutFrameLabel(AccessibleRelations relations);

} // namespace toolkit
