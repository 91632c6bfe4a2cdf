#include "window/tap_group.h"

#include "window/tap_group_template.h"

#include "toolkit/form.h"
#include "toolkit/runtime_error.h"

#include <string>

#include <vector>

namespace window {

using namespace tap_template;
using tap::TapId;

namespace {

toolkit::FrameOptions frameOptions(const ControlTemplate& t, TapId id) {
    return {.geometry = t.geometry(id),
            .caption = t.caption[id],
            .font = t.font,
            .captionColour = std::nullopt,
            .tabIndex = t.tabIndex[id]};
}

toolkit::ButtonOptions buttonOptions(const ControlTemplate& t, TapId id) {
    return {.geometry = t.geometry(id),
            .caption = t.caption[id],
            .font = t.font,
            .tabIndex = t.tabIndex[id]};
}

toolkit::LabelOptions labelOptions(const ControlTemplate& t, TapId id) {
    return {.geometry = t.geometry(id),
            .caption = t.caption[id],
            .font = t.font,
            .align = t.align[id],
            .background = std::nullopt,
            .tabIndex = t.tabIndex[id]};
}

toolkit::RectangleOptions rectangleOptions(const ControlTemplate& t, TapId id,
                                           std::optional<toolkit::Colour> fill,
                                           toolkit::Border border) {
    return {.geometry = t.geometry(id), .fill = fill, .border = border};
}

toolkit::FrameOptions groupFrameOptions(TapId id) {
    toolkit::FrameOptions options = frameOptions(GroupFrame, id);
    options.captionColour = GroupCaptionColour;
    return options;
}

toolkit::LabelOptions indicatorOptions(TapId id) {
    toolkit::LabelOptions options = labelOptions(SolenoidIndicator, id);
    options.background = IndicatorOff;
    return options;
}

} // namespace

TapGroup::TapGroup(toolkit::Form& form, TapId id)
    : id_(id)
    , groupFrame_(form, GroupFrame.name[id], groupFrameOptions(id))
    , quantityFrame_(groupFrame_, QuantityFrame.name[id], frameOptions(QuantityFrame, id))
    , quantityList_(quantityFrame_, QuantityList.name[id],
                    {.geometry = QuantityList.geometry(id),
                     .font = QuantityList.font,
                     .tabIndex = QuantityList.tabIndex[id]})
    , enable_(groupFrame_, EnableButton.name[id], buttonOptions(EnableButton, id))
    , reset_(groupFrame_, ResetButton.name[id], buttonOptions(ResetButton, id))
    , onOff_(groupFrame_, OnOffButton.name[id], buttonOptions(OnOffButton, id))
    , quantityDisplay_(groupFrame_, QuantityDisplay.name[id], labelOptions(QuantityDisplay, id))
    , outline_(groupFrame_, GlassOutline.name[id],
               rectangleOptions(GlassOutline, id, std::nullopt, toolkit::Border::DefaultText))
    , drainBar_(groupFrame_, DrainBar.name[id],
                rectangleOptions(DrainBar, id, DrainBarFill, toolkit::Border::None))
    , contents_(groupFrame_, Contents.name[id],
                rectangleOptions(Contents, id, ContentsFill, toolkit::Border::None))
    , dioFrame_(form, DioFrame.name[id], frameOptions(DioFrame, id))
    , solenoidCaption_(dioFrame_, SolenoidCaption.name[id], labelOptions(SolenoidCaption, id))
    , indicator_(dioFrame_, SolenoidIndicator.name[id], indicatorOptions(id)) {
    if (RemainingCaption.existsIn(id))
        remainingCaption_.emplace(groupFrame_, RemainingCaption.name[id],
                                  labelOptions(RemainingCaption, id));
    if (RemainingBox.existsIn(id))
        remaining_.emplace(groupFrame_, RemainingBox.name[id],
                           toolkit::TextBoxOptions{.geometry = RemainingBox.geometry(id),
                                                   .text = "",
                                                   .font = RemainingBox.font,
                                                   .tabIndex = RemainingBox.tabIndex[id]});
    // A screen reader reads the box as "Remaining".
    if (remainingCaption_ && remaining_)
        remainingCaption_->captionFor(*remaining_);
    applyStacking();
}

toolkit::TextBox& TapGroup::remainingBox() {
    if (!remaining_)
        throw toolkit::RuntimeError("tap " + std::to_string(tap::number(id_)) +
                                    " has no remaining box");
    return *remaining_;
}

// Each container's children, front to back. Only the glass overlaps in practice: in
// taps 1 and 2 the drain bar lies in front of the contents, so the glass empties as it
// grows; in tap 3 the contents lie in front of a full-height bar, so it always shows full.
void TapGroup::applyStacking() {
    std::vector<toolkit::Control*> frontToBack;
    switch (id_) {
    case TapId::Tap1:
        frontToBack = {&quantityFrame_, &*remaining_,        &reset_,   &enable_,
                       &onOff_,         &*remainingCaption_, &outline_, &quantityDisplay_,
                       &drainBar_,      &contents_};
        break;
    case TapId::Tap2:
        frontToBack = {
            &*remaining_,        &onOff_,    &reset_,           &enable_,  &quantityFrame_,
            &*remainingCaption_, &drainBar_, &quantityDisplay_, &outline_, &contents_};
        break;
    case TapId::Tap3:
        frontToBack = {&onOff_,           &reset_,   &enable_,   &quantityFrame_,
                       &quantityDisplay_, &outline_, &contents_, &drainBar_};
        break;
    }
    for (auto it = frontToBack.rbegin(); it != frontToBack.rend(); ++it)
        (*it)->bringToFront();
    indicator_.bringToFront();
}

} // namespace window
