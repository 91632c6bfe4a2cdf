#pragma once

#include "toolkit/container.h"
#include "toolkit/font.h"
#include "toolkit/units.h"

#include <functional>
#include <memory>
#include <string>

namespace toolkit {

struct FormOptions {
    std::string caption;
    Twips clientWidth = 0;
    Twips clientHeight = 0;
    Font defaultFont;
    // The name of the window's icon, one of the icons built into the program.
    std::string icon;
};

// The top-level window. It owns its native window and, through it, every control
// created inside; destroying the form destroys them all.
class Form : public Container {
public:
    Form(std::string name, const FormOptions& options);
    ~Form();

    // Runs once, through the dispatch point, the first time the form is shown.
    void onLoad(std::function<void()> handler);

    // Chains the keyboard focus through the controls that take it, in order of the tab
    // positions they were created with, wrapping from the last to the first.
    void applyTabOrder();

    void show();

private:
    Form(std::unique_ptr<QWidget> window, std::string name);

    std::unique_ptr<QWidget> window_;
    std::function<void()> load_;
    bool loaded_ = false;
};

} // namespace toolkit
