/*
 * Keeps each started coroutine in a slot of tasks_ and drives it from Start and Tick, both of
 * which go through Resume. Stopping has two phases: MarkStopped flags the task and queues its
 * slot, and DestroyStopped frees queued frames once no step is on the stack. Whoever marks must
 * therefore call DestroyStopped afterwards, or leave it to the step in progress. While a task is
 * in use, order_ holds exactly one handle for it, and both Tick and the clean-up rely on that.
 */
#include "platform/Scheduler.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace quillor {

Scheduler::~Scheduler() {
    Clear();
}

RoutineHandle Scheduler::Start(const void* owner, Routine routine) {
    // A finished routine takes no slot and gets the empty handle.
    if (routine.Done()) return {};

    uint32_t slot;
    if (!freeSlots_.empty()) {
        slot = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        slot = static_cast<uint32_t>(tasks_.size());
        tasks_.emplace_back();
    }
    Task& task = tasks_[slot];
    // The task takes the frame over and leaves the Routine's handle empty, so DestroyStopped is
    // the one to destroy it.
    task.top = std::exchange(routine.handle_, {});
    task.owner = owner;
    task.slot = slot;
    // A reused slot gets a new number, so old handles to it stop matching. After 4294967295 the
    // count wraps to 0 and is moved on to 1.
    if (++task.generation == 0) task.generation = 1;  // 0 is the empty handle
    task.inUse = true;
    task.context = RoutineContext{};
    task.context.clock = &clock_;
    task.top.promise().context = &task.context;
    task.top.promise().continuation = nullptr;

    const RoutineHandle handle{slot, task.generation};
    order_.push_back(handle);
    ++runningCount_;

    // The task must already be complete and listed in order_, because this first step may stop it,
    // start others or finish.
    if (std::exception_ptr error = Resume(task, task.top)) std::rethrow_exception(error);
    return handle;
}

void Scheduler::Stop(RoutineHandle handle) {
    if (Task* task = Find(handle)) MarkStopped(*task);
    DestroyStopped();
}

void Scheduler::StopAll(const void* owner) {
    // The loop only marks. Destroying here would erase from order_ while it is being walked.
    for (const RoutineHandle& handle : order_) {
        Task* task = Find(handle);
        if (task && task->owner == owner) MarkStopped(*task);
    }
    DestroyStopped();
}

bool Scheduler::IsRunning(RoutineHandle handle) const {
    const Task* task = Find(handle);
    return task && !task->context.stopped;
}

void Scheduler::Tick(double realSeconds) {
    // A nested Tick would overwrite due_ while the outer one is still walking it.
    if (ticking_ || stepDepth_ > 0 || destroying_) {
        throw std::logic_error("Scheduler::Tick called from inside a routine");
    }
    // A guard object, so that the rethrow at the end of Tick also clears the flag.
    struct TickingFlag {
        bool& ticking;
        explicit TickingFlag(bool& flag) : ticking(flag) { ticking = true; }
        ~TickingFlag() { ticking = false; }
    } tickingFlag(ticking_);
    clock_.Advance(realSeconds);
    ++frameCount_;

    // Routines started during this frame join order_ but not this copy: they have had their
    // step in Start.
    due_ = order_;
    std::exception_ptr firstError;
    for (const RoutineHandle& handle : due_) {
        Task* task = Find(handle);
        // A routine earlier in this frame may have stopped this one, or even freed its slot for a
        // new routine, which Find tells by the generation.
        if (!task || task->context.stopped) continue;
        bool over = false;
        try {
            over = WaitIsOver(*task);
        } catch (...) {
            // A condition that throws ends its routine, as if the routine had thrown.
            if (!firstError) firstError = std::current_exception();
            MarkStopped(*task);
            DestroyStopped();
            continue;
        }
        // A condition can stop its own routine and still report the wait as over; such a routine
        // must not be resumed.
        if (!over || task->context.stopped) {
            DestroyStopped();  // the condition may have stopped routines
            continue;
        }
        std::exception_ptr error = Resume(*task, task->context.wait.resumeAt);
        if (error && !firstError) firstError = error;
    }
    if (firstError) std::rethrow_exception(firstError);
}

void Scheduler::Clear() {
    for (const RoutineHandle& handle : order_) {
        if (Task* task = Find(handle)) MarkStopped(*task);
    }
    DestroyStopped();
    // When called inside a step, the frames wait for that step to return, but the clock and the
    // frame count go back at once.
    clock_.Reset();
    frameCount_ = 0;
}

