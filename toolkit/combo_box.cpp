#include "toolkit/combo_box.h"

#include "toolkit/private/combo_box_widget.h"
#include "toolkit/private/combo_style.h"
#include "toolkit/private/long_text_field.h"
#include "toolkit/private/native.h"
#include "toolkit/runtime_error.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QCompleter>
#include <QLineEdit>
#include <QPointer>

namespace toolkit {

namespace {

// One completer for every list, with nothing to complete from. A line edit given to a
// combo box without a completer of its own gets one over the list's entries, and that
// would finish a typed "8 Litr" into "8 Litre": the edit text is what the user typed.
QCompleter* noCompletion() {
    static QPointer<QCompleter> completer;
    if (!completer) {
        completer = new QCompleter(qApp);
        // Inline, so that a key never builds the pop-up list a completer would show.
        completer->setCompletionMode(QCompleter::InlineCompletion);
    }
    return completer;
}

QComboBox* makeComboBox(Container& parent, const ComboBoxOptions& options) {
    auto* combo = new ComboBoxWidget(parent.nativeWidget("add combo box"));
    combo->setInsertPolicy(QComboBox::NoInsert);
    // The field is given to the list directly rather than through setEditable, which
    // would also build a completer to be thrown away and size the list for a geometry
    // that is set next.
    auto* field = new LongTextField(combo);
    field->setCompleter(noCompletion());
    combo->setLineEdit(field);
    // Setting the style once the list is editable gives its drop-down the look of an
    // editable list, as setEditable would: plain rows, and a scroll bar when needed.
    combo->setStyle(ComboStyle::shared());
    combo->view()->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    native::place(combo, options.geometry, options.font, options.tabIndex);
    return combo;
}

// The list's field, which holds the whole edit text however long; Qt's currentText() is
// only what the field shows of it.
LongTextField* fieldOf(QComboBox* combo) {
    return static_cast<LongTextField*>(combo->lineEdit());
}

} // namespace

ComboBox::ComboBox(Container& parent, std::string name, const ComboBoxOptions& options)
    : Control(makeComboBox(parent, options), std::move(name)) {}

void ComboBox::append(std::string_view entry) {
    QComboBox* combo = as<QComboBox>("append entry");
    // Qt chooses the first entry added to an empty list; appending must not change
    // what the field shows.
    const int chosen = combo->currentIndex();
    const QString text = fieldOf(combo)->wholeText();
    combo->addItem(native::toQString(entry));
    if (combo->currentIndex() != chosen) {
        combo->setCurrentIndex(chosen);
        fieldOf(combo)->setWholeText(text);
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
    return fieldOf(as<QComboBox>("get edit text"))->wholeText().toStdString();
}

void ComboBox::setEditText(std::string_view text) {
    QComboBox* combo = as<QComboBox>("set edit text");
    combo->setCurrentIndex(-1);
    fieldOf(combo)->setWholeText(native::toQString(text));
}

} // namespace toolkit
