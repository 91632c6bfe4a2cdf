#pragma once

#include <vector>

namespace toolkit {
class Control;
}

namespace window {

// A control and its place in its container's stacking order, 0 in front.
struct Stacked {
    int position;
    toolkit::Control* control;
};

// Stacks controls of one container in the order of their places.
void stack(std::vector<Stacked> controls);

} // namespace window
