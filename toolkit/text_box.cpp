/*
 * Presents a LongTextField as a Control. Text enters through setWholeText, both at construction
 * and afterwards.
 */
#include "toolkit/text_box.h"

#include "toolkit/private/long_text_field.h"
#include "toolkit/private/native.h"

namespace toolkit {

namespace {

QLineEdit* makeTextBox(Container& parent, const TextBoxOptions& options) {
    auto* edit = new LongTextField(parent.nativeWidget("add text box"));
    edit->setWholeText(native::toQString(options.text));
    native::place(edit, options.geometry, options.font, options.tabIndex);
    return edit;
}

} // namespace

TextBox::TextBox(Container& parent, std::string name, const TextBoxOptions& options)
    : Control(makeTextBox(parent, options), std::move(name)) {}

void TextBox::setText(std::string_view text) {
    // Fetched as LongTextField although makeTextBox returns a QLineEdit pointer: setWholeText is
    // not a member of QLineEdit.
    as<LongTextField>("set text")->setWholeText(native::toQString(text));
}

} // namespace toolkit
