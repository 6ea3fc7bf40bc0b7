#pragma once
// Outcomes of host operations that can fail: the value, or a message saying what went wrong.
// Below the game's rules nothing throws to a caller; a failure is a value the caller looks at.

#include <optional>
#include <string>
#include <utility>

namespace quillor {

// An operation without a value: ok, or the reason it failed.
struct [[nodiscard]] Status {
    std::string error;  // empty when the operation succeeded

    bool Ok() const { return error.empty(); }

    static Status Success() { return {}; }
    static Status Failure(std::string message) {
        return Status{message.empty() ? std::string("unknown error") : std::move(message)};
    }
};

// An operation with a value: the value, or the reason there is none.
template <class T>
struct [[nodiscard]] Result {
    std::optional<T> value;
    std::string error;  // set exactly when there is no value

    bool Ok() const { return value.has_value(); }

    static Result Success(T v) {
        Result r;
        r.value.emplace(std::move(v));
        return r;
    }
    static Result Failure(std::string message) {
        Result r;
        r.error = message.empty() ? std::string("unknown error") : std::move(message);
        return r;
    }
};

}  // namespace quillor
