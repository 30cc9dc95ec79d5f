#include "content/Game.h"

#include "content/DemoScene.h"
#include "content/Scenes.h"
#include "platform/Automation.h"
#include "platform/Engine.h"
#include "platform/Scenes.h"

namespace content {

void RegisterScenes(platform::Engine& engine) {
    auto& scenes = engine.scenes();
    scenes.Add("splash", BuildSplashScene);
    scenes.Add("Main", BuildMainScene);
    scenes.Add("Updater", BuildUpdaterScene);
    scenes.Add("Records", BuildRecordsScene);
    scenes.Add("GamePlay", BuildGamePlayScene);
    scenes.Add("Demo", BuildDemoScene);
}

std::map<std::string, std::string> DefaultSettings() {
    return {
        {"app.product_name", "Hunt"},
        {"app.identifier", "com.example.hunt"},
    };
}

void RegisterAutomation(platform::Engine&, platform::Automation&) {}

}  // namespace content
