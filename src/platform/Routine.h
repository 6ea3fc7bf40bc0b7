#pragma once
// Timed routines: activities that run a step, wait, and go on in a later frame (start-up, the
// day advance, a match, screen animations). A routine is a C++20 coroutine returning Routine;
// a Scheduler starts it and resumes it on the game loop, once per frame at most.
//
//     Routine Manager::DayAdvance() {
//         auto matchGoing = [this] { return match->matchGoing; };
//         co_await WaitWhile(matchGoing, 0.125f);   // look again every 0.125 s of game time
//         co_await Seconds(5);                       // game time: scaled by the time scale
//         co_await NextFrame();
//         co_await ShowResults();                    // a child routine; we go on when it ends
//     }
//
// What a routine may wait for:
//   Seconds(s)              the first frame at which at least s seconds of game time have
//                           passed since the wait began. Always at least one frame, so
//                           Seconds(frameTime) at frameTime per frame is exactly one frame.
//   NextFrame()             the next frame.
//   WaitWhile(pred, poll)   until pred() is false, looking every poll seconds of game time
//                           (0: every frame). When pred() is already false at the co_await,
//                           the routine goes straight on without waiting a frame; this is the
//                           loop "while (pred) wait poll seconds".
//   WaitUntil(pred, poll)   the same, until pred() is true.
//   a child Routine         until the child has finished; a child that finishes without ever
//                           waiting (a skipped match) runs inline and costs no frame.
//
// Rules for writing routines (g++ 12 gets the first two wrong under the sanitizers):
//   * One co_await per statement. Never write a lambda that captures a std::string or a
//     shared_ptr by value, or a braced initializer of a struct with a string member, in the
//     same expression as a co_await: g++ 12 frees the capture twice. Build the lambda or the
//     struct in a statement of its own, then co_await on the name.
//   * A routine takes its parameters by value. References (and a reference capture of a
//     local of the caller) dangle after the first wait, since the caller has moved on.
//   * A lambda that is itself a routine captures nothing: the closure is usually a
//     temporary that dies at the first wait, while the frame still points into it. Pass what
//     it needs as (by-value) parameters: [](Probe* p) -> Routine { ... }(probe).
//   * A routine that calls Start for another routine, or stops routines, may do so from any
//     step; frames of stopped routines are destroyed after the current step has returned, so
//     a routine may stop itself or its own owner. A stopped routine never gets past its next
//     co_await.
//   * A parent owns its children: destroying or stopping a parent destroys the child it
//     waits for. An exception that leaves a routine goes to its parent's co_await, and from
//     the outermost routine to whoever called Scheduler::Start or Scheduler::Tick.

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>

namespace quillor {

class GameClock;

// What a suspended routine waits for: written by the awaitable at the co_await, read by the
// scheduler each frame. The routine's code never touches it.
struct RoutineWait {
    enum class Kind : uint8_t { None, NextFrame, Until, Poll };
    Kind kind = Kind::None;
    int64_t dueTick = 0;                 // Until: resume at this tick; Poll: next look
    int64_t pollTicks = 0;               // Poll: ticks between two looks (0: every frame)
    std::function<bool()> keepWaiting;   // Poll: true while the routine must wait on
    std::coroutine_handle<> resumeAt;    // the innermost waiting frame (maybe a child's)
};

// One started routine as its frames see it: the clock their waits are measured on, what it
// waits for, and whether it was stopped. Owned by the scheduler; a routine and all the
// children it awaits share one.
struct RoutineContext {
    const GameClock* clock = nullptr;
    RoutineWait wait;
    bool stopped = false;
};

class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    // A routine that does nothing; starting or awaiting it is a no-op.
    Routine() = default;

    // Owns its frame: moving hands the frame on, destruction destroys it (with any child
    // it is waiting for).
    Routine(Routine&& other) noexcept;
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    // True when there is no frame or it has run to its end.
    bool Done() const { return !handle_ || handle_.done(); }

    // Awaiting a child: runs it at once, inside the parent's step; the parent waits only if
    // the child waits, and then goes on in the frame the child ends in. Rethrows what the
    // child threw.
    bool await_ready() const noexcept { return false; }
    bool await_suspend(Handle parent);  // false: the child has already finished
    void await_resume() const;

    // The coroutine machinery. Lazily started: nothing runs until the routine is started
    // or awaited.
    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle finished) const noexcept;
        void await_resume() const noexcept {}
    };
    struct promise_type {
        Routine get_return_object() noexcept { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() const noexcept { return {}; }
        FinalAwaiter final_suspend() const noexcept { return {}; }
        void return_void() const noexcept {}
        void unhandled_exception() noexcept { error = std::current_exception(); }

        RoutineContext* context = nullptr;     // set by Scheduler::Start or by the parent
        std::coroutine_handle<> continuation;  // the parent waiting for this routine
        std::exception_ptr error;              // what the routine threw
    };

private:
    friend class Scheduler;
    explicit Routine(Handle handle) noexcept : handle_(handle) {}

    Handle handle_;
};

// Waiting for an amount of game time.
class SecondsWait {
public:
    explicit SecondsWait(float seconds) : seconds_(seconds) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle waiting) const;
    void await_resume() const noexcept {}

private:
    float seconds_;
};

// Waiting for the next frame.
class FrameWait {
public:
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle waiting) const;
    void await_resume() const noexcept {}
};

// Waiting while a condition holds, looking at it every pollSeconds of game time. The
// condition moves to the scheduler at the co_await, so one ConditionWait serves one wait.
class ConditionWait {
public:
    ConditionWait(std::function<bool()> keepWaiting, float pollSeconds);
    bool await_ready() const noexcept { return false; }
    bool await_suspend(Routine::Handle waiting);  // false: the condition let it go on at once
    void await_resume() const noexcept {}

private:
    std::function<bool()> keepWaiting_;
    float pollSeconds_;
};

// The waits a routine writes after co_await.
inline SecondsWait Seconds(float seconds) { return SecondsWait(seconds); }
inline FrameWait NextFrame() { return FrameWait(); }
ConditionWait WaitWhile(std::function<bool()> condition, float pollSeconds = 0.0f);
ConditionWait WaitUntil(std::function<bool()> condition, float pollSeconds = 0.0f);

}  // namespace quillor
