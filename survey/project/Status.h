#pragma once

#include <string>

namespace nimbrela::survey {

// The outcome of a write: empty on success, else what went wrong, in words
// for the user.
struct Status {
    std::string error;
    bool ok() const { return error.empty(); }
    static Status failed(std::string message) { return Status{std::move(message)}; }
};

}  // namespace nimbrela::survey
