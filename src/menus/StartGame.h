#pragma once
// A plain progress loader: loads "Main" in the background and fills a bar with its progress.
#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Scenes.h"

#include <memory>

namespace platform {
class Image;
}

namespace game::menus {

class StartGame : public platform::Component {
public:
    platform::Ref<platform::Image> Bar;
    std::shared_ptr<platform::AsyncOperation> op;

    void Start() override;
    void Update() override;
};

}  // namespace game::menus
