#pragma once
// A player rig whose weapon holder sorts out guns of chosen names as it wakes.
#include "WeaponsFixture.h"

#include "weapons/GunHanddle.h"

#include <string>
#include <vector>

namespace weapons_test {

inline const std::vector<std::string> kSix = {"M 107", "M4A1", "MK 11", "AK 47", "HK MP5", "M 16"};

struct HolderTest : WeaponsTest {
    Rig rig = MakeRig();

    void Own(const std::vector<std::string>& names) {
        for (auto& n : names)
            engine.prefs().SetString(game::data::keys::GunStatusKey(n), game::data::values::kPurchased);
    }
    /// Guns named `names` under the player, and the holder, which sorts them out as it wakes.
    game::weapons::GunHanddle& Holder(const std::vector<std::string>& names = kSix) {
        platform::Engine::BuildScope scope(engine);
        for (auto& n : names) MakeGun(rig, n);
        auto* h = rig.player->AddComponent<game::weapons::GunHanddle>();
        h->FPScamera = rig.view;
        return *h;
    }
    std::vector<std::string> Shown() const {
        std::vector<std::string> out;
        for (auto* t : rig.guns->transform().children())
            if (t->gameObject().activeSelf()) out.push_back(t->gameObject().name);
        return out;
    }
    static std::string Name(const platform::Ref<game::weapons::Gun>& g) { return g ? g->gameObject().name : "<none>"; }
};

}  // namespace weapons_test
