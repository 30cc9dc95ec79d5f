#pragma once
// The season panel's marks: the button of the season selected carries its frame and "SELECTED" tag.
#include "platform/Component.h"
#include "platform/Ref.h"

#include <string>
#include <utility>
#include <vector>

namespace platform {
class GameObject;
}
namespace game::menus {
class LevelSelection;
}  // namespace game::menus

namespace content::menu {

class SeasonMarks : public platform::Component {
public:
    platform::Ref<game::menus::LevelSelection> seasons;
    /// Each season's name and its mark, a child of its button.
    std::vector<std::pair<std::string, platform::GameObject*>> marks;

    void LateUpdate() override;
};

}  // namespace content::menu
