/*
 * Splits an action string at its first colon and looks the name up in one map of handlers and one
 * of preconditions. Dispatch runs the handler and logs a failure, while Allows makes the same
 * split but only asks. Taps arrive through the callback that InstallOn sets and slider moves
 * through MoveSlider, and both end in Dispatch. The static parsers turn argument text into values.
 */
#include "ui/framework/ActionRouter.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <system_error>
#include <utility>

#include "platform/Log.h"

namespace quillor {

ActionRouter::ActionRouter(Log& log) : log_(log) {}

void ActionRouter::Register(std::string name, Handler handler) {
    handlers_[std::move(name)] = std::move(handler);
}

bool ActionRouter::Has(std::string_view name) const {
    return handlers_.find(name) != handlers_.end();
}

bool ActionRouter::Dispatch(std::string_view action) {
    const std::size_t colon = action.find(':');
    // With no colon the position is npos, so substr takes the whole string as the name. "A:b:c"
    // gives the name "A" and the argument "b:c".
    const std::string_view name = action.substr(0, colon);
    const std::string_view argument =
        colon == std::string_view::npos ? std::string_view{} : action.substr(colon + 1);
    const auto found = handlers_.find(name);
    if (found == handlers_.end()) {
        log_.Warning("Unknown action \"" + std::string(action) + "\"");
        return false;
    }
    // A copy: the handler may register a replacement for itself.
    const Handler handler = found->second;
    if (!handler(argument)) {
        log_.Warning("Action \"" + std::string(action) + "\" has an argument it cannot use");
        return false;
    }
    return true;
}

void ActionRouter::SetPrecondition(std::string name, Handler precondition) {
    preconditions_[std::move(name)] = std::move(precondition);
}

bool ActionRouter::Allows(std::string_view action) const {
    const std::size_t colon = action.find(':');
    const std::string_view name = action.substr(0, colon);
    const std::string_view argument =
        colon == std::string_view::npos ? std::string_view{} : action.substr(colon + 1);
    // A precondition without a handler does not make an action allowed, since this answers before
    // the precondition is looked up.
    if (!Has(name)) return false;
    const auto precondition = preconditions_.find(name);
    return precondition == preconditions_.end() || precondition->second(argument);
}

void ActionRouter::InstallOn(LayoutTree& tree) {
    // The result can be dropped because Dispatch has already logged a failure.
    tree.SetActionHandler([this](const std::string& action, LayoutHandle) { Dispatch(action); });
}

bool ActionRouter::MoveSlider(LayoutTree& tree, LayoutHandle slider, float value) {
    LayoutObject* object = tree.Get(slider);
    if (object == nullptr || object->action.empty()) return false;
    // Stored before dispatching, so a handler that reads the slider sees the new value. The value
    // stays even if the handler refuses it.
    object->value = value;
    return Dispatch(LayoutTree::ActionWithValue(object->action, value));
}

bool ActionRouter::ParseFlag(std::string_view argument, bool& flag) {
    if (argument == "1") {
        flag = true;
        return true;
    }
    if (argument == "0") {
        flag = false;
        return true;
    }
    return false;
}

bool ActionRouter::ParseIndex(std::string_view argument, int count, int& index) {
    if (argument.empty()) return false;
    int64_t parsed = 0;
    for (const char c : argument) {
        if (c < '0' || c > '9') return false;
        // With a count of 12, "12" grows from 1 to 12 and is refused, while "007" passes as 7. A
        // count of 0 or less refuses every digit.
        parsed = parsed * 10 + (c - '0');
        if (parsed >= count) return false;  // also keeps the sum within 64 bits
    }
    index = static_cast<int>(parsed);
    return true;
}

bool ActionRouter::ParseNumber(std::string_view argument, float& number) {
    if (argument.empty()) return false;
    float parsed = 0;
    const char* end = argument.data() + argument.size();
    const auto [ptr, error] = std::from_chars(argument.data(), end, parsed);
    // from_chars is content with a valid prefix, so "0.5x" is caught by ptr stopping short of the
    // end. It also reads "inf" and "nan", which isfinite turns away.
    if (error != std::errc() || ptr != end || !std::isfinite(parsed)) return false;
    number = parsed;
    return true;
}

}  // namespace quillor
