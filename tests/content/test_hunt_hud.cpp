// The hunt's head-up display as the hunt scene builds it: what the fade and the overlays cover.
#include "EngineFixture.h"

#include "content/Game.h"
#include "data/GameConstants.h"
#include "hunt/GamePlayController.h"

#include "platform/Prefs.h"
#include "platform/Scenes.h"
#include "platform/Settings.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"

#include <string>
#include <utility>

using namespace platform;
namespace keys = game::data::keys;
namespace values = game::data::values;

// Holds the preferences a hunt starts from: the rifle series at level 3, with the MK 11 owned and
// chosen. They are written before any scene is loaded, so a test can still add its own before it
// calls LoadImmediately.
struct HuntHudTest : testing_support::EngineTest {
    HuntHudTest() {
        // The flag is static and outlives the engine of a single test, so it is cleared here and
        // again in the destructor; a hunt that ended in one test can't leak into the next.
        game::hunt::GamePlayController::isOver = false;
        content::RegisterScenes(engine);
        engine.settings().SetDefaults(content::DefaultSettings());
        engine.settings().Set("ads.mediation", "none");
        auto& p = engine.prefs();
        p.SetInt(keys::kPheliDafa, 2);
        p.SetString(keys::kCurrentSeries, values::kRifle);
        p.SetInt(keys::kCurrentRifleLevel, 3);
        p.SetString(keys::GunStatusKey("MK 11"), values::kPurchased);
        p.SetString(keys::kCurrentRifle, "MK 11");
    }
    ~HuntHudTest() override { game::hunt::GamePlayController::isOver = false; }
};

TEST_F(HuntHudTest, the_fade_covers_every_part_of_the_hud_that_shows_while_the_hunt_runs) {
    ASSERT_TRUE(engine.scenes().LoadImmediately("GamePlay"));
    Step(2);
    GameObject* canvas = engine.Find("Canvas");
    ASSERT_NE(canvas, nullptr);
    // A canvas draws its children in order: what comes after the fade is drawn over it, so it may only
    // be what the closing hunt shows on purpose, hidden until then.
    bool afterFade = false;
    // Children ahead of the fade are skipped unchecked, since it is drawn over them. From "blacky"
    // on, each child has to be switched off itself.
    for (Transform* child : canvas->transform().children()) {
        GameObject& o = child->gameObject();
        if (o.name == "blacky") {
            afterFade = true;
            continue;
        }
        if (afterFade) {
            EXPECT_FALSE(o.activeSelf()) << o.name << " shows over the fade";
        }
    }
    // Without this check a canvas that has no "blacky" would pass, because the loop would then
    // have tested nothing.
    EXPECT_TRUE(afterFade);
}

TEST_F(HuntHudTest, every_control_is_a_menu_button_with_its_icon_and_keeps_the_caption_scripts_tap) {
    engine.prefs().SetString(keys::GunStatusKey("M 107"), values::kPurchased);  // two guns: a switch to show
    ASSERT_TRUE(engine.scenes().LoadImmediately("GamePlay"));
    Step(2);
    const std::pair<const char*, const char*> controls[] = {{"Fire", "FIRE"},     {"Scope", "SCOPE"},
                                                            {"Reload", "RELOAD"}, {"SwitchGun", "SWITCH"},
                                                            {"HoldBreath", ""},   {"Pause", ""}};
    for (auto [name, caption] : controls) {
        SCOPED_TRACE(name);
        // The search takes in inactive objects, so a control that is hidden at this moment is
        // still checked.
        GameObject* control = engine.FindIncludingInactive(name);
        ASSERT_NE(control, nullptr);
        auto* face = control->GetComponent<Image>();
        ASSERT_NE(face, nullptr);
        EXPECT_NE(face->sprite, nullptr) << "a drawn face";
        // The parts are found by name under the control: "Fire" must have the children "FireIcon"
        // and "FireLabel".
        Transform* icon = control->transform().Find(std::string(name) + "Icon");
        ASSERT_NE(icon, nullptr);
        EXPECT_NE(icon->gameObject().GetComponent<Image>()->sprite, nullptr);
        // An empty caption means that no label is looked for, so HoldBreath and Pause are checked
        // for their face and icon only.
        if (*caption) {
            Transform* label = control->transform().Find(std::string(name) + "Label");
            ASSERT_NE(label, nullptr);
            EXPECT_EQ(label->gameObject().GetComponent<Text>()->text, caption);
        }
    }
}
