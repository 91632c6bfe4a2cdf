#include "toolkit/private/accessible_combo_box.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>

namespace toolkit {

namespace {
constexpr int ListChild = 0;
constexpr int FieldChild = 1;
} // namespace

AccessibleComboBox::AccessibleComboBox(QComboBox* combo)
    : QAccessibleWidget(combo, QAccessible::ComboBox) {}

QComboBox* AccessibleComboBox::comboBox() const {
    return static_cast<QComboBox*>(widget());
}

QString AccessibleComboBox::text(QAccessible::Text type) const {
    // The value is the edit text as the field reads it, whole.
    if (type == QAccessible::Value) {
        if (QAccessibleInterface* field = child(FieldChild))
            return field->text(QAccessible::Value);
        return comboBox()->currentText();
    }
    // The name is what the list is for: its own accessible name or the caption of the
    // frame it sits in, whatever it holds.
    return QAccessibleWidget::text(type);
}

QAccessible::State AccessibleComboBox::state() const {
    QAccessible::State state = QAccessibleWidget::state();
    state.expandable = true;
    state.expanded = comboBox()->view()->isVisible();
    state.collapsed = !state.expanded;
    state.editable = comboBox()->isEditable();
    return state;
}

// The drop-down list first, then the edit field when there is one, as Qt's own interface
// has them, so that the list's entries report this list as their parent.
int AccessibleComboBox::childCount() const {
    return comboBox()->lineEdit() ? 2 : 1;
}

QAccessibleInterface* AccessibleComboBox::child(int index) const {
    if (index == ListChild)
        return QAccessible::queryAccessibleInterface(comboBox()->view());
    if (index == FieldChild && comboBox()->lineEdit())
        return QAccessible::queryAccessibleInterface(comboBox()->lineEdit());
    return nullptr;
}

int AccessibleComboBox::indexOfChild(const QAccessibleInterface* child) const {
    if (!child)
        return -1;
    if (child->object() == comboBox()->view())
        return ListChild;
    if (comboBox()->lineEdit() && child->object() == comboBox()->lineEdit())
        return FieldChild;
    return -1;
}

QAccessibleInterface* AccessibleComboBox::childAt(int x, int y) const {
    QLineEdit* field = comboBox()->lineEdit();
    if (field && QRect(field->mapToGlobal(QPoint()), field->size()).contains(x, y))
        return child(FieldChild);
    return nullptr;
}

QStringList AccessibleComboBox::actionNames() const {
    return QStringList{QAccessibleActionInterface::showMenuAction()} +
           QAccessibleWidget::actionNames();
}

void AccessibleComboBox::doAction(const QString& actionName) {
    if (actionName == QAccessibleActionInterface::showMenuAction())
        comboBox()->showPopup();
    else
        QAccessibleWidget::doAction(actionName);
}

} // namespace toolkit
