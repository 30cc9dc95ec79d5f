#pragma once
// The full promotion screen: one game chosen from the catalogue with its title, icon, picture and
// rating, a download button and an exit button. It fills itself each time it is enabled.
#include "promo/MoreGameData.h"

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Routine.h"

#include <optional>

namespace platform {
class Button;
class Image;
class Text;
}  // namespace platform

namespace game::promo {

class MoreGames_Loading : public platform::Component {
public:
    std::optional<MoreGameData::Data> myData;
    platform::Ref<platform::Text> account;
    platform::Ref<platform::Text> title;
    platform::Ref<platform::Image> icon;
    platform::Ref<platform::Image> splash;
    platform::Ref<platform::Image> stars;
    platform::Ref<platform::Button> download;
    platform::Ref<platform::Button> ExitButton;

    void OnEnable() override;
    void OnDownloadButtonClick();
    void OnExitButton();

private:
    platform::Routine Show();
};

}  // namespace game::promo
