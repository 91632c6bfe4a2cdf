#pragma once

#include <QAccessibleWidget>

class QComboBox;

namespace toolkit {

// A list with an edit field, as assistive technology sees it: named by its caption, with
// the entry shown or typed as its value, and its drop-down list and field as children.
// Qt's own interface on Linux names a list after its value, so once an entry is chosen
// a screen reader reads "2 Litre, 2 Litre" and never says what the list is for.
class AccessibleComboBox : public QAccessibleWidget {
public:
    explicit AccessibleComboBox(QComboBox* combo);

    QString text(QAccessible::Text type) const override;
    QAccessible::State state() const override;

    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;

    QStringList actionNames() const override;
    void doAction(const QString& actionName) override;

private:
    QComboBox* comboBox() const;
};

} // namespace toolkit
