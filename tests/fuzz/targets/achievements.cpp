// The achievement document ("Achievements").
#include "FuzzSupport.h"

#include "goals/GameAchievement.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static auto* goals =
        fuzz::SharedEngine().CreateObject("GameAchievement").AddComponent<game::goals::GameAchievement>();
    // The component is made on the first input only; this call empties the log and resets the
    // clock for every input.
    fuzz::SharedEngine();
    try {
        goals->readingData(fuzz::Text(data, size));
    } catch (const std::exception&) {}
    return 0;
}
