// The hunt targets ("RifleLevels", "ShotgunLevels"), as the hunt controller reads them.
#include "FuzzSupport.h"

#include "data/GameConstants.h"
#include "hunt/GamePlayController.h"

#include "platform/Prefs.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The series and level are stored once, before the controller is made, so the first document
    // is read for rifle level 3.
    static auto* hunt = [] {
        auto& engine = fuzz::SharedEngine();
        engine.prefs().SetString(game::data::keys::kCurrentSeries, game::data::values::kRifle);
        engine.prefs().SetInt(game::data::keys::kCurrentRifleLevel, 3);
        return engine.CreateObject("GamePlayController").AddComponent<game::hunt::GamePlayController>();
    }();
    fuzz::SharedEngine();
    try {
        // A document that does not read may throw a standard exception; anything else still ends
        // the run.
        hunt->readingDataRifle(fuzz::Text(data, size));
    } catch (const std::exception&) {}
    return 0;
}
