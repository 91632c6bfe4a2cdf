#pragma once

#include <optional>
#include <string_view>

namespace tap {

// Whether a tap pours, as its on/off button shows it.
enum class PourState { Off, On };

inline constexpr std::string_view TapOffCaption = "Tap Off";
inline constexpr std::string_view TapOnCaption = "Tap On";

constexpr std::string_view caption(PourState state) {
    return state == PourState::On ? TapOnCaption : TapOffCaption;
}

// The state a caption shows; none for any caption other than the two above.
constexpr std::optional<PourState> pourStateOf(std::string_view caption) {
    if (caption == TapOnCaption)
        return PourState::On;
    if (caption == TapOffCaption)
        return PourState::Off;
    return std::nullopt;
}

} // namespace tap
