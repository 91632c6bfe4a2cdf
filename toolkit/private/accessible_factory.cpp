#include "toolkit/private/accessible_factory.h"

#include "toolkit/private/accessible_combo_box.h"
#include "toolkit/private/accessible_label.h"
#include "toolkit/private/accessible_rectangle.h"
#include "toolkit/private/accessible_text_box.h"
#include "toolkit/private/frame_widget.h"
#include "toolkit/private/long_text_field.h"
#include "toolkit/private/rectangle_widget.h"

#include <QAccessibleWidget>
#include <QComboBox>
#include <QDialog>
#include <QLabel>

namespace toolkit {

namespace {

// A control the toolkit made sits in a frame or straight on a form; the parts of Qt's
// own composite widgets, such as a message box's text or a list's edit field, sit in
// those widgets. Told from the parent, which a widget has from its first moment: the
// first accessibility event about a widget fixes its interface for good.
bool isControl(const QWidget* widget) {
    const QWidget* parent = widget->parentWidget();
    if (!parent)
        return false;
    if (qobject_cast<const FrameWidget*>(parent))
        return true;
    return parent->isWindow() && !qobject_cast<const QDialog*>(parent);
}

} // namespace

QAccessibleInterface* accessibleInterface(const QString& className, QObject* object) {
    auto* widget = qobject_cast<QWidget*>(object);
    if (!widget)
        return nullptr;
    // Assistive technology would take a plain top-level widget for a client area inside
    // some other window; a form is a window of its own, announced by its caption.
    if (className == QLatin1String("QWidget") && widget->isWindow())
        return new QAccessibleWidget(widget, QAccessible::Window);
    if (auto* rectangle = qobject_cast<RectangleWidget*>(widget))
        return new AccessibleRectangle(rectangle);
    // A text box's field, and a list's, which takes the focus when an entry is chosen:
    // both are read as text boxes.
    if (auto* field = qobject_cast<LongTextField*>(widget)) {
        auto* list = qobject_cast<QComboBox*>(field->parentWidget());
        if (isControl(field) || (list && isControl(list)))
            return new AccessibleTextBox(field);
        return nullptr;
    }
    // Only the controls the toolkit made: the parts of Qt's composite widgets keep Qt's
    // interfaces.
    if (!isControl(widget))
        return nullptr;
    if (auto* combo = qobject_cast<QComboBox*>(widget))
        return new AccessibleComboBox(combo);
    if (auto* label = qobject_cast<QLabel*>(widget))
        return new AccessibleLabel(label);
    return nullptr;
}

} // namespace toolkit
