#pragma once
// One game in the main menu's more-games widget: its icon, and a tap opens its store page.
#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Texture.h"

#include <string>

namespace platform {
class Image;
}

namespace game::promo {

class MoreGamesList : public platform::Component {
public:
    /// The item record the widget fills.
    struct Data {
        std::string name;
        platform::SpritePtr sprite;
        std::string path;
    };

    platform::Ref<platform::Image> icon;
    Data myData;
    bool hasData = false;

    /// Puts the record's picture on the item.
    void SetDetail();
    void OnButtonClick();
};

}  // namespace game::promo
