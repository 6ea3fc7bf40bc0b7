#pragma once
// Turns the layout's action strings into calls. A button's action is "Name" or
// "Name:argument" (the argument is everything after the first colon); a slider sends its
// action with its new value as the argument ("SoundSetting:0.5"). Whoever owns the objects
// behind an action registers a handler for its name; an action nobody registered, or one
// whose argument its handler refuses, is logged as a warning and otherwise ignored, so a slip
// in the layout data never stops the game.

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "platform/LayoutTree.h"

namespace quillor {

class Log;

class ActionRouter {
public:
    // Receives the argument ("" when the action has none); answers false when it cannot make
    // sense of it.
    using Handler = std::function<bool(std::string_view argument)>;

    // The log must outlive the router.
    explicit ActionRouter(Log& log);

    // Registering: a later handler for the same name replaces the earlier one.
    void Register(std::string name, Handler handler);
    bool Has(std::string_view name) const;

    // Running an action string; false when it was unknown or refused (and logged).
    bool Dispatch(std::string_view action);

    // Whether an action would do something now, without running it: its name is registered
    // and its precondition, where the owner gave one, holds for the argument. A button whose
    // action is not allowed should look disabled; the layout check finds those that do not.
    void SetPrecondition(std::string name, Handler precondition);
    bool Allows(std::string_view action) const;

    // Makes this router the tree's action handler, so taps on buttons arrive here. The router
    // must outlive the tree's use of it.
    void InstallOn(LayoutTree& tree);

    // A slider moved to value: stores the value in the slider and sends its action with the
    // value. Used by the front end's drag and by the headless driver alike. False when the
    // slider is gone, has no action, or the action was refused.
    bool MoveSlider(LayoutTree& tree, LayoutHandle slider, float value);

    // Helpers for handlers: "1" / "0" as a flag, a decimal number, and the index of an indexed
    // action ("ChooseMap:3", "TeamOffer:1"): decimal digits only, below `count`. Each leaves its
    // output alone when it refuses the argument.
    static bool ParseFlag(std::string_view argument, bool& flag);
    static bool ParseNumber(std::string_view argument, float& number);
    static bool ParseIndex(std::string_view argument, int count, int& index);

private:
    Log& log_;
    std::map<std::string, Handler, std::less<>> handlers_;
    std::map<std::string, Handler, std::less<>> preconditions_;
};

}  // namespace quillor
