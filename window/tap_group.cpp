/*
 * Builds one tap's controls from the shared template, reading each entry's values by the tap's id.
 * Small helpers turn an entry into the options of one kind of control, and the constructor creates
 * each frame before the controls inside it. The remaining caption and box follow only where the
 * template names them, and stacking comes last because it covers them too. Form1 and LiveTap then
 * reach the controls through the accessors to fill, stack and wire them.
 */
#include "window/tap_group.h"

#include "window/stacking.h"
#include "window/tap_group_template.h"

#include "toolkit/form.h"
#include "toolkit/runtime_error.h"

#include <string>
#include <vector>

namespace window {

using namespace tap_template;
using tap::TapId;

namespace {

// Leaves the caption colour unset for the quantity and DIO frames; groupFrameOptions sets it
// afterwards for the group frame.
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

// Fill and border are arguments because the template holds neither. The entry's font and tab index
// are not read, so the glass entries leave them out.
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

// Members are built in the order the header declares them, not the order written here, so a frame
// must stay declared above the controls that take it as their container.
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
    // Tap 3 has nullptr for this name, so the test must come before the name is used to create a
    // control.
    if (RemainingCaption.existsIn(id))
        remainingCaption_.emplace(groupFrame_, RemainingCaption.name[id],
                                  labelOptions(RemainingCaption, id));
    if (RemainingBox.existsIn(id))
        remaining_.emplace(groupFrame_, RemainingBox.name[id],
                           toolkit::TextBoxOptions{.geometry = RemainingBox.geometry(id),
                                                   .text = "",
                                                   .font = RemainingBox.font,
                                                   .tabIndex = RemainingBox.tabIndex[id]});
    // A screen reader reads the glass as a level indicator, "Tap 1 glass" and so on, as
    // full as the drain bar leaves it.
    outline_.readAsLevel("Tap " + std::to_string(tap::number(id)) + " glass", drainBar_);
    // A screen reader reads the box as "Remaining".
    if (remainingCaption_ && remaining_)
        remainingCaption_->captionFor(*remaining_);
    applyStacking();
}

// LiveTap's constructor calls this through controlsOf, so a LiveTap built on tap 3 fails there
// with this error instead of dereferencing an empty optional.
toolkit::TextBox& TapGroup::remainingBox() {
    if (!remaining_)
        throw toolkit::RuntimeError("tap " + std::to_string(tap::number(id_)) +
                                    " has no remaining box");
    return *remaining_;
}

// Places are unique within a container: tap 1 uses 0 to 9, and tap 3, lacking two controls, 0 to
// 7. The quantity list is left out because it is alone in its frame.
void TapGroup::applyStacking() {
    std::vector<Stacked> inGroup = {
        {QuantityFrame.stacking[id_], &quantityFrame_},
        {EnableButton.stacking[id_], &enable_},
        {ResetButton.stacking[id_], &reset_},
        {OnOffButton.stacking[id_], &onOff_},
        {QuantityDisplay.stacking[id_], &quantityDisplay_},
        {GlassOutline.stacking[id_], &outline_},
        {DrainBar.stacking[id_], &drainBar_},
        {Contents.stacking[id_], &contents_},
    };
    if (remainingCaption_)
        inGroup.push_back({RemainingCaption.stacking[id_], &*remainingCaption_});
    if (remaining_)
        inGroup.push_back({RemainingBox.stacking[id_], &*remaining_});
    // Highest place goes first: for tap 1 the contents at 9 are brought forward first and the
    // quantity frame at 0 last, which leaves it in front.
    stack(std::move(inGroup));
    // The DIO frame is a separate container, so its places start again at 0 and need their own
    // call.
    stack({{SolenoidCaption.stacking[id_], &solenoidCaption_},
           {SolenoidIndicator.stacking[id_], &indicator_}});
}

} // namespace window
