#pragma once

#include "window/live_tap.h"
#include "window/tap_group.h"

#include "toolkit/form.h"

#include <array>

namespace window {

// The one window of the program: three tap groups side by side, their DIO frames
// beneath, and the two live taps' timers and warnings.
class Form1 {
public:
    Form1();

    toolkit::Form& form() { return form_; }
    const toolkit::Form& form() const { return form_; }
    TapGroup& group(tap::TapId id) { return groups_[index(id)]; }
    const TapGroup& group(tap::TapId id) const { return groups_[index(id)]; }
    // Taps 1 and 2 only.
    LiveTap& live(tap::TapId id) { return live_.at(index(id)); }

    // Runs Load the first time, then shows the window.
    void show();

private:
    static std::size_t index(tap::TapId id) { return std::size_t(tap::number(id) - 1); }

    void Load();
    static void FillQuantityList(toolkit::ComboBox& list);

    // Declared first so that it is built first and destroyed last: every other member
    // refers to controls that live inside it.
    toolkit::Form form_;
    std::array<TapGroup, 3> groups_;
    std::array<LiveTap, 2> live_;
};

} // namespace window
