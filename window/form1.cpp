#include "window/form1.h"

namespace window {

using tap::TapId;

namespace {

const toolkit::FormOptions Form1Options{
    .caption = "Quorvel Example",
    .clientWidth = 9885,
    .clientHeight = 8835,
    // The classic dialog face at its usual size, for which the lists and text boxes were
    // laid out; the toolkit draws it in a face of the same width.
    .defaultFont = {"MS Sans Serif", 8.25, 400},
    .icon = "quorvel-example",
};

constexpr const char* Quantities[] = {"1 Litre", "2 Litre", "3 Litre", "4 Litre",
                                      "5 Litre", "6 Litre", "7 Litre", "8 Litre"};

} // namespace

Form1::Form1()
    : form_("Form1", Form1Options)
    , groups_{{{form_, TapId::Tap1}, {form_, TapId::Tap2}, {form_, TapId::Tap3}}}
    , live_{{{form_, groups_[0]}, {form_, groups_[1]}}} {
    // Window stacking, front to back: the DIO frames of taps 3 to 1, then the tap groups.
    for (TapGroup& group : groups_)
        group.groupFrame().bringToFront();
    for (TapGroup& group : groups_)
        group.dioFrame().bringToFront();
    form_.applyTabOrder();
    form_.onLoad([this] { Load(); });
}

void Form1::show() {
    form_.show();
}

void Form1::Load() {
    for (TapGroup& group : groups_)
        FillQuantityList(group.quantityList());
    for (LiveTap& tap : live_)
        tap.timer().stop();
}

void Form1::FillQuantityList(toolkit::ComboBox& list) {
    for (const char* quantity : Quantities)
        list.append(quantity);
}

} // namespace window
