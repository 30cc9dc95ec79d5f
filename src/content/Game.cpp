/*
 * Supplies the game's scenes, default settings and automation commands to the engine. The runner
 * applies the settings first, then registers the commands, and adds the scenes last, just before
 * it loads one.
 */
#include "content/Game.h"

#include "content/DemoScene.h"
#include "content/Scenes.h"
#include "content/hunt/AimDriver.h"
#include "content/hunt/BulletCamera.h"
#include "content/world/GroundPreviewScene.h"
#include "content/world/HuntingGround.h"
#include "data/StartUp.h"
#include "platform/Automation.h"
#include "platform/Engine.h"
#include "platform/Scenes.h"
#include "promo/MoreGameData.h"
#include "services/AdsManager.h"
#include "services/StoreLinks.h"

namespace content {

void RegisterScenes(platform::Engine& engine) {
    auto& scenes = engine.scenes();
    // Order matters for the first entry: the runner starts at index 0 when no --scene is given.
    scenes.Add("splash", BuildSplashScene);
    scenes.Add("Main", BuildMainScene);
    scenes.Add("Updater", BuildUpdaterScene);
    scenes.Add("Records", BuildRecordsScene);
    scenes.Add("GamePlay", BuildGamePlayScene);
    scenes.Add("Demo", BuildDemoScene);
    scenes.Add("GroundPreview", BuildGroundPreviewScene);
}

std::map<std::string, std::string> DefaultSettings() {
    std::map<std::string, std::string> settings = {
        {"app.product_name", "Hunt"},
        {"app.identifier", "com.example.hunt"},
    };
    // merge moves in only keys that are not there yet, so on a duplicate the earlier source wins,
    // and the two app entries above cannot be replaced by a later set.
    settings.merge(game::AdsDefaultSettings());
    settings.merge(game::links::StoreLinkDefaults());
    settings.merge(game::UpdaterDefaultSettings());
    settings.merge(game::PromoDefaultSettings());
    settings.merge(hunt::BulletCameraDefaultSettings());
    settings.merge(GroundDefaultSettings());
    return settings;
}

void RegisterAutomation(platform::Engine& engine, platform::Automation& automation) {
    hunt::RegisterAimCommand(engine, automation);
}

}  // namespace content
