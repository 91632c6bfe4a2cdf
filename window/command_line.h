#pragma once

#include <optional>
#include <ostream>

namespace window {

// The program's own options, --help and --version, answered before anything else is
// started, so that they work without a display. Returns the exit status when an option
// was answered; every other argument is left for the toolkit, which hands it to Qt.
std::optional<int> answerOwnOptions(int argc, const char* const* argv, std::ostream& out);

} // namespace window
