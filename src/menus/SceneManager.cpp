/*
 * Turns a scenery number from 0 to 5 into textures, sky and ambient light. Start picks the number
 * from the stored season, Update from the debug keys, and both go through changeSeason, which
 * writes to the shared materials and the render settings.
 */
#include "menus/SceneManager.h"

#include "data/GameConstants.h"

#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/Prefs.h"

#include <algorithm>
#include <stdexcept>

namespace game::menus {

using namespace game::data;

using namespace platform;

void SceneManager::Start() {
    // Must be filled before changeSeason, which takes the scenery's name from it. A stored season
    // that matches none of the three leaves the scene as it is.
    season = {"spring", "spring_dusk", "snow", "snow_dusk", "autumn", "autumn_dusk"};
    std::string chosen = engine().prefs().GetString(keys::kCurrentSeason);
    if (chosen == values::kSpring) changeSeason(0);
    else if (chosen == values::kSnow) changeSeason(2);
    else if (chosen == values::kAutumn) changeSeason(5);
}

void SceneManager::Update() {
    auto& input = engine().input();
    if (input.GetKeyUp("1")) {
        // Held within 0 to 5, so at either end the key shows the same scenery again.
        index = std::max(0, index - 1);
        changeSeason(index);
    }
    if (input.GetKeyUp("2")) {
        index = std::min(5, index + 1);
        changeSeason(index);
    }
}

void SceneManager::changeSeason(int i) {
    // Guards the three six-entry tables indexed below.
    if (i < 0 || i > 5) throw std::out_of_range("no scenery " + std::to_string(i));
    mySeason = season[static_cast<size_t>(i)];
    // Day and dusk sceneries of a season share its textures.
    const SeasonTextures& tex = i < 2 ? springTextures : i < 4 ? snowTextures : autumnTextures;
    auto put = [](const MaterialPtr& m, const TexturePtr& t) {
        if (m) m->texture = t;
    };
    put(ground, tex.Ground);
    put(trees, tex.Trees);
    put(ground_rocks, tex.ground_rocks);
    put(side_rocks, tex.side_rocks);
    put(water_rocks, tex.water_rocks);
    put(flowers, tex.flowers);
    // In the same order as `season` and kAmbient. Number 3, for example, gives "snow_dusk": the
    // snow textures, the snow_dusk sky and ambient 0.5.
    const std::array<MaterialPtr, 6> skies{spring, spring_dusk, snow, snow_dusk, autumn, autumn_dusk};
    static constexpr std::array<float, 6> kAmbient{1.0f, 0.5f, 0.8f, 0.5f, 1.0f, 0.5f};
    auto& render = engine().Service<RenderSettings>();
    currentSkybox = skies[static_cast<size_t>(i)];
    render.skybox = currentSkybox;
    render.ambientIntensity = kAmbient[static_cast<size_t>(i)];
    // Called last, so the handler finds the new sky and light already set.
    if (onSceneryChanged) onSceneryChanged(mySeason);
}

}  // namespace game::menus
