/*
 * Runs a frame callback until it returns false, then a finish callback for the exit status, by a
 * blocking loop natively or by browser callbacks under Emscripten.
 */
#include "platform/MainLoop.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include <cstdio>
#include <memory>
#endif

namespace platform {

#ifdef __EMSCRIPTEN__

namespace {

struct LoopState {
    std::function<bool()> frame;
    std::function<int()> finish;
};

void OneFrame(void* arg) {
    auto* state = static_cast<LoopState*>(arg);
    if (state->frame()) return;
    // Cancelled before the state is deleted, since a further callback would read freed memory.
    emscripten_cancel_main_loop();
    int status = state->finish();
    std::fflush(stdout);
    delete state;
    EM_ASM(
        {
            if (Module.onGameExit) Module.onGameExit($0);
        },
        status);
}

}  // namespace

int RunMainLoop(std::function<bool()> frame, std::function<int()> finish) {
    auto* state = new LoopState{std::move(frame), std::move(finish)};
    // 0 frames per second: the browser's animation frames pace the loop (its swap interval is 1).
    emscripten_set_main_loop_arg(&OneFrame, state, 0, false);
    // Reached before the first frame has run, so this 0 says nothing about the outcome; OneFrame
    // reports the real status.
    return 0;
}

#else

int RunMainLoop(std::function<bool()> frame, std::function<int()> finish) {
    while (frame()) {}
    return finish();
}

#endif

}  // namespace platform
