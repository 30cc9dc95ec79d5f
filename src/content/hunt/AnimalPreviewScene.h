#pragma once
// "AnimalPreview": one animal close up on the hunting ground, for looking at the models.
// Settings: preview.kind (a kind's name, default "Deer"), preview.pose ("Walk", "Run", "Idle",
// "Graze", "Attack" or "dead"; default "Walk"), preview.yaw (degrees round the animal from its
// right side, default 30), preview.pitch (degrees looking down, default 10) and preview.scenery.
// The living animal plays its clip on the spot; the dead one is the body a kill leaves, falling.
namespace platform {
class Engine;
}

namespace content::hunt {

void BuildAnimalPreviewScene(platform::Engine& engine);

}  // namespace content::hunt
