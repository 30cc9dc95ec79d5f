/*
 * Start keeps the load operation, and Update copies its progress to the bar until it is done.
 */
#include "menus/StartGame.h"

#include "platform/Engine.h"
#include "platform/ui/Graphic.h"

namespace game::menus {

void StartGame::Start() { op = engine().scenes().LoadSceneAsync("Main"); }

void StartGame::Update() {
    if (!op || op->isDone) return;
    if (auto* b = Bar.get()) b->fillAmount = op->progress;
}

}  // namespace game::menus
