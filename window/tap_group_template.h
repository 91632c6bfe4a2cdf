#pragma once

#include "window/per_tap.h"

#include "toolkit/colour.h"
#include "toolkit/font.h"
#include "toolkit/units.h"

#include <optional>
#include <string>

namespace window {

// One control of the tap group template: its name, place, tab position and place in
// the stacking order in each tap, and how it looks. A name of nullptr means the tap has
// no such control.
struct ControlTemplate {
    PerTap<const char*> name;
    PerTap<toolkit::Twips> left;
    PerTap<toolkit::Twips> top;
    PerTap<toolkit::Twips> width;
    PerTap<toolkit::Twips> height;
    PerTap<int> tabIndex = -1;
    // Among the controls of its container, 0 in front. Controls overlap only in the
    // glass, so what matters is the order of the outline, the drain bar and the
    // contents: in taps 1 and 2 the drain bar lies in front of the contents, so the
    // glass empties as the bar grows; in tap 3 the contents lie in front of a
    // full-height bar, so the glass always shows full. The window's frames count as
    // one container across the taps.
    PerTap<int> stacking = -1;
    PerTap<const char*> caption = "";
    std::optional<toolkit::Font> font = std::nullopt; // none: the window's default font
    PerTap<toolkit::TextAlign> align = toolkit::TextAlign::Left;

    bool existsIn(tap::TapId tap) const { return name[tap] != nullptr; }
    toolkit::Geometry geometry(tap::TapId tap) const {
        return {left[tap], top[tap], width[tap], height[tap]};
    }
};

// The template of the three tap groups and their DIO frames. Positions are relative
// to the container named beside each entry.
namespace tap_template {

extern const ControlTemplate GroupFrame;    // in the window
extern const ControlTemplate QuantityFrame; // in the group frame
extern const ControlTemplate QuantityList;  // in the quantity frame
extern const ControlTemplate EnableButton;  // in the group frame, as all below
extern const ControlTemplate ResetButton;
extern const ControlTemplate OnOffButton;
extern const ControlTemplate RemainingCaption;
extern const ControlTemplate RemainingBox;
extern const ControlTemplate QuantityDisplay;
extern const ControlTemplate GlassOutline;
extern const ControlTemplate DrainBar;
extern const ControlTemplate Contents;
extern const ControlTemplate DioFrame;        // in the window
extern const ControlTemplate SolenoidCaption; // in the DIO frame, as the indicator
extern const ControlTemplate SolenoidIndicator;

inline constexpr toolkit::Colour GroupCaptionColour = toolkit::colours::Blue;
inline constexpr toolkit::Colour DrainBarFill = toolkit::colours::Gray;
inline constexpr toolkit::Colour ContentsFill = toolkit::colours::Yellow;
inline constexpr toolkit::Colour IndicatorOff = toolkit::colours::Red;

} // namespace tap_template

} // namespace window