Scheduler::Task* Scheduler::Find(RoutineHandle handle) {
    return const_cast<Task*>(std::as_const(*this).Find(handle));
}

const Scheduler::Task* Scheduler::Find(RoutineHandle handle) const {
    if (handle.generation == 0 || handle.slot >= tasks_.size()) return nullptr;
    const Task& task = tasks_[handle.slot];
    // Both tests are needed: a freed slot keeps its generation until it is reused. A handle {3, 1}
    // fails on inUse once its routine is destroyed, and on the generation once slot 3 runs as
    // generation 2.
    if (!task.inUse || task.generation != handle.generation) return nullptr;
    return &task;
}

bool Scheduler::WaitIsOver(Task& task) {
    RoutineWait& wait = task.context.wait;
    switch (wait.kind) {
    case RoutineWait::Kind::None:
        return false;
    case RoutineWait::Kind::NextFrame:
        return true;
    case RoutineWait::Kind::Until:
        return clock_.Now() >= wait.dueTick;
    case RoutineWait::Kind::Poll: {
        if (clock_.Now() < wait.dueTick) return false;
        // The condition is game code: what it stops is destroyed only after it returns.
        ++stepDepth_;
        bool keepWaiting = true;
        try {
            keepWaiting = wait.keepWaiting();
        } catch (...) {
            // Left raised, the depth would make DestroyStopped do nothing and Tick throw from then
            // on.
            --stepDepth_;
            throw;
        }
        --stepDepth_;
        if (!keepWaiting) return true;
        // Counted from now, not from the missed due tick: due at 100, looked at on 107 with
        // pollTicks 50, the next look is at 157.
        wait.dueTick = clock_.Now() + wait.pollTicks;
        return false;
    }
    }
    return false;
}

std::optional<int64_t> Scheduler::NextDueTick() const {
    std::optional<int64_t> due;
    auto consider = [&due](int64_t tick) {
        if (!due || tick < *due) due = tick;
    };
    for (const RoutineHandle& handle : order_) {
        const Task* task = Find(handle);
        if (task == nullptr || task->context.stopped) continue;
        const RoutineWait& wait = task->context.wait;
        switch (wait.kind) {
            case RoutineWait::Kind::None:
                break;
            case RoutineWait::Kind::NextFrame:
                consider(clock_.Now());
                break;
            case RoutineWait::Kind::Until:
                consider(wait.dueTick);
                break;
            case RoutineWait::Kind::Poll:
                if (wait.pollTicks > 0) consider(wait.dueTick);
                break;
        }
    }
    return due;
}

std::exception_ptr Scheduler::Resume(Task& task, std::coroutine_handle<> at) {
    ++activity_;
    // Cleared before the step, since the step sets its next wait here. `at` is a copy, so clearing
    // resumeAt does not affect it.
    task.context.wait = RoutineWait{};
    ++stepDepth_;
    at.resume();  // never throws: the promise keeps what the routine threw
    --stepDepth_;

    std::exception_ptr error;
    // Asks the top frame, because `at` may be a child's frame, whose end does not end the routine.
    if (task.top.done()) {
        // Copied out now, as DestroyStopped may destroy the promise that holds it.
        error = task.top.promise().error;
        MarkStopped(task);
    }
    DestroyStopped();
    return error;
}

void Scheduler::MarkStopped(Task& task) {
    // Keeps marking idempotent: a second entry in stopped_ would destroy the frame twice and count
    // it down twice.
    if (task.context.stopped) return;
    task.context.stopped = true;
    --runningCount_;
    stopped_.push_back(task.slot);
}

void Scheduler::DestroyStopped() {
    // Inside a step, the stopped frames may be on the stack: they go when it returns. A
    // frame's destructors may stop or start routines themselves; the loop takes those too.
    if (stepDepth_ > 0 || destroying_) return;
    destroying_ = true;
    while (!stopped_.empty()) {
        const uint32_t slot = stopped_.back();
        stopped_.pop_back();
        // Stays valid even if a destructor below starts a routine and tasks_ grows, since adding
        // at the end of a deque moves no element.
        Task& task = tasks_[slot];
        const RoutineHandle handle{slot, task.generation};
        order_.erase(std::find(order_.begin(), order_.end(), handle));
        Routine::Handle top = std::exchange(task.top, {});
        top.destroy();
        task.context.wait = RoutineWait{};
        // Only released after destroy() returns, so a routine started by a frame's destructor
        // cannot be given this slot.
        task.inUse = false;
        freeSlots_.push_back(slot);
    }
    destroying_ = false;
}

}  // namespace quillor
