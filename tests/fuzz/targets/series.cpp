// The series tables ("RifleSeries", "ShotgunSeries"), as the play-modes panel reads them.
#include "FuzzSupport.h"

#include "data/ContentDocument.h"
#include "menus/PlayModes.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string text = fuzz::Text(data, size);
    try {
        game::menus::series s;
        int count = game::menus::PlayModes::ReadSeriesTables(s, text);
        if (count != game::data::ContentDocument(text).recordCount()) __builtin_trap();
    } catch (const std::exception&) {}
    return 0;
}
