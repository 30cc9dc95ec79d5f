#pragma once
// What the main scene's panel builders share while they build: the art, the clips, the canvas, the
// main menu controller and the menu buttons' handler, the corner buttons every panel has, and the
// helpers of tabbed pages.
#include "content/menu/MenuArt.h"
#include "content/menu/MenuWidgets.h"

#include "platform/Audio.h"
#include "platform/Math.h"

#include <functional>
#include <memory>
#include <string>

namespace platform {
class Button;
class Engine;
class GameObject;
}  // namespace platform
namespace game::menus {
class ButtonClickActions;
class GameController;
}  // namespace game::menus

namespace content::menu {

class TabFaces;

// Panel layouts are from the panel's centre on the 1280 x 720 reference screen unless they say.
inline constexpr platform::Vec2 kCentre{0.5f, 0.5f};
// The corner buttons every panel shares: BACK (or EXIT) bottom left, the next step bottom right.
inline const Place kBackButton{{0, 0}, {24, 24}, {180, 70}};
inline const Place kPlayButton{{1, 0}, {-24, 24}, {260, 84}};

struct Clips {
    platform::AudioClipPtr click, popup, collect;
};

struct MenuBuild {
    platform::Engine& engine;
    std::shared_ptr<MenuArt> art;
    Clips clips;
    platform::GameObject* root = nullptr;
    game::menus::GameController* gc = nullptr;
    game::menus::ButtonClickActions* buttons = nullptr;

    MenuArt& Art() { return *art; }

    /// A plain menu button named after its identifier.
    platform::Button& MenuButton(platform::GameObject& parent, const std::string& id, const std::string& label,
                                 Place place, Face face);
    platform::Button& BackButton(platform::GameObject& panel);
};

/// Gives `tab` its normal and pressed faces in `faces`; `shown` tells whether its page is the one shown.
void AddTab(MenuArt& art, TabFaces& faces, platform::Button& tab, std::function<bool()> shown);
/// Whether `o` is a canvas group shown (alpha exactly 1).
bool GroupShown(platform::GameObject* o);
std::string Upper(std::string s);

}  // namespace content::menu
