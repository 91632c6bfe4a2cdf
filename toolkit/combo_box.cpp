#include "toolkit/combo_box.h"

#include "toolkit/private/combo_style.h"
#include "toolkit/private/native.h"
#include "toolkit/runtime_error.h"

#include <QComboBox>
#include <QLineEdit>

namespace toolkit {

namespace {

QComboBox* makeComboBox(Container& parent, const ComboBoxOptions& options) {
    auto* combo = new QComboBox(parent.nativeWidget("add combo box"));
    combo->setEditable(true);
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->setStyle(ComboStyle::shared());
    // The edit text is what the user typed: the completer an editable list comes with
    // would finish "8 Litr" into "8 Litre" as the user types.
    combo->setCompleter(nullptr);
    combo->lineEdit()->setMaxLength(native::NoLengthLimit);
    native::place(combo, options.geometry, options.font, options.tabIndex);
    return combo;
}

} // namespace

ComboBox::ComboBox(Container& parent, std::string name, const ComboBoxOptions& options)
    : Control(makeComboBox(parent, options), std::move(name)) {}

void ComboBox::append(std::string_view entry) {
    QComboBox* combo = as<QComboBox>("append entry");
    // Qt chooses the first entry added to an empty list; appending must not change
    // what the field shows.
    const int chosen = combo->currentIndex();
    const QString text = combo->currentText();
    combo->addItem(native::toQString(entry));
    if (combo->currentIndex() != chosen) {
        combo->setCurrentIndex(chosen);
        combo->setEditText(text);
    }
}

int ComboBox::count() const {
    return as<QComboBox>("count entries")->count();
}

std::string ComboBox::entry(int index) const {
    QComboBox* combo = as<QComboBox>("get entry");
    if (index < 0 || index >= combo->count())
        throw RuntimeError("control '" + name() + "' has no entry " + std::to_string(index));
    return combo->itemText(index).toStdString();
}

std::string ComboBox::editText() const {
    return as<QComboBox>("get edit text")->currentText().toStdString();
}

void ComboBox::setEditText(std::string_view text) {
    QComboBox* combo = as<QComboBox>("set edit text");
    combo->setCurrentIndex(-1);
    combo->setEditText(native::toQString(text));
}

} // namespace toolkit
