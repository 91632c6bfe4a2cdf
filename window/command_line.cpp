/*
 * Looks through the arguments in order for the options the program answers itself and writes the
 * answer to the given stream. The first match ends the search: "--version --help" prints only the
 * version.
 */
#include "window/command_line.h"

#include <string_view>

namespace window {

namespace {

// The manual page (packaging/quorvel-example.1) says the same.
constexpr std::string_view Usage =
    "Usage: quorvel-example [--help] [--version] [Qt options]\n"
    "Opens the Quorvel Example panel: three drink taps, two of them live.\n"
    "\n"
    "  --help      print this usage and exit\n"
    "  --version   print the version and exit\n"
    "\n"
    "Every other argument goes to Qt, such as -platform NAME or -reverse.\n";

} // namespace

std::optional<int> answerOwnOptions(int argc, const char* const* argv, std::ostream& out) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        // Only the exact spelling counts: "-help" or "--help=x" is passed over.
        if (argument == "--help") {
            out << Usage;
            return 0;
        }
        if (argument == "--version") {
            out << "quorvel-example " << QUORVEL_VERSION << '\n';
            return 0;
        }
    }
    // Empty, unlike status 0, tells the caller that nothing was answered.
    return std::nullopt;
}

} // namespace window
