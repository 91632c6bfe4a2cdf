#pragma once

namespace tap {

// Taps 1 and 2 are live; tap 3 is drawn but has no behaviour.
enum class TapId { Tap1 = 1, Tap2 = 2, Tap3 = 3 };

constexpr int number(TapId id) {
    return static_cast<int>(id);
}

} // namespace tap
