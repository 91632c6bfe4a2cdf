#pragma once

#include "toolkit/colour.h"
#include "toolkit/container.h"
#include "toolkit/font.h"
#include "toolkit/units.h"

#include <optional>
#include <string>
#include <string_view>

namespace toolkit {

struct LabelOptions {
    Geometry geometry;
    std::string caption;
    std::optional<Font> font;
    TextAlign align = TextAlign::Left;
    std::optional<Colour> background; // none: the window's background
    int tabIndex = -1;
};

// Static text on an opaque background. The caption is always shown as the literal
// characters given, never interpreted as markup.
class Label : public Control {
public:
    Label(Container& parent, std::string name, const LabelOptions& options);

    std::string caption() const;
    void setCaption(std::string_view caption);

    // Makes this caption the name by which assistive technology knows the control, as a
    // caption beside a text box names it.
    void captionFor(const Control& control);

    // The background colour as a colour word.
    Colour background() const;
    void setBackground(Colour colour);
};

} // namespace toolkit
