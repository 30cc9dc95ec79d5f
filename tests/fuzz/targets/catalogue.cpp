// The more-games catalogue, then the choice of the game to promote from what it listed.
#include "FuzzSupport.h"

#include "promo/MoreGameData.h"

#include "platform/Settings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Made once and kept for all inputs, with the settings stored before the component exists.
    static auto* catalogue = [] {
        auto& engine = fuzz::SharedEngine();
        engine.settings().Set("app.identifier", "com.maker.self");
        engine.settings().Set("app.product_name", "Hunt");
        engine.settings().Set("promo.catalogue_url", "http://127.0.0.1:9/");
        return engine.CreateObject("MoreGameData").AddComponent<game::promo::MoreGameData>();
    }();
    fuzz::SharedEngine();
    // Choosing a game runs only on an accepted catalogue. Nothing is caught here, so an exception
    // leaving any of these calls ends the run.
    if (catalogue->ReadCatalogue(fuzz::Text(data, size))) {
        catalogue->SetGameIndex();
        catalogue->LoadingData();
        catalogue->IsReady();
    }
    return 0;
}
