#include "window/live_tap.h"

#include "toolkit/form.h"

#include <string>

namespace window {

namespace {

std::string numbered(const char* role, tap::TapId id) {
    return role + std::to_string(tap::number(id));
}

tap::TapControls controlsOf(TapGroup& group, toolkit::Timer& timer, toolkit::MessageBox& warning) {
    return {.onOff = group.onOffButton(),
            .timer = timer,
            .drainBar = group.drainBar(),
            .remaining = group.remainingBox(),
            .indicator = group.indicator(),
            .quantityList = group.quantityList(),
            .quantityDisplay = group.quantityDisplay(),
            .enable = group.enableButton(),
            .reset = group.resetButton(),
            .warning = warning};
}

} // namespace

LiveTap::LiveTap(toolkit::Form& form, TapGroup& group)
    // Timers are created running, as every timer of the window is; Load stops them
    // before the event loop can deliver a tick.
    : timer_(form, numbered("Timer", group.id()), {.interval = tap::TickInterval, .running = true})
    // Each warning opens over its own tap's group: with both open, both can be seen, and
    // each shows which tap it is about.
    , warning_(form, numbered("ExpiryWarning", group.id()), group.groupFrame())
    , panel_(group.id(), controlsOf(group, timer_, warning_)) {
    wire(group);
}

void LiveTap::wire(TapGroup& group) {
    group.enableButton().onClick([this] { panel_.EnableTap(); });
    group.resetButton().onClick([this] { panel_.ResetTap(); });
    group.onOffButton().onClick([this] {
        panel_.ToggleTap();
        // Only a pouring tap's serving can expire, 50 ticks after it first starts at the
        // soonest; its warning is readied then, and a panel nobody pours from never pays
        // for it.
        warning_.prepare();
    });
    timer_.onTick([this] { panel_.PourTick(); });
}

} // namespace window
