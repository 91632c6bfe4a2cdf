#pragma once

#include <QAccessible>

class QObject;
class QString;

namespace toolkit {

// The accessibility interfaces of the toolkit's own controls, where Qt's would tell
// assistive technology the wrong thing; for any other object none, and Qt's own serve.
// Installed with QAccessible::installFactory.
QAccessibleInterface* accessibleInterface(const QString& className, QObject* object);

} // namespace toolkit
