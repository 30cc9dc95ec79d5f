/*
 * Links nested routines and their waits to the one RoutineRunner they share. Awaiting a routine
 * gives it the caller's runner and stores the caller as its continuation; the runner's leaf moves
 * down to the child and back up when the child ends. The wait awaiters make the suspended routine
 * the leaf and write what it waits for into the runner.
 */
#include "platform/Routine.h"

namespace platform {

std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(
    std::coroutine_handle<promise_type> h) noexcept {
    auto& p = h.promise();
    // unhandled_exception runs before the final suspend, so a child that threw finds failed set
    // here and its caller is not resumed.
    if (p.continuation && p.runner && !p.runner->failed) {
        p.runner->leaf = p.continuation;
        return p.continuation;
    }
    return std::noop_coroutine();
}

void Routine::promise_type::unhandled_exception() {
    if (!runner) return;
    runner->failed = true;
    try {
        throw;
    } catch (const std::exception& e) {
        runner->error = e.what();
    } catch (...) {
        runner->error = "unknown exception";
    }
}

std::coroutine_handle<> Routine::await_suspend(Handle caller) noexcept {
    auto& child = handle_.promise();
    child.runner = caller.promise().runner;
    child.continuation = caller;
    if (child.runner) child.runner->leaf = handle_;
    return handle_;
}

namespace {
RoutineRunner* RunnerOf(Routine::Handle h) { return h.promise().runner; }

// Sets the wait in place: a fresh RoutineWait would build and move a std::function each time.
void Suspend(RoutineRunner& r, RoutineWait::Kind kind, double until) {
    r.wait.kind = kind;
    r.wait.until = until;
    // Drops the condition of an earlier WaitUntil together with whatever it captured.
    if (r.wait.condition) r.wait.condition = nullptr;
}
}  // namespace

void WaitFrame::await_suspend(Routine::Handle h) const noexcept {
    if (auto r = RunnerOf(h)) {
        r->leaf = h;
        Suspend(*r, RoutineWait::Kind::Frame, 0);
    }
}

void WaitSeconds::await_suspend(Routine::Handle h) const noexcept {
    if (auto r = RunnerOf(h)) {
        r->leaf = h;
        // The deadline is absolute: with scaledNow at 10, a wait of 1.5 seconds runs until 11.5.
        Suspend(*r, RoutineWait::Kind::ScaledUntil, r->scaledNow + seconds);
    }
}

void WaitRealSeconds::await_suspend(Routine::Handle h) const noexcept {
    if (auto r = RunnerOf(h)) {
        r->leaf = h;
        Suspend(*r, RoutineWait::Kind::RealUntil, r->realNow + seconds);
    }
}

void WaitUntil::await_suspend(Routine::Handle h) noexcept {
    if (auto r = RunnerOf(h)) {
        r->leaf = h;
        r->wait = {RoutineWait::Kind::Condition, 0, std::move(condition)};
    }
}

}  // namespace platform
