#pragma once
// Routines: C++20 coroutines run by the engine on its main loop. A routine belongs to the component
// that started it and ends, without resuming, when that component's object is destroyed or deactivated.
//
//   Routine Countdown() {
//       for (int i = 10; i > 0; --i) { label->text = std::to_string(i); co_await WaitSeconds(1); }
//   }
//   StartRoutine(Countdown());
#include "platform/Coroutine.h"

#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <utility>

namespace platform {

struct RoutineRunner;

class Routine {
public:
    struct promise_type {
        RoutineRunner* runner = nullptr;
        std::coroutine_handle<> continuation;

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            void await_suspend(std::coroutine_handle<promise_type> h) noexcept;
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    ~Routine() {
        if (handle_) handle_.destroy();
        handle_ = {};  // GCC 12 may run a co_await temporary's destructor twice: keep the second a no-op
    }

    Handle release() { return std::exchange(handle_, {}); }
    explicit operator bool() const { return static_cast<bool>(handle_); }

    // Awaiting a routine runs it as a nested step; the caller resumes when it finishes. The runner's
    // loop resumes whichever routine is next (no symmetric transfer), so the stack stays flat without
    // guaranteed tail calls, which WebAssembly engines do not all have.
    bool await_ready() const noexcept { return !handle_ || handle_.done(); }
    bool await_suspend(Handle caller) noexcept;
    void await_resume() const noexcept {}

private:
    Handle handle_;
};

/// What a suspended routine waits for.
struct RoutineWait {
    enum class Kind { Frame, ScaledUntil, RealUntil, Condition } kind = Kind::Frame;
    double until = 0;
    std::function<bool()> condition;
};

/// Book-keeping of one started routine (engine-owned).
struct RoutineRunner {
    Routine::Handle root;
    std::coroutine_handle<> leaf;
    bool resumeLeaf = false;  ///< the leaf changed to a routine that runs on in this same step
    RoutineWait wait;
    bool failed = false;
    std::string error;
    int id = 0;
    /// The clock values at the moment of suspension, for relative waits.
    double scaledNow = 0;
    double realNow = 0;
};

struct WaitFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

/// Waits `seconds` of scaled game time (frozen at time scale 0).
struct WaitSeconds {
    explicit WaitSeconds(double s) : seconds(s) {}
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

/// Waits `seconds` of real time, whatever the time scale.
struct WaitRealSeconds {
    explicit WaitRealSeconds(double s) : seconds(s) {}
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

/// Waits until `condition` is true; checked once per frame.
/// GCC 12 destroys a closure written inside a co_await expression twice, so such closures must capture
/// only `this` or plain pointers (`co_await WaitUntil([this] { return done; })`). For owning captures
/// (shared_ptr, strings) name the awaiter first: `WaitUntil w([req] { return req->done; }); co_await w;`.
struct WaitUntil {
    explicit WaitUntil(std::function<bool()> c) : condition(std::move(c)) {}
    std::function<bool()> condition;
    bool await_ready() {
        if (!condition) return true;
        if (!condition()) return false;
        condition = nullptr;
        return true;
    }
    void await_suspend(Routine::Handle h) noexcept;
    void await_resume() const noexcept {}
};

/// Identifies a started routine so it can be stopped.
struct RoutineId {
    int value = 0;
    explicit operator bool() const { return value != 0; }
};

}  // namespace platform
