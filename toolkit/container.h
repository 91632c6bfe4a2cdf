#pragma once

#include "toolkit/control.h"

namespace toolkit {

// A control that holds other controls: the form and its frames. Children are placed
// relative to the container's top-left corner.
class Container : public Control {
protected:
    using Control::Control;
};

} // namespace toolkit
