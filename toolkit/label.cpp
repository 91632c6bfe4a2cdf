#include "toolkit/label.h"

#include "toolkit/private/contrast.h"
#include "toolkit/private/native.h"

#include <QLabel>

namespace toolkit {

namespace {

// A label of its own colour is a lamp: its colour says what it means on any window, dark
// or light, so its text is drawn in black or white by that colour, not by the window's.
void setWindowColour(QWidget* widget, Colour colour) {
    QPalette palette = widget->palette();
    const QColor fill = native::toQColor(colour);
    palette.setColor(QPalette::Window, fill);
    palette.setColor(QPalette::WindowText, contrast::textOn(fill));
    widget->setPalette(palette);
}

QLabel* makeLabel(Container& parent, const LabelOptions& options) {
    auto* label = new QLabel(parent.nativeWidget("add label"));
    // A caption may be text a user typed: it is shown as typed, never as rich text.
    label->setTextFormat(Qt::PlainText);
    label->setText(native::toQString(options.caption));
    label->setAutoFillBackground(true);
    label->setWordWrap(true);
    const Qt::Alignment horizontal =
        options.align == TextAlign::Centre ? Qt::AlignHCenter : Qt::AlignLeft;
    label->setAlignment(horizontal | Qt::AlignTop);
    native::place(label, options.geometry, options.font, options.tabIndex);
    if (options.background)
        setWindowColour(label, *options.background);
    return label;
}

} // namespace

Label::Label(Container& parent, std::string name, const LabelOptions& options)
    : Control(makeLabel(parent, options), std::move(name)) {}

std::string Label::caption() const {
    return as<QLabel>("get caption")->text().toStdString();
}

void Label::setCaption(std::string_view caption) {
    as<QLabel>("set caption")->setText(native::toQString(caption));
}

void Label::captionFor(const Control& control) {
    as<QLabel>("caption a control")->setBuddy(control.nativeWidget("take a caption"));
}

Colour Label::background() const {
    const QColor colour = nativeWidget("get background")->palette().color(QPalette::Window);
    return Colour::fromRgb(colour.red(), colour.green(), colour.blue());
}

void Label::setBackground(Colour colour) {
    setWindowColour(nativeWidget("set background"), colour);
}

} // namespace toolkit
