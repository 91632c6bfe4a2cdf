#pragma once

namespace toolkit {

// Layout unit: 1/1440 inch. At 96 dots per inch 15 twips make one pixel; Qt scales
// logical pixels to the screen, so the conversion below is in logical pixels.
using Twips = int;

inline constexpr int TwipsPerPixel = 15;

// Position and size of a control, relative to the client area of its container.
struct Geometry {
    Twips left = 0;
    Twips top = 0;
    Twips width = 0;
    Twips height = 0;
};

} // namespace toolkit
