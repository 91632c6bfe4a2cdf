#pragma once

#include <functional>

namespace toolkit {

// Every event handler of the program is entered here. A RuntimeError (or any other
// exception) thrown by the handler is reported to the user, on stderr and in a critical
// message box, and the program then ends with a non-zero exit status. Nothing is thrown
// back into the event loop. Once a failure has been reported no further handler runs.
void dispatch(const std::function<void()>& handler) noexcept;

// True once a handler has failed; the program is then ending.
bool hasFailed() noexcept;

} // namespace toolkit
