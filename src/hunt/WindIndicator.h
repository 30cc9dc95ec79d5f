#pragma once
// The HUD's wind: an arrow pointing where the air moves as seen from the view (straight up: away
// from the hunter, along the view), and its speed ("4 m/s"). Still air shows no arrow.
#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Ref.h"
#include "platform/Texture.h"

#include <string>
#include <vector>

namespace platform {
class Camera;
class Image;
class Text;
}  // namespace platform

namespace game::wildlife {
class HuntBook;
}  // namespace game::wildlife

namespace game::hunt {

using namespace game::wildlife;

class WindIndicator : public platform::Component {
public:
    platform::Ref<platform::Image> arrow;
    platform::Ref<platform::Text> speedTxt;
    /// The arrow in evenly spaced directions: the first points up, the next ones turn clockwise.
    std::vector<platform::SpritePtr> arrows;
    /// The view the arrow is relative to; when not set, the main camera found at the first frame.
    platform::Ref<platform::Camera> view;

    /// Clockwise degrees from straight up (0..360) of an arrow for air moving toward the bearing
    /// `towardDegrees`, seen along `viewForward`.
    static float ArrowDegrees(float towardDegrees, platform::Vec3 viewForward);
    /// "4 m/s": the speed to the nearest whole metre a second.
    static std::string SpeedLabel(float speed);
    /// Which of `count` arrows is nearest to `degrees`.
    static int ArrowIndex(float degrees, int count);

    void Start() override;
    void LateUpdate() override;

private:
    platform::Ref<HuntBook> book_;
};

}  // namespace game::hunt
