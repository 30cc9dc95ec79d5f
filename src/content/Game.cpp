/*
 * Connects the game to the engine in three calls: one fills the scene list, one gathers the
 * settings of several modules into a single map, and one adds script commands. The progress
 * commands do their work after registration, when a script runs them, through pointers their
 * handlers keep.
 */
#include "content/Game.h"

#include "content/DemoScene.h"
#include "content/Scenes.h"
#include "content/hunt/AimDriver.h"
#include "content/hunt/AnimalPreviewScene.h"
#include "content/hunt/BulletCamera.h"
#include "content/world/GroundPreviewScene.h"
#include "content/world/HuntingGround.h"
#include "data/ProgressFile.h"
#include "platform/Automation.h"
#include "platform/Engine.h"
#include "platform/Files.h"
#include "platform/Scenes.h"
#include "promo/MoreGameData.h"
#include "services/AdsManager.h"
#include "services/StoreLinks.h"
#include "update/StartUp.h"

#include <ostream>
#include <string>
#include <vector>

namespace content {

void RegisterScenes(platform::Engine& engine) {
    auto& scenes = engine.scenes();
    scenes.Add("splash", BuildSplashScene);
    scenes.Add("Main", BuildMainScene);
    scenes.Add("Updater", BuildUpdaterScene);
    scenes.Add("Records", BuildRecordsScene);
    scenes.Add("GamePlay", BuildGamePlayScene);
    scenes.Add("Demo", BuildDemoScene);
    scenes.Add("GroundPreview", BuildGroundPreviewScene);
    scenes.Add("AnimalPreview", hunt::BuildAnimalPreviewScene);
}

std::map<std::string, std::string> DefaultSettings() {
    std::map<std::string, std::string> settings = {
        {"app.product_name", "Hunt"},
        {"app.identifier", "com.example.hunt"},
    };
    // std::map::merge takes in only keys the map still lacks, so on a duplicate the earlier entry
    // stays: app.product_name remains "Hunt" even if a module below supplies its own.
    settings.merge(game::services::AdsDefaultSettings());
    settings.merge(game::services::links::StoreLinkDefaults());
    settings.merge(game::update::UpdaterDefaultSettings());
    settings.merge(game::promo::PromoDefaultSettings());
    settings.merge(hunt::BulletCameraDefaultSettings());
    settings.merge(GroundDefaultSettings());
    return settings;
}

namespace {

/// `export progress FILE` and `import progress FILE`: the player's progress file, as the settings
/// panel's buttons write and read it, at a path of the script's choosing.
void RegisterProgressCommands(platform::Engine& engine, platform::Automation& automation) {
    for (std::string verb : {"export", "import"}) {
        // The handler runs after this function has returned, so it captures plain pointers and its
        // own copy of the verb; a reference to the loop's string would dangle. Engine and driver
        // must still exist when the command runs.
        platform::Engine* e = &engine;
        platform::Automation* a = &automation;
        automation.AddCommand(verb, [e, a, verb](const std::vector<std::string>& args) {
            // The verb is not among the arguments: `export progress out.txt` arrives as "progress"
            // and "out.txt", hence the count of two.
            if (args.size() != 2 || args[0] != "progress") {
                a->Fail(verb + ": expected '" + verb + " progress FILE'");
                return -1;
            }
            game::data::ProgressFile::Result r = verb == "export"
                                                     ? game::data::ProgressFile::Save(e->files(), e->prefs(), args[1])
                                                     : game::data::ProgressFile::Load(e->files(), args[1], e->prefs());
            if (!r.ok) {
                a->Fail(verb + " progress: " + r.error);
                return -1;
            }
            // The suffix fits both verbs: an export of 12 values prints "progress exported: 12
            // values".
            a->out() << "progress " << verb << "ed: " << r.values << " values\n";
            return 0;
        });
    }
}

}  // namespace

void RegisterAutomation(platform::Engine& engine, platform::Automation& automation) {
    hunt::RegisterAimCommand(engine, automation);
    RegisterProgressCommands(engine, automation);
}

}  // namespace content
