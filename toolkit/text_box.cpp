#include "toolkit/text_box.h"

#include "toolkit/private/native.h"

#include <QLineEdit>

namespace toolkit {

namespace {

QLineEdit* makeTextBox(Container& parent, const TextBoxOptions& options) {
    auto* edit = new QLineEdit(parent.nativeWidget("add text box"));
    edit->setMaxLength(native::NoLengthLimit);
    edit->setText(native::toQString(options.text));
    native::place(edit, options.geometry, options.font, options.tabIndex);
    return edit;
}

} // namespace

TextBox::TextBox(Container& parent, std::string name, const TextBoxOptions& options)
    : Control(makeTextBox(parent, options), std::move(name)) {}

void TextBox::setText(std::string_view text) {
    as<QLineEdit>("set text")->setText(native::toQString(text));
}

} // namespace toolkit
