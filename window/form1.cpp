#include "window/form1.h"

#include "window/stacking.h"
#include "window/tap_group_template.h"

#include <vector>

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
    std::vector<Stacked> frames;
    for (TapGroup& group : groups_) {
        frames.push_back({tap_template::GroupFrame.stacking[group.id()], &group.groupFrame()});
        frames.push_back({tap_template::DioFrame.stacking[group.id()], &group.dioFrame()});
    }
    stack(std::move(frames));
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
