// The gun kinds' table: what the store, the rig and the saved ownership keys rely on.
#include "data/GameConstants.h"
#include "data/GunKind.h"

#include <gtest/gtest.h>

#include <set>

using namespace game::data;

TEST(GunKind, every_kind_has_its_own_name_a_known_price_and_a_usable_rig) {
    std::set<std::string> names, statusKeys;
    for (const GunKind& kind : GunKinds()) {
        SCOPED_TRACE(kind.name);
        EXPECT_TRUE(names.insert(kind.name).second) << "two kinds share a name";
        EXPECT_TRUE(statusKeys.insert(keys::GunStatusKey(kind.name)).second);
        EXPECT_TRUE(kind.priceType == "cash" || kind.priceType == "gold");
        EXPECT_GT(kind.price, 0);
        EXPECT_GT(kind.rig.damage, 0);
        EXPECT_GT(kind.rig.clipSize, 0);
        EXPECT_GT(kind.rig.fireRate, 0);
        EXPECT_GE(kind.rig.zoomSteps, 1);
        EXPECT_GT(kind.rig.boltLength, 0);
        EXPECT_GT(kind.rig.reloadLength, 0);
        // Bullets as fast as a gun's, zeroed within the scope's reach: the levels' shots stay on.
        EXPECT_GE(kind.rig.muzzleSpeed, 300);
        EXPECT_LE(kind.rig.muzzleSpeed, 1200);
        EXPECT_GT(kind.rig.zeroRange, 0);
        EXPECT_LE(kind.rig.zeroRange, 200);
        // A bolt rifle works its bolt after a cooldown; an assault gun chambers itself.
        EXPECT_EQ(kind.rig.cooldown > 0, kind.rifle);
        EXPECT_GE(kind.card.reloadSpeed, 0);
        EXPECT_LE(kind.card.reloadSpeed, 1);
        EXPECT_GE(kind.card.damage, 0);
        EXPECT_LE(kind.card.damage, 1);
    }
}

TEST(GunKind, the_series_come_in_order_and_each_holds_its_first_gun) {
    const auto& kinds = GunKinds();
    auto firstAssault = std::find_if(kinds.begin(), kinds.end(), [](const GunKind& k) { return !k.rifle; });
    EXPECT_TRUE(std::all_of(firstAssault, kinds.end(), [](const GunKind& k) { return !k.rifle; }))
        << "the store and the holder list the sniper series first";
    for (const char* name : {values::kFirstGun, "M 107", "AK 47"}) {
        const GunKind* kind = FindGunKind(name);
        ASSERT_TRUE(kind) << name;
        EXPECT_EQ(kind->name, name);
    }
    EXPECT_FALSE(FindGunKind("Old Musket"));
    EXPECT_FALSE(FindGunKind(""));
}
