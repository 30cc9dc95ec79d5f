// The weapon holder: which guns of the series the player owns, which one is equipped, switching.
#include "weapons/HolderFixture.h"

using namespace game::data;
using namespace game::weapons;
using namespace platform;
using weapons_test::HolderTest;
using weapons_test::kSix;

// Builds a holder over guns hung under a player rig, then checks which gun is in hand and which
// are shown. Where the stored choice matters, ownership, series and gun names are set before
// Holder() is called, because the gun is picked from them as the holder comes up. The table-driven
// test runs its cases through one engine and tears the guns and holder down after each. The other
// tests build a single holder and drive it by position or through its controls.
struct HolderCase {
    const char* name;
    const char* series;
    std::vector<std::string> owned;
    const char* currentRifle;
    const char* currentShotgun;
    const char* equipped;
    std::vector<std::string> switches;  ///< equipped after each SwitchGun()
};

TEST_F(HolderTest, the_stored_gun_of_the_series_is_equipped_and_switching_cycles_the_owned_ones) {
    const HolderCase cases[] = {
        {"three rifles, the third stored: the first switch picks the next, position 0",
         "rifle",
         {"M 107", "M4A1", "MK 11"},
         "MK 11",
         "none",
         "MK 11",
         {"M 107", "M4A1", "MK 11", "M 107"}},
        {"three rifles, the first stored: the first switch picks position 1",
         "rifle",
         {"M 107", "M4A1", "MK 11"},
         "M 107",
         "none",
         "M 107",
         {"M4A1", "MK 11", "M 107"}},
        {"an owned assault gun stays out of a rifle hunt",
         "rifle",
         {"MK 11", "AK 47"},
         "MK 11",
         "AK 47",
         "MK 11",
         {"MK 11", "MK 11"}},
        {"assault series: the stored gun at position 1 switches to position 0 at the first press",
         "shotgun",
         {"AK 47", "M 16", "MK 11"},
         "MK 11",
         "M 16",
         "M 16",
         {"AK 47", "M 16", "AK 47"}},
        {"a stored gun that is not owned leaves the hands empty",
         "rifle",
         {"M 107"},
         "MK 11",
         "none",
         "<none>",
         {"M 107"}},
        {"an unknown series equips nothing and never switches",
         "none",
         {"M 107", "AK 47"},
         "M 107",
         "AK 47",
         "<none>",
         {"<none>"}},
    };
    for (const auto& tc : cases) {
        SCOPED_TRACE(tc.name);
        // The cases share one engine, so what the last one stored is wiped first. Wiping any later
        // would erase the keys this case's holder has to read.
        engine.prefs().DeleteAll();
        Own(tc.owned);
        engine.prefs().SetString(keys::kCurrentSeries, tc.series);
        engine.prefs().SetString(keys::kCurrentRifle, tc.currentRifle);
        engine.prefs().SetString(keys::kCurrentShotgun, tc.currentShotgun);
        GunHanddle& h = Holder();
        EXPECT_EQ(Name(h.CurrentGun), tc.equipped);
        std::vector<std::string> expectShown;
        // An empty hand must show no gun at all, so the expected list stays empty instead of
        // holding the placeholder name.
        if (h.CurrentGun) expectShown.push_back(tc.equipped);
        EXPECT_EQ(Shown(), expectShown);
        for (const auto& next : tc.switches) {
            h.SwitchGun();
            EXPECT_EQ(Name(h.CurrentGun), next);
            EXPECT_EQ(Shown(), next == "<none>" ? std::vector<std::string>{} : std::vector<std::string>{next});
        }
        // The rig outlives a case. Guns left under it would still be there when the next case
        // builds its own, so they go together with the holder, and a frame runs before the next
        // pass.
        for (auto* t : rig.guns->transform().children()) engine.Destroy(&t->gameObject());
        engine.Destroy(&h);
        Step(1);
    }
}

TEST_F(HolderTest, every_gun_gets_the_view_camera_and_its_field_of_view) {
    rig.view->fieldOfView = 40;
    GunHanddle& h = Holder();
    // ASSERT ends the test on a wrong count, before the loop uses the same index into kSix.
    ASSERT_EQ(h.Guns.size(), 6u) << "found under the player, in hierarchy order";
    for (size_t i = 0; i < h.Guns.size(); ++i) {
        EXPECT_EQ(h.Guns[i]->gameObject().name, kSix[i]);
        EXPECT_EQ(h.Guns[i]->NormalCamera.get(), rig.view);
        EXPECT_FLOAT_EQ(h.Guns[i]->fovTemp, 40);
    }
}

