// The season catalogue ("GameData"), as the season and level panels read it.
#include "FuzzSupport.h"

#include "data/GameDataReader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static auto* reader = fuzz::SharedEngine().CreateObject("GameData").AddComponent<game::data::GameDataReader>();
    fuzz::SharedEngine();
    try {
        reader->ReadingSeason(fuzz::Text(data, size));
    } catch (const std::exception&) {
        // A document that does not read ends the reader's pass; its caller logs why.
    }
    return 0;
}
