#include "content/Scenes.h"

#include "platform/Engine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiFactory.h"

namespace content {

// Stand-in until the real scene lands.
void BuildMainScene(platform::Engine& engine) {
    auto& canvas = platform::ui::MakeCanvas(engine, "Canvas");
    platform::ui::MakeText(canvas.gameObject(), "titleTxt", "Main", {0.5f, 0.5f}, {0, 0}, {600, 100}, 48);
}

}  // namespace content
