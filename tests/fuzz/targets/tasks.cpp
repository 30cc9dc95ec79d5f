// The daily-task document ("Tasks"), read for the stored day.
#include "FuzzSupport.h"

#include "data/GameConstants.h"
#include "goals/DailyTasks.h"

#include "platform/Prefs.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The day is stored before the component is made, and only once, on the first input.
    static auto* tasks = [] {
        auto& engine = fuzz::SharedEngine();
        engine.prefs().SetString(game::data::keys::kDay, game::data::values::kFirstDay);
        return engine.CreateObject("DailyTasks").AddComponent<game::goals::DailyTasks>();
    }();
    fuzz::SharedEngine();
    try {
        // A standard exception is an accepted answer to a bad document; a crash is not.
        tasks->readingData(fuzz::Text(data, size));
    } catch (const std::exception&) {}
    return 0;
}
