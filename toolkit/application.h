#pragma once

#include <memory>
#include <thread>

class QApplication;

namespace toolkit {

// The toolkit's application object: one per program, created before any control.
class Application {
public:
    Application(int& argc, char** argv);
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // Runs the event loop until the last window closes. Returns 0, or a failing status
    // when a handler raised a runtime error.
    int run();

private:
    // Loads the system's font configuration while the application connects to the window
    // system; joined before the first font is asked for. Declared first, so it starts first.
    std::jthread fontConfiguration_;
    std::unique_ptr<QApplication> app_;
    // What run() returned, for a process that has to end before the application is gone.
    int status_ = 0;
};

} // namespace toolkit
