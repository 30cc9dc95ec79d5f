// The hunt scene's templates as the game builds them.
#include "EngineFixture.h"

#include "content/hunt/HuntTemplates.h"

#include "platform/Object.h"
#include "platform/ui/Graphic.h"

using namespace platform;

struct HuntTemplatesTest : testing_support::EngineTest {};

TEST_F(HuntTemplatesTest, the_pause_menu_buttons_are_captioned_in_capitals_as_the_menus_buttons_are) {
    GameObject* menu = nullptr;
    {
        Engine::BuildScope scope(engine);
        menu = &engine.Instantiate(content::hunt::PauseMenuTemplate(), nullptr);
    }
    // The objects keep the names the pause menu and the scripts know them by.
    const std::pair<const char*, const char*> buttons[] = {
        {"resume", "RESUME"}, {"replay", "REPLAY"}, {"main", "MAIN"}};
    for (auto [name, caption] : buttons) {
        SCOPED_TRACE(name);
        Transform* label = menu->transform().Find(std::string(name) + "/" + name + "Label");
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->gameObject().GetComponent<Text>()->text, caption);
    }
}
