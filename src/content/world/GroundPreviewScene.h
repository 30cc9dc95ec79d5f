#pragma once
// "GroundPreview": the hunting ground seen from the stand, for looking at the sceneries.
// Settings: preview.scenery (default "spring"), preview.start (start point index, default 0),
// preview.yaw and preview.pitch (degrees added to the start point's view, default 0 and 8 down).
// Keys 1 and 2 step to the previous and next scenery.
namespace platform {
class Engine;
}

namespace content {

void BuildGroundPreviewScene(platform::Engine& engine);

}  // namespace content
