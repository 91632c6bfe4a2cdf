#pragma once

#include "toolkit/container.h"
#include "toolkit/font.h"
#include "toolkit/units.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace toolkit {

struct ButtonOptions {
    Geometry geometry;
    std::string caption;
    std::optional<Font> font;
    int tabIndex = -1;
};

// A push button. Reading the caption returns exactly the string last set.
class Button : public Control {
public:
    Button(Container& parent, std::string name, const ButtonOptions& options);

    std::string caption() const;
    void setCaption(std::string_view caption);

    // Runs the handler, through the dispatch point, on every click by mouse or keyboard.
    void onClick(std::function<void()> handler);
};

} // namespace toolkit
