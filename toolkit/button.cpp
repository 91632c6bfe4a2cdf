/*
 * Wraps a Qt push button as a toolkit control: construction builds and places the widget, and the
 * later calls reach it again through as<QPushButton>, each naming its operation.
 */
#include "toolkit/button.h"

#include "toolkit/dispatch.h"
#include "toolkit/private/button_widget.h"
#include "toolkit/private/native.h"

namespace toolkit {

namespace {

ButtonWidget* makeButton(Container& parent, const ButtonOptions& options) {
    auto* button =
        new ButtonWidget(native::toQString(options.caption), parent.nativeWidget("add button"));
    // Inside a QDialog, Qt would otherwise let Enter click this button whenever it has focus.
    button->setAutoDefault(false);
    native::place(button, options.geometry, options.font, options.tabIndex);
    return button;
}

} // namespace

Button::Button(Container& parent, std::string name, const ButtonOptions& options)
    : Control(makeButton(parent, options), std::move(name)) {}

std::string Button::caption() const {
    // Returned as UTF-8, with any & shortcut marker still in it.
    return as<QPushButton>("get caption")->text().toStdString();
}

void Button::setCaption(std::string_view caption) {
    as<QPushButton>("set caption")->setText(native::toQString(caption));
}

void Button::onClick(std::function<void()> handler) {
    QPushButton* button = as<QPushButton>("connect click");
    // Each call adds a connection, so earlier handlers stay and run first. With the button as
    // context, the connection and its handler go when the button does.
    QObject::connect(button, &QPushButton::clicked, button,
                     [handler = std::move(handler)] { dispatch(handler); });
}

} // namespace toolkit
