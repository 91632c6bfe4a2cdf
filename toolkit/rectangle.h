#pragma once

#include "toolkit/colour.h"
#include "toolkit/container.h"
#include "toolkit/units.h"

#include <optional>
#include <string>
#include <string_view>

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

    // Assistive technology reads this rectangle as a level indicator called name, as full
    // as the part of its height that cover, drawn from the same top edge, leaves
    // uncovered: a glass that empties from the top. It passes over a rectangle that is
    // not read so, as decoration.
    void readAsLevel(std::string_view name, const Rectangle& cover);
};

} // namespace toolkit
