/*
 * Sets drain bars through the form's groups, then toggles each tap through its live panel.
 */
#include "pour_to_last_tick.h"

#include "window/form1.h"

#include "tap/tap_panel.h"
#include "toolkit/rectangle.h"

void pourToLastTick(window::Form1& form1, int expiring) {
    for (int tap = 1; tap <= 2; ++tap) {
        const auto id = static_cast<tap::TapId>(tap);
        // With expiring 1, only tap 1 is shortened.
        if (tap <= expiring)
            form1.group(id).drainBar().setHeight(float(tap::ExpiryHeight - tap::PourStep));
        form1.live(id).panel().ToggleTap();
    }
}
