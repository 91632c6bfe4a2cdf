#include "window/stacking.h"

#include "toolkit/control.h"

#include <algorithm>

namespace window {

void stack(std::vector<Stacked> controls) {
    // Back to front: each control brought to the front goes before those already there.
    std::sort(controls.begin(), controls.end(),
              [](const Stacked& a, const Stacked& b) { return a.position > b.position; });
    for (const Stacked& stacked : controls)
        stacked.control->bringToFront();
}

} // namespace window
