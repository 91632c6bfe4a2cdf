#pragma once

#include "tap/pour_state.h"
#include "tap/tap_id.h"

#include <chrono>
#include <optional>
#include <string_view>

namespace toolkit {
class Button;
class ComboBox;
class Label;
class MessageBox;
class Rectangle;
class TextBox;
class Timer;
} // namespace toolkit

namespace tap {

inline constexpr std::string_view FullServingText = "5000";
inline constexpr float PourStep = 100.0f;
inline constexpr double ExpiryHeight = 5000.0;
inline constexpr double RemainingBase = 5015.0;
inline constexpr std::chrono::milliseconds TickInterval{100};

// The controls of one live tap, all owned by the window.
struct TapControls {
    toolkit::Button& onOff;
    toolkit::Timer& timer;
    toolkit::Rectangle& drainBar;
    toolkit::TextBox& remaining;
    toolkit::Label& indicator;
    toolkit::ComboBox& quantityList;
    toolkit::Label& quantityDisplay;
    toolkit::Button& enable;
    toolkit::Button& reset;
    toolkit::MessageBox& warning; // the tap's expiry warning
};

// The commands of one live tap. The panel keeps no state of its own: everything it
// decides on is read back from its controls, so what the user sees is the whole state.
class TapPanel {
public:
    TapPanel(TapId id, const TapControls& controls);

    void EnableTap();
    void ResetTap();
    void ToggleTap();

    // One tick of the pour timer: the glass drains by one step, and a drained glass
    // expires the serving.
    void PourTick();

private:
    void ShowExpiry();
    void FinishExpiry();
    std::optional<PourState> pourState() const;
    void showPourState(PourState state);
    bool expired() const;
    void showRemaining();

    TapId id_;
    TapControls controls_;
};

} // namespace tap
