// The player-level table ("PlayerLevels"), read by its own reader and by the main menu.
#include "FuzzSupport.h"

#include "data/GameConstants.h"
#include "data/PlayerLevels.h"
#include "menus/GameController.h"

#include "platform/Prefs.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static auto* levels = [] {
        auto& engine = fuzz::SharedEngine();
        engine.prefs().SetInt(game::data::keys::kCurrLvl, 2);
        return engine.CreateObject("PlayerLevels").AddComponent<game::data::PlayerLevels>();
    }();
    static auto* menu = [] {
        auto* c = fuzz::SharedEngine().CreateObject("GameController").AddComponent<game::menus::GameController>();
        c->xpNeed = {100, 200, 300, 400};
        c->playerLevel = {1, 2, 3};
        return c;
    }();
    fuzz::SharedEngine();
    std::string text = fuzz::Text(data, size);
    try {
        levels->readingData(text);
    } catch (const std::exception&) {}
    menu->readingXmlData(text);  // logs and returns false on a bad document
    return 0;
}
