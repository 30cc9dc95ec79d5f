/*
 * Runs a timed coroutine from Start: each step waits, then enables an effect if its reference is
 * set, and the last loads the next scene in any case.
 */
#include "menus/splash.h"

#include "menus/FadeInController.h"
#include "menus/FadeOutController.h"

#include "platform/Engine.h"
#include "platform/Scenes.h"

namespace game::menus {

using namespace platform;

void splash::Start() { StartRoutine(Run()); }

Routine splash::Run() {
    co_await WaitSeconds(1);
    if (auto* f = fadeOut.get()) f->SetEnabled(true);
    if (auto* s = scaler.get()) s->SetEnabled(true);
    co_await WaitSeconds(3);
    if (auto* f = fadeIn.get()) f->SetEnabled(true);
    co_await WaitSeconds(2);
    engine().scenes().LoadScene(nextScene);
}

}  // namespace game::menus
