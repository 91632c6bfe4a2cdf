#pragma once

#include <stdexcept>

namespace toolkit {

// An unrecoverable failure of a control operation or of a computation in a handler.
// Nothing in the program catches it but the dispatch point, which reports it and ends
// the program.
class RuntimeError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace toolkit
