#pragma once
// A small scene for the engine's own tests and scripts: two panels, a button, a countdown routine.
namespace platform {
class Engine;
}

namespace content {

void BuildDemoScene(platform::Engine& engine);

}  // namespace content
