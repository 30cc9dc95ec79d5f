/*
 * Draws the hunt's wind on the HUD each LateUpdate. The wind comes from the HuntBook found in
 * Start, or a default HuntWind without one; its bearing is turned relative to the view and then
 * into one of the arrow sprites.
 */
#include "hunt/WindIndicator.h"

#include "wildlife/HuntBook.h"

#include "platform/Engine.h"
#include "platform/Render.h"
#include "platform/ui/Graphic.h"

#include <cmath>

namespace game::hunt {

using namespace platform;

namespace {

/// Below this the air counts as still: no arrow.
constexpr float kStill = 0.05f;

}  // namespace

float WindIndicator::ArrowDegrees(float towardDegrees, Vec3 viewForward) {
    float viewBearing = std::atan2(viewForward.x, viewForward.z) * kRad2Deg;
    // Looking along +x (bearing 90) with air moving toward 0 gives -90; fmod keeps the sign, so
    // the next line makes it 270.
    float d = std::fmod(towardDegrees - viewBearing, 360.0f);
    return d < 0 ? d + 360 : d;
}

std::string WindIndicator::SpeedLabel(float speed) {
    return std::to_string(static_cast<int>(std::lround(std::max(0.0f, speed)))) + " m/s";
}

int WindIndicator::ArrowIndex(float degrees, int count) {
    if (count <= 0) return 0;
    int i = static_cast<int>(std::lround(degrees / (360.0f / float(count))));
    // With 8 arrows, 350 degrees rounds to index 8, which wraps to 0; adding count covers negative
    // angles.
    return ((i % count) + count) % count;
}

void WindIndicator::Start() { book_ = engine().FindObjectOfType<HuntBook>(); }

void WindIndicator::LateUpdate() {
    game::data::HuntWind wind = book_ ? book_->wind() : game::data::HuntWind{};
    if (auto* t = speedTxt.get()) {
        std::string label = SpeedLabel(wind.speed);
        if (t->text != label) t->text = std::move(label);
    }
    Image* a = arrow.get();
    if (!a) return;
    if (!view) view = Camera::main(engine());  // once: a search of the scene allocates
    Camera* cam = view.get();
    bool shown = wind.speed >= kStill && cam && !arrows.empty();
    a->SetEnabled(shown);
    if (!shown) return;
    float degrees = ArrowDegrees(wind.towardDegrees, cam->transform().forward());
    a->sprite = arrows[static_cast<size_t>(ArrowIndex(degrees, static_cast<int>(arrows.size())))];
}

}  // namespace game::hunt
