#include "toolkit/text_box.h"

#include "toolkit/native.h"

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

QLineEdit* asLineEdit(QWidget* widget) {
    return static_cast<QLineEdit*>(widget);
}

} // namespace

TextBox::TextBox(Container& parent, std::string name, const TextBoxOptions& options)
    : Control(makeTextBox(parent, options), std::move(name)) {}

std::string TextBox::text() const {
    return asLineEdit(nativeWidget("get text"))->text().toStdString();
}

void TextBox::setText(std::string_view text) {
    asLineEdit(nativeWidget("set text"))->setText(native::toQString(text));
}

} // namespace toolkit
