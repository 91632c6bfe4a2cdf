// The panel as the program starts it, watched from outside until its first paint.
#include "probe.h"

#include "window/form1.h"

#include "toolkit/application.h"
#include "toolkit/dispatch.h"

#include <optional>

int main(int argc, char** argv) {
    toolkit::Application application(argc, argv);
    const ProbeMode mode = probeMode(argc, argv);
    std::optional<window::Form1> form1;
    toolkit::dispatch([&form1, mode] {
        form1.emplace();
        reportFirstPaint(form1->form().nativeWidget(), mode);
        form1->show();
    });
    return application.run();
}
