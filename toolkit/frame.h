#pragma once

#include "toolkit/colour.h"
#include "toolkit/container.h"
#include "toolkit/font.h"
#include "toolkit/units.h"

#include <optional>
#include <string>

namespace toolkit {

struct FrameOptions {
    Geometry geometry;
    std::string caption;
    std::optional<Font> font;            // none: the window's default font
    std::optional<Colour> captionColour; // none: the default text colour
    int tabIndex = -1;
};

// A captioned group box holding other controls.
class Frame : public Container {
public:
    Frame(Container& parent, std::string name, const FrameOptions& options);
};

} // namespace toolkit
