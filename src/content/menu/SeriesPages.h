#pragma once
// The series panel's two pages: it shows the page of the series the play-modes panel drew last,
// however that series was chosen (a tab, the gun store's PLAY, a stored series).
#include "platform/Component.h"
#include "platform/Ref.h"

namespace platform {
class CanvasGroup;
}
namespace game::menus {
class PlayModes;
}  // namespace game::menus

namespace content::menu {

class SeriesPages : public platform::Component {
public:
    platform::Ref<game::menus::PlayModes> modes;
    platform::CanvasGroup* sniper = nullptr;   ///< own child page
    platform::CanvasGroup* assault = nullptr;  ///< own child page

    void LateUpdate() override;
};

}  // namespace content::menu
