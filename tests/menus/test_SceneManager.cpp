/*
 * Puts a scene manager with recognisable stand-alone materials and textures into an engine and
 * checks which sky, ground texture and ambient light it applies. Create stores the season and
 * fills in the assets, the first Step lets the manager apply them, and Release sends key strokes
 * that move through the sceneries. The results are read back from the manager, its shared
 * materials and the engine's render settings.
 */
#include "EngineFixture.h"

#include "data/GameConstants.h"
#include "menus/SceneManager.h"

#include "platform/Input.h"
#include "platform/Prefs.h"

using namespace game::data;
using namespace game::menus;
using namespace platform;
using testing_support::EngineTest;

struct SceneManagerTest : EngineTest {
    SceneManager* sm = nullptr;

    void Create(const std::string& season) {
        if (!season.empty()) engine.prefs().SetString(keys::kCurrentSeason, season);
        // The assets are assigned while the build scope is open and before any Step, so they are
        // in place when the manager first runs.
        Engine::BuildScope scope(engine);
        sm = engine.CreateObject("SceneManager").AddComponent<SceneManager>();
        sm->ground = std::make_shared<Material>();
        sm->trees = std::make_shared<Material>();
        sm->springTextures.Ground = Texture::Solid("spring_Ground", Color::White());
        sm->snowTextures.Ground = Texture::Solid("snow_Ground", Color::White());
        sm->autumnTextures.Ground = Texture::Solid("autumn_Ground", Color::White());
        sm->autumnTextures.Trees = Texture::Solid("autumn_Trees", Color::White());
        int i = 0;
        // Skies are named by their place in this list, so sky0 is spring, sky2 is snow and sky5 is
        // autumn at dusk.
        for (auto* sky : {&sm->spring, &sm->spring_dusk, &sm->snow, &sm->snow_dusk, &sm->autumn, &sm->autumn_dusk}) {
            *sky = std::make_shared<Material>();
            (*sky)->name = "sky" + std::to_string(i++);
        }
    }
    RenderSettings& render() { return engine.Service<RenderSettings>(); }
    void Release(const std::string& key) {
        // The press and the release each get a frame of their own, so the manager sees a complete
        // key stroke.
        engine.input().QueueKeyDown(key);
        Step();
        engine.input().QueueKeyUp(key);
        Step();
    }
};

TEST_F(SceneManagerTest, the_stored_season_chooses_its_scenery_and_autumn_hunts_at_dusk) {
    struct Case {
        const char* season;
        const char* scenery;
        const char* sky;
        const char* ground;
        float ambient;
    };
    for (Case k :
         {Case{"spring", "spring", "sky0", "spring_Ground", 1.0f}, Case{"snow", "snow", "sky2", "snow_Ground", 0.8f},
          Case{"autumn", "autumn_dusk", "sky5", "autumn_Ground", 0.5f}}) {
        Create(k.season);
        Step();
        EXPECT_EQ(sm->mySeason, k.scenery);
        EXPECT_EQ(render().skybox->name, k.sky);
        EXPECT_EQ(sm->ground->texture->name, k.ground);
        EXPECT_FLOAT_EQ(render().ambientIntensity, k.ambient);
        // Removed before the next season is created, so a single manager sets the scenery in each
        // round.
        engine.Destroy(&sm->gameObject());
    }
}

TEST_F(SceneManagerTest, another_stored_season_leaves_the_scene_as_authored) {
    // 0.3 matches none of the seasons' light values, so finding it afterwards means nothing was
    // applied.
    render().ambientIntensity = 0.3f;
    Create("summer");
    Step();
    EXPECT_TRUE(sm->mySeason.empty());
    EXPECT_EQ(sm->ground->texture, nullptr);
    EXPECT_FLOAT_EQ(render().ambientIntensity, 0.3f);
}

TEST_F(SceneManagerTest, keys_one_and_two_step_through_the_six_sceneries_from_zero_within_bounds) {
    Create("autumn");
    Step();
    Release("1");  // index starts at 0 whatever the season chose
    // The index cannot go below 0, but the stroke still applies scenery 0, which replaces
    // autumn_dusk with spring.
    EXPECT_EQ(sm->index, 0);
    EXPECT_EQ(sm->mySeason, "spring");
    // Seven strokes from 0 would reach 7; the index stops at 5, the last of the six sceneries. One
    // step back then gives 4, autumn by day.
    for (int i = 0; i < 7; ++i) Release("2");
    EXPECT_EQ(sm->index, 5);
    EXPECT_EQ(sm->mySeason, "autumn_dusk");
    Release("1");
    EXPECT_EQ(sm->mySeason, "autumn");
    EXPECT_EQ(sm->trees->texture->name, "autumn_Trees");  // day and dusk share textures
    EXPECT_FLOAT_EQ(render().ambientIntensity, 1.0f);
}
