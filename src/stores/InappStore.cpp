/*
 * Switches between pack pages by comparing each page's object name with the one asked for,
 * starting with "CashPacks"; a name that matches no page hides them all.
 */
#include "stores/InappStore.h"

#include "menus/GameController.h"
#include "sound/Effects.h"

#include "platform/Engine.h"
#include "platform/Resources.h"
#include "platform/ui/Canvas.h"

namespace game::stores {

using namespace game::sound;

using namespace platform;

void InappStore::Awake() {
    HandleMessage("showPack", [this](const Value& name) { showPack(AsString(name)); });
}

void InappStore::Start() {
    GC = engine().FindObjectOfType<GameController>();
    // The pack document is loaded for a catalogue to come; nothing reads it yet.
    (void)engine().resources().LoadText("CustomData/Inapp");
    showPack("CashPacks");
}

void InappStore::showPack(const std::string& name) {
    for (const Ref<GameObject>& ref : packs) {
        GameObject* page = ref.get();
        if (!page) continue;
        // A page with a CanvasGroup is switched through the group, one without it as a whole
        // object. ShownPack tests pages by the same split, so the two must be changed together.
        if (auto* group = page->GetComponent<CanvasGroup>()) group->Show(page->name == name);
        else page->SetActive(page->name == name);
    }
}

GameObject* InappStore::ShownPack() const {
    for (const Ref<GameObject>& ref : packs) {
        GameObject* page = ref.get();
        if (!page) continue;
        auto* group = page->GetComponent<CanvasGroup>();
        if (group ? group->alpha == 1.0f : page->activeSelf()) return page;
    }
    return nullptr;
}

void InappStore::sounds() { PlayEffect(engine(), clicksound); }

}  // namespace game::stores
