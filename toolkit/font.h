#pragma once

#include <string>

namespace toolkit {

// A font as the window's tables name it; the toolkit matches the face on the system.
struct Font {
    std::string face;
    double points = 0;
    int weight = 400; // 400 regular, 700 bold
};

enum class TextAlign { Left, Centre };

} // namespace toolkit
