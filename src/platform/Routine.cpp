#include "platform/Routine.h"

#include <utility>

#include "platform/GameClock.h"

namespace quillor {

Routine::Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (handle_) handle_.destroy();
        handle_ = std::exchange(other.handle_, {});
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) handle_.destroy();
}

bool Routine::await_suspend(Handle parent) {
    RoutineContext* context = parent.promise().context;
    // A stopped routine stays where it is until the scheduler destroys it.
    if (context->stopped) return true;
    if (Done()) return false;

    // Run the child inside this step. Only when it waits does the parent wait too, and the
    // child's end resumes the parent (FinalAwaiter): no frame is spent on a child that
    // finishes at once, and nothing piles up on the stack across many such children.
    promise_type& child = handle_.promise();
    child.context = context;
    child.continuation = nullptr;
    handle_.resume();
    if (handle_.done()) return false;
    child.continuation = parent;
    return true;
}

void Routine::await_resume() const {
    if (handle_ && handle_.promise().error) std::rethrow_exception(handle_.promise().error);
}

std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle finished) const noexcept {
    if (auto parent = finished.promise().continuation) return parent;
    return std::noop_coroutine();
}

void SecondsWait::await_suspend(Routine::Handle waiting) const {
    RoutineContext& context = *waiting.promise().context;
    context.wait.kind = RoutineWait::Kind::Until;
    context.wait.dueTick = context.clock->Now() + GameClock::ToTicks(seconds_);
    context.wait.resumeAt = waiting;
}

void FrameWait::await_suspend(Routine::Handle waiting) const {
    RoutineContext& context = *waiting.promise().context;
    context.wait.kind = RoutineWait::Kind::NextFrame;
    context.wait.resumeAt = waiting;
}

ConditionWait::ConditionWait(std::function<bool()> keepWaiting, float pollSeconds)
    : keepWaiting_(std::move(keepWaiting)), pollSeconds_(pollSeconds) {}

bool ConditionWait::await_suspend(Routine::Handle waiting) {
    RoutineContext& context = *waiting.promise().context;
    if (context.stopped) return true;
    if (!keepWaiting_()) return false;
    const int64_t poll = GameClock::ToTicks(pollSeconds_);
    context.wait.kind = RoutineWait::Kind::Poll;
    context.wait.pollTicks = poll;
    context.wait.dueTick = context.clock->Now() + poll;
    context.wait.keepWaiting = std::move(keepWaiting_);
    context.wait.resumeAt = waiting;
    return true;
}

ConditionWait WaitWhile(std::function<bool()> condition, float pollSeconds) {
    return ConditionWait(std::move(condition), pollSeconds);
}

ConditionWait WaitUntil(std::function<bool()> condition, float pollSeconds) {
    auto stillFalse = [done = std::move(condition)] { return !done(); };
    return ConditionWait(std::move(stillFalse), pollSeconds);
}

}  // namespace quillor
