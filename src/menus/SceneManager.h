#pragma once
// Dresses the hunt scene in the stored season: the season's textures on the scene's six materials,
// its sky and its ambient light. Number keys 1 and 2 step through the six sceneries (debugging).
#include "platform/Component.h"
#include "platform/Render.h"
#include "platform/Texture.h"

#include <array>
#include <functional>
#include <memory>
#include <string>

namespace game::menus {

class SceneManager : public platform::Component {
public:
    using TexturePtr = std::shared_ptr<platform::Texture>;
    /// One season's textures, one per scene material.
    struct SeasonTextures {
        TexturePtr Ground, Trees, ground_rocks, side_rocks, water_rocks, flowers;
    };

    /// The six sceneries, in order: spring, spring_dusk, snow, snow_dusk, autumn, autumn_dusk.
    std::array<std::string, 6> season;
    /// The scenery chosen by the debug keys, from 0.
    int index = 0;
    /// The scenery shown.
    std::string mySeason;
    platform::MaterialPtr ground, trees, ground_rocks, side_rocks, water_rocks, flowers;
    SeasonTextures springTextures, snowTextures, autumnTextures;
    platform::MaterialPtr spring, spring_dusk, snow, snow_dusk, autumn, autumn_dusk;
    platform::MaterialPtr currentSkybox;
    /// Called with the scenery's name after it is shown, for the scene's own touches (sun, fog, water).
    std::function<void(const std::string&)> onSceneryChanged;

    void Start() override;
    void Update() override;
    /// Shows scenery season[i]: textures, sky and ambient intensity.
    void changeSeason(int i);
};

}  // namespace game::menus
