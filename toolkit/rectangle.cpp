/*
 * Presents a RectangleWidget as a Control: the options become Qt types once, at construction, and
 * each later call gets the widget back through as<RectangleWidget>, with a phrase for the
 * operation.
 */
#include "toolkit/rectangle.h"

#include "toolkit/private/native.h"
#include "toolkit/private/rectangle_widget.h"

namespace toolkit {

namespace {

RectangleWidget* makeRectangle(Container& parent, const RectangleOptions& options) {
    // Stays empty where the options give no fill; the widget then paints no background and does
    // not claim to be opaque.
    std::optional<QColor> fill;
    if (options.fill)
        fill = native::toQColor(*options.fill);
    return new RectangleWidget(options.geometry, fill, options.border == Border::DefaultText,
                               parent.nativeWidget("add rectangle"));
}

} // namespace

Rectangle::Rectangle(Container& parent, std::string name, const RectangleOptions& options)
    : Control(makeRectangle(parent, options), std::move(name)) {}

float Rectangle::height() const {
    // Read from the stored float, not from the widget's whole-pixel height.
    return as<RectangleWidget>("get height")->heightTwips();
}

void Rectangle::setHeight(float twips) {
    as<RectangleWidget>("set height")->setHeightTwips(twips);
}

void Rectangle::readAsLevel(std::string_view name, const Rectangle& cover) {
    as<RectangleWidget>("read as level")
        ->setLevel(native::toQString(name), cover.as<RectangleWidget>("cover a level"));
}

} // namespace toolkit