TEST_F(HolderTest, selecting_by_a_position_out_of_range_puts_every_gun_away_and_keeps_the_current_one) {
    Own(kSix);
    engine.prefs().SetString(keys::kCurrentSeries, "rifle");
    engine.prefs().SetString(keys::kCurrentRifle, "M 107");
    GunHanddle& h = Holder();
    Step(1);
    // Six guns take positions 0 to 5, so 7 matches none. CurrentGun still names the M 107 while
    // nothing is shown, so a set CurrentGun does not prove that a gun is in hand.
    h.SwitchGun(7);
    EXPECT_EQ(Name(h.CurrentGun), "M 107");
    EXPECT_TRUE(Shown().empty());
    for (auto& g : h.Guns) EXPECT_FALSE(g->Active);
    // The position counts through all the guns in the holder, not through the owned ones of the
    // stored series.
    h.SwitchGun(4);
    EXPECT_EQ(Name(h.CurrentGun), "HK MP5");
    EXPECT_EQ(Shown(), std::vector<std::string>{"HK MP5"});
    EXPECT_TRUE(h.CurrentGun->Active);
    rig.view->SetEnabled(false);
    h.SwitchGun(0);
    EXPECT_EQ(Name(h.CurrentGun), "HK MP5") << "nothing happens while the view camera is off";
}

TEST_F(HolderTest, with_nothing_equipped_the_controls_do_nothing) {
    engine.prefs().SetString(keys::kCurrentSeries, "rifle");
    engine.prefs().SetString(keys::kCurrentRifle, "none");
    GunHanddle& h = Holder();
    StepSeconds(0.5);
    h.Shoot();
    h.Zoom();
    h.ZoomToggle();
    h.ZoomAdjust(1);
    h.Reload();
    h.OffsetAdjust({1, 1});
    h.HoldBreath(0);
    // A frame runs before the checks, so a shot or zoom that only takes effect on the next update
    // would be caught too.
    Step(1);
    EXPECT_EQ(Bullets(), 0);
    for (auto& g : h.Guns) EXPECT_FALSE(g->Zooming);
}

TEST_F(HolderTest, the_holder_forwards_to_the_equipped_gun) {
    Own({"MK 11"});
    engine.prefs().SetString(keys::kCurrentSeries, "rifle");
    engine.prefs().SetString(keys::kCurrentRifle, "MK 11");
    GunHanddle& h = Holder();
    StepSeconds(0.5);
    // This dereference relies on the stored rifle being owned and in the stored series; otherwise
    // CurrentGun would be empty here.
    Gun& gun = *h.CurrentGun;
    h.OffsetAdjust({2, -1});
    EXPECT_EQ(gun.Offset, (Vec2{2, -1}));
    h.Zoom();
    EXPECT_TRUE(gun.Zooming);
    h.ZoomAdjust(1);
    EXPECT_EQ(gun.IndexZoom, 1);
    h.HoldBreath(0);
    EXPECT_FLOAT_EQ(rig.fps->breathTarget(), 0);
    h.Shoot();
    EXPECT_EQ(Bullets(), 1);
    StepSeconds(2);
    h.Reload();
    // No step runs after Reload(), so the state read is the request itself and not a later stage
    // of the reload.
    EXPECT_EQ(gun.state(), Gun::kReloadRequested);
}

TEST_F(HolderTest, each_gun_joins_its_kinds_series_in_any_order_and_a_gun_of_no_kind_is_left_out) {
    // The musket is owned as well, so its absence from both series comes from its unknown name and
    // not from a lack of ownership.
    Own({"AK 47", "Old Musket", "M 107"});
    engine.prefs().SetString(keys::kCurrentSeries, "rifle");
    engine.prefs().SetString(keys::kCurrentRifle, "M 107");
    GunHanddle& h = Holder({"AK 47", "Old Musket", "M 107"});
    EXPECT_TRUE(engine.log().Contains("no gun kind is named \"Old Musket\"", LogLevel::Warning));
    ASSERT_EQ(h.Sniper.size(), 1u);
    ASSERT_EQ(h.Assault.size(), 1u);
    EXPECT_EQ(Name(h.Sniper[0]), "M 107");
    EXPECT_EQ(Name(h.Assault[0]), "AK 47");
    EXPECT_EQ(Name(h.CurrentGun), "M 107");
    EXPECT_EQ(Shown(), std::vector<std::string>{"M 107"});
}
