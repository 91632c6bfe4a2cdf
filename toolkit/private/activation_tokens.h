#pragma once

class QWidget;

namespace toolkit {

// What the window system on Wayland asks of the compositor's activation protocol, and nothing
// more: an activation with a token for the seat's last press or key, a round trip, and
// whether the seat was pressed again since the last token was asked for. WaylandActivation
// (wayland_activation.h) asks the compositor; the offscreen tests put a seat of their own in
// its place.
class ActivationTokens {
public:
    virtual ~ActivationTokens() = default;

    // Asks the compositor to activate the window, with a token for the last press or key.
    // False where nothing was asked.
    virtual bool activate(QWidget* window) = 0;
    // Returns once the compositor has answered everything asked of it so far.
    virtual void catchUp() = 0;
    // Whether a press came after the one the last token was asked for.
    virtual bool pressedSinceToken() = 0;
    // Whether the compositor acts on an activation as it handles the request.
    virtual bool actsAtOnce() const = 0;
};

} // namespace toolkit
