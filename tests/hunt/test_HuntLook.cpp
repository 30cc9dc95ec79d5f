// The hunt's pause menu and the look it sets.
#include "HuntedWeaponsFixture.h"

#include "content/hunt/HuntTemplates.h"
#include "hunt/PauseMenu.h"
#include "player/MouseLooking.h"

#include "platform/ui/Selectable.h"

using namespace game::data;
using namespace game::player;
using namespace game::hunt;
using namespace platform;
using weapons_test::HuntedWeaponsTest;

TEST_F(HuntedWeaponsTest, the_pause_menus_slider_sets_the_look_sensitivity) {
    Hunt("rifle");
    Rig rig = MakeRig();
    auto* look = rig.player->transform().Find("Look")->gameObject().AddComponent<MouseLooking>();
    Step(1);
    // With exactly one look component in the scene, the sensitivity read below must be the one the
    // slider reached.
    ASSERT_EQ(engine.FindObjectsOfType<MouseLooking>().size(), 1u);
    GameObject& menu = engine.Instantiate(content::hunt::PauseMenuTemplate(), nullptr);
    auto* pause = menu.GetComponent<PauseMenu>();
    // Nothing has been stored yet, so the slider opens at the default of 0.4.
    EXPECT_FLOAT_EQ(pause->SensitivitySlider->value(), 0.4f);
    pause->SensitivitySlider->SetValue(1.5f);
    // No frame is stepped after SetValue: moving the slider changes the live look and the stored
    // pref at once, so both survive a menu closed straight afterwards.
    EXPECT_FLOAT_EQ(look->sensitivityX, 1.5f);
    EXPECT_FLOAT_EQ(engine.prefs().GetFloat(keys::kSens), 1.5f);
}
