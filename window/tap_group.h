#pragma once

#include "tap/tap_id.h"

#include "toolkit/button.h"
#include "toolkit/combo_box.h"
#include "toolkit/frame.h"
#include "toolkit/label.h"
#include "toolkit/rectangle.h"
#include "toolkit/text_box.h"

#include <optional>

namespace toolkit {
class Form;
}

namespace window {

// The controls of one tap: its group frame with the quantity list, the three buttons,
// the remaining count and the glass, and its DIO frame with the solenoid indicator.
// Every tap is built from the same template; tap 3 has no remaining caption or box.
class TapGroup {
public:
    TapGroup(toolkit::Form& form, tap::TapId id);

    tap::TapId id() const { return id_; }

    toolkit::Frame& groupFrame() { return groupFrame_; }
    toolkit::Frame& dioFrame() { return dioFrame_; }
    toolkit::ComboBox& quantityList() { return quantityList_; }
    toolkit::Button& enableButton() { return enable_; }
    toolkit::Button& resetButton() { return reset_; }
    toolkit::Button& onOffButton() { return onOff_; }
    // Raises a RuntimeError for tap 3, which has none.
    toolkit::TextBox& remainingBox();
    toolkit::Label& quantityDisplay() { return quantityDisplay_; }
    toolkit::Rectangle& drainBar() { return drainBar_; }
    const toolkit::Rectangle& drainBar() const { return drainBar_; }
    toolkit::Label& indicator() { return indicator_; }

private:
    void applyStacking();

    tap::TapId id_;
    toolkit::Frame groupFrame_;
    toolkit::Frame quantityFrame_;
    toolkit::ComboBox quantityList_;
    toolkit::Button enable_;
    toolkit::Button reset_;
    toolkit::Button onOff_;
    std::optional<toolkit::Label> remainingCaption_;
    std::optional<toolkit::TextBox> remaining_;
    toolkit::Label quantityDisplay_;
    toolkit::Rectangle outline_;
    toolkit::Rectangle drainBar_;
    toolkit::Rectangle contents_;
    toolkit::Frame dioFrame_;
    toolkit::Label solenoidCaption_;
    toolkit::Label indicator_;
};

} // namespace window
