#pragma once
// Scene builders, one file each. The build list (content/Game.cpp):
//   0 "splash", 1 "Main", 2 "Updater" (continues to build index 1), 3 "Records", 4 "GamePlay", 5 "Demo".
namespace platform {
class Engine;
}

namespace content {

void BuildSplashScene(platform::Engine& engine);
void BuildMainScene(platform::Engine& engine);
void BuildUpdaterScene(platform::Engine& engine);
void BuildRecordsScene(platform::Engine& engine);
void BuildGamePlayScene(platform::Engine& engine);

}  // namespace content
