#pragma once

#include "toolkit/colour.h"
#include "toolkit/container.h"
#include "toolkit/units.h"

#include <optional>
#include <string>

namespace toolkit {

enum class Border { None, DefaultText };

struct RectangleOptions {
    Geometry geometry;
    std::optional<Colour> fill; // none: transparent
    Border border = Border::None;
};

// A rectangle drawn on its container, taking no input and no focus. Its height is a
// single-precision value in twips: reading returns the value last set, unrounded, and
// setting it keeps the top edge and width, so the rectangle grows at its bottom.
class Rectangle : public Control {
public:
    Rectangle(Container& parent, std::string name, const RectangleOptions& options);

    float height() const;
    void setHeight(float twips);
};

} // namespace toolkit
