/*
 * Shows one named tutorial step at a time and keeps the finished mark in the preferences. Start
 * hides a finished tutorial or opens "step_1"; OpenStep and setTutorial both switch panels through
 * ShowOnly.
 */
#include "hunt/TutorialGame.h"

#include "data/GameConstants.h"

#include "platform/Engine.h"
#include "platform/Prefs.h"

namespace game::hunt {

using namespace game::data;

using namespace platform;

void TutorialGame::Start() {
    auto& prefs = engine().prefs();
    if (!prefs.HasKey(keys::kTutorial)) prefs.SetString(keys::kTutorial, values::kNotDone);
    if (prefs.GetString(keys::kTutorial) == values::kDone) {
        gameObject().SetActive(false);
        return;
    }
    OpenStep("step_1");
}

void TutorialGame::ShowOnly(const std::string& name) {
    // A name that matches no step hides them all.
    for (auto& step : Steps)
        if (auto* s = step.get()) s->SetActive(s->name == name);
}

void TutorialGame::OpenStep(const std::string& name) {
    if (name == "End") engine().prefs().SetString(keys::kTutorial, values::kDone);
    ShowOnly(name);
}

void TutorialGame::setTutorial(const std::string& step, const std::string& obj) {
    ShowOnly(step);
    GameObject* target = nullptr;
    // If several steps share the name, the last one in the list adopts the objects.
    for (auto& s : Steps)
        if (auto* p = s.get(); p && p->name == step) target = p;
    if (!target) return;
    for (auto& o : Objects)
        if (auto* p = o.get(); p && p->name == obj) p->transform().SetParent(&target->transform(), false);
}

}  // namespace game::hunt
