#pragma once
// Runs the game's timed routines on the one game loop. The loop calls Tick once per frame;
// Tick advances the game clock and resumes, in the order they were started, the routines
// whose wait is over. Every routine belongs to an owner (a screen, the controller, a match),
// so that the owner's routines can be stopped together. See Routine.h for the waits and the
// rules for writing routines.

#include <cstdint>
#include <deque>
#include <exception>
#include <optional>
#include <utility>
#include <vector>

#include "platform/GameClock.h"
#include "platform/Routine.h"

namespace quillor {

// Names one started routine. The generation tells a routine apart from a later one that
// reuses its slot, so a handle kept after its routine ended is recognised as stale and
// stopping it does nothing. A default handle names no routine.
struct RoutineHandle {
    uint32_t slot = 0;
    uint32_t generation = 0;  // 0: no routine
    friend bool operator==(const RoutineHandle&, const RoutineHandle&) = default;
};

class Scheduler {
public:
    Scheduler() = default;
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;
    ~Scheduler();

    // Starting: the routine runs its first step at once, up to its first wait, before
    // Start returns (also when called from inside another routine). A routine that ends in
    // that step gives a handle that is no longer running; what it threw is rethrown here.
    RoutineHandle Start(const void* owner, Routine routine);

    // Stopping: the routine (or every routine of the owner) counts as stopped at once and
    // never resumes again; its frame, with any child it waits for, is destroyed right away,
    // or after the current step when called from inside a routine. Stale handles are ignored.
    void Stop(RoutineHandle handle);
    void StopAll(const void* owner);

    // Asking: whether the routine is still running (false for stale and stopped handles),
    // and how many routines run in all (a test that leaves one running has a fault).
    bool IsRunning(RoutineHandle handle) const;
    int RunningCount() const { return runningCount_; }

    // One frame: advances the game clock by realSeconds × TimeScale(), then resumes each
    // routine whose wait is over, once at most, in start order. Routines started during the
    // frame have run their first step in Start and wait for a later frame. When routines
    // throw, the others still get their frame, and the first exception is rethrown at the
    // end; the routines that threw have ended. Not to be called from inside a routine.
    void Tick(double realSeconds);

    // The game clock and its speed factor: game time runs TimeScale() times faster than the
    // frame times given to Tick.
    void SetTimeScale(float scale) { clock_.SetTimeScale(scale); }
    float TimeScale() const { return clock_.TimeScale(); }
    GameClock& Clock() { return clock_; }
    const GameClock& Clock() const { return clock_; }
    int64_t FrameCount() const { return frameCount_; }

    // Back to a fresh scheduler: every routine destroyed, clock at zero, speed 1, frame 0.
    void Clear();

    // For a loop that sleeps while nothing is due. NextDueTick: the earliest game-clock tick at
    // which a routine's wait ends or its condition is next looked at; Now() when one waits
    // for the next frame; nothing when none waits for time. A routine that looks at its
    // condition every frame is not due by itself: its condition is game state, which changes
    // only in a frame that runs for another reason (a routine, input), and the loop runs one
    // more frame after each of those. TakeActivity: how many routine steps ran (started or
    // resumed) since it was last asked.
    std::optional<int64_t> NextDueTick() const;
    int64_t TakeActivity() { return std::exchange(activity_, 0); }

    // Decoration (the menus' drifting background, the welcome's pulse) rests while the host
    // says so (after a while without input), and for good while the player's switch is off
    // (it is on unless the player turns it off). Only decoration looks at this; the rules'
    // animations keep their time.
    void SetAmbientResting(bool resting) { ambientResting_ = resting; }
    bool AmbientResting() const { return ambientResting_ || !ambientMotion_; }
    void SetAmbientMotion(bool on) { ambientMotion_ = on; }
    bool AmbientMotion() const { return ambientMotion_; }

private:
    struct Task {
        Routine::Handle top;
        const void* owner = nullptr;
        uint32_t slot = 0;
        uint32_t generation = 0;
        bool inUse = false;
        RoutineContext context;
    };

    Task* Find(RoutineHandle handle);
    const Task* Find(RoutineHandle handle) const;
    bool WaitIsOver(Task& task);
    std::exception_ptr Resume(Task& task, std::coroutine_handle<> at);  // what it threw
    void MarkStopped(Task& task);
    void DestroyStopped();

    GameClock clock_;
    std::deque<Task> tasks_;            // a deque: a routine's context never moves
    std::vector<uint32_t> freeSlots_;
    std::vector<RoutineHandle> order_;  // running routines in start order
    std::vector<RoutineHandle> due_;    // Tick's copy of order_, kept to reuse its memory
    std::vector<uint32_t> stopped_;     // slots whose frames are still to be destroyed
    int runningCount_ = 0;
    int64_t frameCount_ = 0;
    int stepDepth_ = 0;                 // > 0 while a routine's code runs
    bool ticking_ = false;
    bool destroying_ = false;
    int64_t activity_ = 0;
    bool ambientResting_ = false;
    bool ambientMotion_ = true;
};

}  // namespace quillor
