#pragma once

#include "toolkit/container.h"

#include <functional>
#include <string>

namespace toolkit {

class Form;

// A warning with an exclamation icon and a single OK button, modal to its window: the
// window takes no input while it is open, and every open warning can be answered, in any
// order. It is shown without a nested event loop, so timers and other warnings go on
// while it waits; closing it or pressing Escape counts as OK. Each box shows one warning
// at a time. It opens over the control it is about, clear of the window's other open
// boxes, so that every open warning can be seen and reached.
class MessageBox : public Control {
public:
    MessageBox(Form& owner, std::string name, const Control& over);

    // Shows the warning and returns at once; the handler runs, through the dispatch
    // point, when the user dismisses it.
    void open(const std::string& text, const std::string& title, std::function<void()> onDismissed);
    // Readies the warning ahead of its first opening, once the event being handled is
    // done, so that opening it then is quick; opening an unready warning readies it first.
    void prepare();
    bool isOpen() const;
};

} // namespace toolkit
