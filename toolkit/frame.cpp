/*
 * Builds the native group box inside the parent's widget, then passes it to the Container base,
 * which tracks it by name.
 */
#include "toolkit/frame.h"

#include "toolkit/private/frame_widget.h"
#include "toolkit/private/native.h"

namespace toolkit {

namespace {

FrameWidget* makeFrame(Container& parent, const FrameOptions& options) {
    // If the parent's widget is gone, nativeWidget throws and no frame is made.
    auto* frame =
        new FrameWidget(native::toQString(options.caption), parent.nativeWidget("add frame"));
    native::place(frame, options.geometry, options.font, options.tabIndex);
    if (options.captionColour)
        frame->setCaptionColour(native::toQColor(*options.captionColour));
    return frame;
}

} // namespace

Frame::Frame(Container& parent, std::string name, const FrameOptions& options)
    : Container(makeFrame(parent, options), std::move(name)) {}

} // namespace toolkit
