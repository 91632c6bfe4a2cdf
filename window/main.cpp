#include "window/command_line.h"
#include "window/form1.h"

#include "toolkit/application.h"
#include "toolkit/dispatch.h"

#include <iostream>
#include <optional>

int main(int argc, char** argv) {
    if (const std::optional<int> status = window::answerOwnOptions(argc, argv, std::cout))
        return *status;
    toolkit::Application application(argc, argv);
    std::optional<window::Form1> form1;
    // Creating the window is the first handler: a failure there is reported like any other.
    toolkit::dispatch([&form1] {
        form1.emplace();
        form1->show();
    });
    return application.run();
}
