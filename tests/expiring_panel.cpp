// The panel as the program starts it, with both taps turned on one tick short of the end
// of their servings, so that both expiry warnings open in the same tick of the event loop,
// before the desktop has answered for the first: run by the X server tests, which check
// that the two warnings still open clear of one another.
#include "pour_to_last_tick.h"

#include "window/form1.h"

#include "toolkit/application.h"
#include "toolkit/dispatch.h"

#include <optional>

int main(int argc, char** argv) {
    toolkit::Application application(argc, argv);
    std::optional<window::Form1> form1;
    toolkit::dispatch([&] {
        form1.emplace();
        form1->show();
        pourToLastTick(*form1, 2);
    });
    return application.run();
}
