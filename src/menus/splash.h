#pragma once
// The splash sequence: after 1 s the black cover fades away and the logo scales, after 3 s more the
// cover fades back in, and 2 s later the next scene loads.
#include "platform/Component.h"
#include "platform/Ref.h"

#include <string>

namespace game::menus {

class FadeInController;
class FadeOutController;

class splash : public platform::Component {
public:
    platform::Ref<FadeOutController> fadeOut;
    platform::Ref<FadeInController> fadeIn;
    /// The logo's scale animation, enabled with the fade-out.
    platform::Ref<platform::Component> scaler;
    /// The scene that follows the splash.
    std::string nextScene = "Main";

    void Start() override;

private:
    platform::Routine Run();
};

}  // namespace game::menus
