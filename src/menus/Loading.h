#pragma once
// The loading screen every move between menu and hunt goes through: it applies the first-run rule,
// waits 2 s of real time, loads the scene in the background with a progress bar and then removes itself.
#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Scenes.h"

#include <memory>
#include <string>

namespace platform {
class Image;
}

namespace game::menus {

class Loading : public platform::Component {
public:
    platform::Ref<platform::Image> bar;
    /// The scene to load.
    std::string levelNamee;
    /// The load has begun.
    bool isLoaded = false;
    std::shared_ptr<platform::AsyncOperation> a;

    /// Sets the scene to load and starts the 2 s wait before loading it.
    void levelName(const std::string& level);

    /// Answers the named message "levelName" (from the hunt, which cannot see this class).
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    platform::Routine WaitFiveSec();
    void FirstRunRule();
};

}  // namespace game::menus
