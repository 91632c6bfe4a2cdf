#pragma once

#include <memory>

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
    std::unique_ptr<QApplication> app_;
};

} // namespace toolkit
