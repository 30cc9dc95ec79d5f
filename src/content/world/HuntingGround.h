#pragma once
// The landscape of the hunt: a terrain of hills with a lake, trees, rocks, flowers and the player's
// raised stand, all made from a seed when the scene loads (nothing binary is shipped). It also keeps
// the six sceneries (Sceneries.h): the scene's six materials, each season's textures, six skies, and
// applies one by name.
//
// Objects under the root "HuntingGround": "Terrain", "Water", "Stand" (with "StartPoint0".."3"),
// "SpawnCentre", "Trees", "Rocks", "Flowers" and "Sun". Scenery that stops a bullet is tagged "scene"
// on layer 0; the water, flowers, stand and markers are on the layers bullets ignore (WorldLayers.h).
#include "content/world/GroundLayout.h"
#include "content/world/GroundTextures.h"
#include "content/world/Terrain.h"
#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/Ref.h"
#include "platform/Render.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {
class Engine;
class GameObject;
class Light;
class NavMesh;
class Transform;
}  // namespace platform

namespace content {

/// The setting `render.world_scale`: the share of the screen's pixels, each way, the landscape is
/// drawn at before it is scaled up to the screen (0.25 to 1; the HUD is always drawn sharp), or
/// "auto" (the default): about 1280 x 720 of them at most, whatever the screen.
std::map<std::string, std::string> GroundDefaultSettings();

class HuntingGround : public platform::Component {
public:
    /// Makes the landscape under a new root object and dresses it in the "spring" scenery.
    static HuntingGround& Build(platform::Engine& engine, const GroundLayout& layout = {});

    // --- the landscape
    const GroundLayout& layout() const { return layout_; }
    const Terrain& terrain() const { return *terrain_; }
    float HeightAt(float x, float z) const { return terrain_->HeightAt(x, z); }
    float waterLevel() const { return terrain_->waterLevel(); }
    /// The ground under the middle of the deck.
    platform::Vec3 standPosition() const { return standPosition_; }
    /// World height of the deck's top, where the player's feet go.
    float deckHeight() const { return standPosition_.y + layout_.standHeight; }
    /// The player's possible start points on the deck: the player's feet go on the point's position
    /// and it looks along the point's rotation (yaw only).
    std::vector<platform::Transform*> startPoints() const;
    /// A walkable ground point beside the stand, where the hunt's controller stands and spawns
    /// animals around.
    platform::Vec3 spawnCentre() const { return spawnCentre_; }

    struct Feature {
        enum class Kind { Tree, SideRock, GroundRock, WaterRock, Flowers };
        Kind kind;
        platform::Vec3 position;  ///< where it stands (its base)
        float radius;             ///< footprint on the ground
        float top;                ///< world height of its highest point
        platform::Ref<platform::GameObject> object;
    };
    const std::vector<Feature>& features() const { return features_; }

    /// The ground animals walk on, in world space, three indices a triangle: the terrain within the
    /// walk radius of the stand, less the lake and the footprints of trees, rocks and the stand.
    /// Obstacles are holes rather than solids so no walkable island forms on or inside one.
    void WalkableGeometry(std::vector<platform::Vec3>& vertices, std::vector<std::uint32_t>& indices) const;
    /// Builds the navigation mesh from the walkable ground and hands it to the engine's navigation.
    /// On failure logs the cause and returns false; the scene goes on without a mesh.
    bool BuildNavMesh();
    /// The mesh built last; null before or when it failed.
    const std::shared_ptr<platform::NavMesh>& navMesh() const { return navMesh_; }

    // --- sceneries
    /// Puts the scenery's season textures on the six materials and sets the sky, the ambient
    /// intensity, the sun and the fog. An unknown name changes nothing and returns false.
    bool ApplyScenery(const std::string& name);
    /// The scenery shown last.
    const std::string& scenery() const { return scenery_; }
    /// One of the six shared scene materials ("ground", "trees", "ground_rocks", "side_rocks",
    /// "water_rocks", "flowers"); null for another name.
    platform::MaterialPtr material(std::string_view slot) const;
    /// A season texture by name ("spring_Ground", "snow_Trees", "autumn_flowers"...), drawn with the
    /// rest of its season on first use; null for another name.
    std::shared_ptr<platform::Texture> texture(const std::string& name);
    /// The sky material of a scenery, named as the scenery; null for another name.
    platform::MaterialPtr sky(std::string_view name) const;
    platform::MaterialPtr waterMaterial() const { return water_; }

private:
    void MakeMaterials();
    void MakeTerrain(platform::GameObject& root);
    void MakeWater(platform::GameObject& root);
    void MakeStand(platform::GameObject& root);
    void MakeTrees(platform::GameObject& root);
    void MakeRocks(platform::GameObject& root);
    void MakeFlowers(platform::GameObject& root);
    void MakeSun(platform::GameObject& root);
    void DrawSeason(Season season);
    bool Crowded(platform::Vec2 at, float clearance) const;

    struct Footprint {
        platform::Vec2 centre;
        float radius;
    };

    GroundLayout layout_;
    std::unique_ptr<Terrain> terrain_;
    platform::Vec3 standPosition_{0, 0, 0};
    platform::Vec3 spawnCentre_{0, 0, 0};
    std::vector<platform::Ref<platform::GameObject>> startPoints_;
    std::vector<Feature> features_;
    std::vector<Footprint> footprints_;
    std::map<std::string, platform::MaterialPtr, std::less<>> materials_;
    std::map<std::string, platform::MaterialPtr, std::less<>> skies_;
    std::map<std::string, std::shared_ptr<platform::Texture>, std::less<>> textures_;
    platform::MaterialPtr water_;
    platform::MaterialPtr stand_;
    platform::Ref<platform::Light> sun_;
    std::shared_ptr<platform::NavMesh> navMesh_;
    std::string scenery_;
};

}  // namespace content
