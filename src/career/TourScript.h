#pragma once
// The screenshot tour's career: a new career in one language on a headless platform (memory
// store, a fixed seed, a temporary data folder), driven through every screen and pop-up the
// game has, from the welcome to a watched match and its results, as one list of steps. Each
// step brings the career to a state and names it; whoever runs the script photographs the
// state (the front end draws it). A step that cannot reach its state ends the run with the
// reason. Between the days before the first match the day's questions are answered as the
// career autopilot answers them.

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "career/CareerAutopilot.h"
#include "career/Manager.h"
#include "core/Enums.h"
#include "platform/Platform.h"
#include "ui/framework/HeadlessDriver.h"

namespace quillor {

class TourScript {
public:
    // The career lives in `folder`; `language` is the system language its first run sees.
    TourScript(const WorldData& world, const UiData& ui, const std::filesystem::path& folder,
               Language language);
    ~TourScript();
    TourScript(const TourScript&) = delete;
    TourScript& operator=(const TourScript&) = delete;

    // The states the script reaches, in order.
    static const std::vector<std::string>& StateNames();

    // The game being toured: the front end shapes and prepares its layout before Run.
    Manager& Game() { return *manager_; }
    LayoutTree& Layout() { return platform_.layout; }

    // Starts the game and runs every step, calling `photograph` with each state's name once
    // it is reached. False, with Problem() saying where, when a step could not reach its state.
    bool Run(const std::function<void(const std::string& state)>& photograph);
    const std::string& Problem() const { return problem_; }

private:
    struct Step {
        const char* name;
        std::function<bool(TourScript&)> reach;
    };
    static const std::vector<Step>& Steps();

    // Waiting: no animation runs and every pop-up stands open or closed.
    bool AtRest() const;
    bool Settle();
    bool Until(const std::function<bool()>& done, int budget);
    bool Open(const char* popup) const;

    // What several steps do.
    bool Screen(const std::string& screen);
    bool Dispatch(const std::string& action);
    void CloseAll();
    bool Register();
    bool AdvanceToVeto();
    bool Fail(const std::string& problem);

    Language language_;
    Platform platform_;
    std::unique_ptr<Manager> manager_;
    std::unique_ptr<HeadlessDriver> driver_;
    std::unique_ptr<CareerAutopilot> autopilot_;
    std::string problem_;
};

}  // namespace quillor
