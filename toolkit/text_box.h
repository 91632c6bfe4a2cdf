#pragma once

#include "toolkit/container.h"
#include "toolkit/font.h"
#include "toolkit/units.h"

#include <optional>
#include <string>
#include <string_view>

namespace toolkit {

struct TextBoxOptions {
    Geometry geometry;
    std::string text;
    std::optional<Font> font;
    int tabIndex = -1;
};

// A single-line text box the user may edit.
class TextBox : public Control {
public:
    TextBox(Container& parent, std::string name, const TextBoxOptions& options);

    void setText(std::string_view text);
};

} // namespace toolkit
