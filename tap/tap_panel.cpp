/*
 * Runs one tap through its controls, which also hold its state: the on/off caption says whether it
 * pours, and the drain bar's height how far the serving has gone. ToggleTap matches the timer to
 * the caption, and each PourTick grows the bar and refreshes the count. The tick that reaches
 * ExpiryHeight opens the warning instead, and FinishExpiry does the rest once that is dismissed.
 */
#include "tap/tap_panel.h"

#include "tap/checked_arithmetic.h"

#include "toolkit/button.h"
#include "toolkit/colour.h"
#include "toolkit/combo_box.h"
#include "toolkit/label.h"
#include "toolkit/message_box.h"
#include "toolkit/rectangle.h"
#include "toolkit/text_box.h"
#include "toolkit/timer.h"

#include <string>

namespace tap {

namespace {

constexpr std::string_view SolenoidOn = "ON";
constexpr std::string_view SolenoidOff = "OFF";
constexpr const char* ExpiryTitle = "Expired Serving";

std::string expiryText(TapId id) {
    return "The Tap #" + std::to_string(number(id)) + " Serving Has Expired";
}

} // namespace

TapPanel::TapPanel(TapId id, const TapControls& controls)
    : id_(id)
    , controls_(controls) {}

void TapPanel::EnableTap() {
    // Neither the pour state nor the timer changes here: enabling a tap does not start it pouring.
    controls_.remaining.setText(FullServingText);
    controls_.quantityDisplay.setCaption(controls_.quantityList.editText());
    controls_.indicator.setBackground(toolkit::colours::Green);
    controls_.indicator.setCaption(SolenoidOn);
}

void TapPanel::ResetTap() {
    controls_.remaining.setText(FullServingText);
    if (pourState() == PourState::On)
        showPourState(PourState::Off);
    controls_.indicator.setBackground(toolkit::colours::Red);
    controls_.indicator.setCaption(SolenoidOff);
    controls_.quantityList.setEditText("");
    controls_.drainBar.setHeight(0.0f);
    controls_.timer.stop();
}

void TapPanel::ToggleTap() {
    // An unknown caption is left alone, and so is the timer.
    if (pourState() == PourState::On)
        showPourState(PourState::Off);
    else if (pourState() == PourState::Off)
        showPourState(PourState::On);

    // The caption is read again after the switch, so the timer follows what the button now shows.
    if (pourState() == PourState::On)
        controls_.timer.start();
    else if (pourState() == PourState::Off)
        controls_.timer.stop();
}

void TapPanel::PourTick() {
    // The expiring tick completes when its warning is dismissed; until then the timer
    // still runs but the glass waits.
    if (controls_.warning.isOpen())
        return;

    // A fault throws here, before the bar is touched, so it keeps its last height.
    const float grown = checkedAdd(controls_.drainBar.height(), PourStep);
    controls_.drainBar.setHeight(float(throughDecimalText(grown)));

    if (expired()) {
        controls_.indicator.setBackground(toolkit::colours::Red);
        controls_.indicator.setCaption(SolenoidOff);
    }
    if (expired()) {
        // The count keeps its earlier text for now; FinishExpiry brings it up to date.
        ShowExpiry();
        return;
    }
    showRemaining();
}

void TapPanel::ShowExpiry() {
    // The callback holds this, so the panel must outlive the open warning.
    controls_.warning.open(expiryText(id_), ExpiryTitle, [this] { FinishExpiry(); });
}

// What the expiring tick does once its warning is dismissed.
void TapPanel::FinishExpiry() {
    showPourState(PourState::Off);
    // If ResetTap emptied the bar while the warning was open, the height is no longer expired and
    // the timer is left as it is.
    if (expired())
        controls_.timer.stop();
    showRemaining();
}

// Read afresh from the on/off button every time: its caption is the tap's pour state.
std::optional<PourState> TapPanel::pourState() const {
    return pourStateOf(controls_.onOff.caption());
}

void TapPanel::showPourState(PourState state) {
    controls_.onOff.setCaption(caption(state));
}

bool TapPanel::expired() const {
    // A bar exactly at ExpiryHeight already counts as expired.
    return throughDecimalText(controls_.drainBar.height()) >= ExpiryHeight;
}

void TapPanel::showRemaining() {
    const double height = throughDecimalText(controls_.drainBar.height());
    // Nothing clamps the result: a height above RemainingBase shows as a negative count.
    controls_.remaining.setText(decimalText(checkedSubtract(RemainingBase, height)));
}

} // namespace tap
