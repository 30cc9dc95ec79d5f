// The settings panel's bullet camera and control options: each widget stores its preference at once,
// and the menu shows what is stored when it opens again; the gyroscope row follows the device.
#include "EngineFixture.h"

#include "content/Game.h"
#include "data/GameConstants.h"
#include "menus/ControlSettings.h"

#include "platform/Input.h"
#include "platform/Prefs.h"
#include "platform/Scenes.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Selectable.h"

using namespace game::data;
using namespace game::menus;
using namespace platform;

struct ControlSettingsTest : testing_support::EngineTest {
    // Points into the menu opened last. Every OpenMenu replaces it, so a widget pointer taken from
    // an earlier menu must not be used after reopening.
    ControlSettings* cs = nullptr;

    ControlSettingsTest() {
        engine.prefs().SetInt(keys::kPheliDafa, 2);  // a returning player: the menu stays
        content::RegisterScenes(engine);
    }
    // Returns nothing because the ASSERT macros leave the function with a plain return. A failure
    // here ends this function but not the test that called it.
    void OpenMenu() {
        ASSERT_TRUE(engine.scenes().LoadImmediately("Main"));
        Step(2);
        cs = engine.FindObjectOfType<ControlSettings>();
        ASSERT_NE(cs, nullptr);
    }
    // Finds the toggle of one choice by the value it stores. It returns null for a value not among
    // the choices, and the tests use the result unchecked, so they must pass a listed value.
    Toggle* ShotsToggle(const std::string& value) {
        for (auto& c : cs->shots)
            if (c.value == value) return c.toggle.get();
        return nullptr;
    }
};

TEST_F(ControlSettingsTest, a_fresh_player_sees_the_defaults_and_nothing_is_stored_by_looking) {
    OpenMenu();
    EXPECT_TRUE(cs->bulletCamera->isOn());
    EXPECT_TRUE(ShotsToggle(values::kShotsFinishing)->isOn());
    EXPECT_FALSE(ShotsToggle(values::kShotsHead)->isOn());
    EXPECT_FALSE(cs->leftHanded->isOn());
    EXPECT_FLOAT_EQ(cs->controlSize->value(), 1);
    EXPECT_FLOAT_EQ(cs->controlOpacity->value(), 1);
    EXPECT_FLOAT_EQ(cs->sensitivity->value(), values::kDefaultSens);
    EXPECT_FLOAT_EQ(cs->scopedSensitivity->value(), values::kDefaultSens);
    EXPECT_FALSE(cs->fireOnRelease->isOn());
    EXPECT_FALSE(cs->gyro->isOn());
    // HasKey tells an absent key from one that holds its default. A widget that reported a change
    // while being set up for display would leave its key behind and fail here.
    for (const char* key : {keys::kBulletCamera, keys::kBulletCameraShots, keys::kLeftHanded, keys::kControlSize,
                            keys::kControlOpacity, keys::kScopeSens, keys::kFireOnRelease, keys::kGyro})
        EXPECT_FALSE(engine.prefs().HasKey(key)) << key;
}

TEST_F(ControlSettingsTest, every_option_is_stored_when_changed_and_shown_again_when_the_menu_reopens) {
    // Done before opening, so the gyroscope row can be switched on like the others.
    engine.input().SetGyroAvailable(true);
    OpenMenu();
    cs->bulletCamera->SetIsOn(false);
    // Picks a choice other than the default, so both halves show: the new value is stored and the
    // toggle chosen before goes off.
    ShotsToggle(values::kShotsLong)->SetIsOn(true);
    cs->leftHanded->SetIsOn(true);
    cs->controlSize->SetValue(1.1f);
    cs->controlOpacity->SetValue(0.5f);
    cs->sensitivity->SetValue(1.2f);
    cs->scopedSensitivity->SetValue(0.2f);
    cs->fireOnRelease->SetIsOn(true);
    cs->gyro->SetIsOn(true);
    auto& p = engine.prefs();
    EXPECT_EQ(p.GetString(keys::kBulletCamera), values::kFalse);
    EXPECT_EQ(p.GetString(keys::kBulletCameraShots), values::kShotsLong);
    EXPECT_FALSE(ShotsToggle(values::kShotsFinishing)->isOn()) << "one choice at a time";
    EXPECT_EQ(p.GetString(keys::kLeftHanded), values::kTrue);
    EXPECT_FLOAT_EQ(p.GetFloat(keys::kControlSize), 1.1f);
    EXPECT_FLOAT_EQ(p.GetFloat(keys::kControlOpacity), 0.5f);
    EXPECT_FLOAT_EQ(p.GetFloat(keys::kSens), 1.2f);
    EXPECT_FLOAT_EQ(p.GetFloat(keys::kScopeSens), 0.2f);
    EXPECT_EQ(p.GetString(keys::kFireOnRelease), values::kTrue);
    EXPECT_EQ(p.GetString(keys::kGyro), values::kTrue);

    // Switching the chosen toggle off stands for a second tap on it. The group must not end up
    // without a choice, and the stored value must not be emptied.
    ShotsToggle(values::kShotsLong)->SetIsOn(false);  // a tap on the chosen one keeps it chosen
    EXPECT_TRUE(ShotsToggle(values::kShotsLong)->isOn());
    EXPECT_EQ(p.GetString(keys::kBulletCameraShots), values::kShotsLong);

    // Loads the scene again and points cs at the new widgets. The values set above differ from the
    // defaults, such as 1.1 against 1 for the control size, so a menu that ignored the store would
    // fail.
    OpenMenu();  // a new menu reads the store
    EXPECT_FALSE(cs->bulletCamera->isOn());
    EXPECT_TRUE(ShotsToggle(values::kShotsLong)->isOn());
    EXPECT_FALSE(ShotsToggle(values::kShotsFinishing)->isOn());
    EXPECT_TRUE(cs->leftHanded->isOn());
    EXPECT_FLOAT_EQ(cs->controlSize->value(), 1.1f);
    EXPECT_FLOAT_EQ(cs->controlOpacity->value(), 0.5f);
    EXPECT_FLOAT_EQ(cs->sensitivity->value(), 1.2f);
    EXPECT_FLOAT_EQ(cs->scopedSensitivity->value(), 0.2f);
    EXPECT_TRUE(cs->fireOnRelease->isOn());
    EXPECT_TRUE(cs->gyro->isOn());
}

TEST_F(ControlSettingsTest, without_a_gyroscope_its_row_says_so_and_cannot_be_switched_on) {
    // Stored before opening, so the menu meets a wish for the gyroscope that the device cannot
    // fulfil.
    engine.prefs().SetString(keys::kGyro, values::kTrue);  // chosen on a phone, then played on a desktop
    OpenMenu();
    EXPECT_FALSE(cs->gyro->isOn());
    EXPECT_FALSE(cs->gyro->interactable);
    EXPECT_EQ(cs->gyroLabel->text, ControlSettings::kNoGyroText);
    // What the row shows and what is stored part here: the toggle is off, yet the preference stays
    // true. Turning the toggle off for display must therefore not write the preference.
    EXPECT_EQ(engine.prefs().GetString(keys::kGyro), values::kTrue) << "the choice is kept for the phone";
    engine.input().SetGyroAvailable(true);
    // One frame is enough for the row to follow the device. The menu is not reopened, and the
    // toggle goes back on from the stored choice without being touched.
    Step();
    EXPECT_TRUE(cs->gyro->interactable);
    EXPECT_EQ(cs->gyroLabel->text, ControlSettings::kGyroText);
    EXPECT_TRUE(cs->gyro->isOn());
}
