#pragma once
// What the game adds to the engine: its scenes in build order, its settings and its automation commands.
#include <map>
#include <string>

namespace platform {
class Automation;
class Engine;
}  // namespace platform

namespace content {

/// Appends every scene of the game to the engine's build list.
void RegisterScenes(platform::Engine& engine);
/// The built-in settings (server and store addresses, advertising key, product name, identifier).
std::map<std::string, std::string> DefaultSettings();
/// Automation commands that know the game (aiming at animals).
void RegisterAutomation(platform::Engine& engine, platform::Automation& driver);

}  // namespace content
