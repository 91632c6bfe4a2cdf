#pragma once

#include "window/tap_group.h"

#include "tap/tap_panel.h"

#include "toolkit/message_box.h"
#include "toolkit/timer.h"

namespace window {

// What a live tap adds to its group: the pour timer, the expiry warning and the
// TapPanel that runs the tap's commands on them, wired to the group's buttons.
class LiveTap {
public:
    LiveTap(toolkit::Form& form, TapGroup& group);

    toolkit::Timer& timer() { return timer_; }
    tap::TapPanel& panel() { return panel_; }

private:
    void wire(TapGroup& group);

    toolkit::Timer timer_;
    toolkit::MessageBox warning_;
    tap::TapPanel panel_;
};

} // namespace window
