#pragma once
// The settings panel's About page: the game's version and licence, and the credits of the libraries
// and fonts it ships with their licences. An overlay over the settings, hidden until opened.
#include "platform/Component.h"
#include "platform/Ref.h"

namespace platform {
class CanvasGroup;
}

namespace game::menus {

class AboutPanel : public platform::Component {
public:
    platform::Ref<platform::CanvasGroup> page;

    void Start() override { Close(); }
    void Open();
    void Close();
    bool shown() const;
};

}  // namespace game::menus
