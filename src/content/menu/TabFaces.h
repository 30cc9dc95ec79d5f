#pragma once
// Tabs over pages: the tab of the page shown wears its pressed face, the others their normal face,
// however the page was chosen.
#include "platform/Component.h"
#include "platform/Texture.h"

#include <functional>
#include <vector>

namespace platform {
class Image;
}

namespace content::menu {

class TabFaces : public platform::Component {
public:
    struct Tab {
        platform::Image* face = nullptr;  ///< the tab's own picture, a child of the panel
        platform::SpritePtr normal, pressed;
        std::function<bool()> shown;  ///< whether the tab's page is the one shown
    };
    std::vector<Tab> tabs;

    void LateUpdate() override;
};

}  // namespace content::menu
