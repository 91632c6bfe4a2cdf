#include "toolkit/rectangle.h"

#include "toolkit/native.h"
#include "toolkit/rectangle_widget.h"

namespace toolkit {

namespace {

RectangleWidget* makeRectangle(Container& parent, const RectangleOptions& options) {
    std::optional<QColor> fill;
    if (options.fill)
        fill = native::toQColor(*options.fill);
    return new RectangleWidget(options.geometry, fill, options.border == Border::DefaultText,
                               parent.nativeWidget("add rectangle"));
}

RectangleWidget* asRectangle(QWidget* widget) {
    return static_cast<RectangleWidget*>(widget);
}

} // namespace

Rectangle::Rectangle(Container& parent, std::string name, const RectangleOptions& options)
    : Control(makeRectangle(parent, options), std::move(name)) {}

float Rectangle::height() const {
    return asRectangle(nativeWidget("get height"))->heightTwips();
}

void Rectangle::setHeight(float twips) {
    asRectangle(nativeWidget("set height"))->setHeightTwips(twips);
}

} // namespace toolkit
