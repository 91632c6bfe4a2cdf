// The panel as the program starts it, with both taps turned on one tick short of the end
// of their servings, so that both expiry warnings open in the same tick of the event loop,
// before the desktop has answered for the first: run by the X server tests, which check
// that the two warnings still open clear of one another.
#include "window/form1.h"

#include "toolkit/application.h"
#include "toolkit/dispatch.h"
#include "toolkit/rectangle.h"

#include "tap/tap_panel.h"

#include <optional>

int main(int argc, char** argv) {
    toolkit::Application application(argc, argv);
    std::optional<window::Form1> form1;
    toolkit::dispatch([&] {
        form1.emplace();
        form1->show();
        for (int tap = 1; tap <= 2; ++tap) {
            const auto id = static_cast<tap::TapId>(tap);
            form1->group(id).drainBar().setHeight(float(tap::ExpiryHeight - tap::PourStep));
            form1->live(id).panel().ToggleTap();
        }
    });
    return application.run();
}
