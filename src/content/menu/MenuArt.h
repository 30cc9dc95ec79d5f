#pragma once
// The pictures of the main menu: season pictures, weather icons, gun pictures, currency icons, button
// looks and backdrops. Nothing is loaded from files: each is painted the first time it is drawn (most
// are on panels not open yet), or by MenuArtWarmUp in the frames after the first.
#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Texture.h"

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace content::menu {

/// The button colours of the menus.
enum class Look { Green, Blue, Orange, Grey, Red, Dark, TabNormal, TabPressed };

class MenuArt {
public:
    MenuArt();

    platform::SpritePtr spring, snow, autumn;  ///< season pictures, 16:9
    platform::SpritePtr sunny, cloudy;         ///< weather icons
    platform::SpritePtr cash, gold, star, score, lock, clock;
    platform::SpritePtr knob;      ///< a slider's handle
    platform::SpritePtr backdrop;  ///< the menu's background

    /// The picture of a gun of the store (its sprite carries the gun's name); a plain rifle for an
    /// unknown name.
    platform::SpritePtr Gun(const std::string& name);
    /// A button face of `look` drawn at exactly `size` pixels, so its corners stay round.
    platform::SpritePtr Button(Look look, platform::Vec2 size);
    /// A card behind a group of widgets, drawn at `size`.
    platform::SpritePtr Card(platform::Vec2 size, platform::Color fill);

    /// Paints the next picture not painted yet; false when every one is.
    bool PaintNext();

private:
    /// A picture of `size` pixels that `draw` paints when it is first needed.
    platform::SpritePtr Later(const std::string& name, glm::ivec2 size, std::function<platform::SpritePtr()> draw);

    std::vector<std::weak_ptr<platform::Texture>> later_;
    std::size_t nextLater_ = 0;
    std::map<std::string, platform::SpritePtr> guns_;
    std::map<std::tuple<int, int, int>, platform::SpritePtr> buttons_;
    std::map<std::tuple<int, int, float, float, float, float>, platform::SpritePtr> cards_;
};

/// Paints the menu's pictures not drawn yet, one a frame from the second frame on, so that opening a
/// panel finds them ready.
class MenuArtWarmUp : public platform::Component {
public:
    std::shared_ptr<MenuArt> art;
    void Update() override;

private:
    bool firstFrame_ = true;
};

/// The colour a look is drawn in.
platform::Color LookColor(Look look);

// Pictures, visible for testing.
platform::SpritePtr DrawSeason(const std::string& season);
platform::SpritePtr DrawWeather(bool sunny);
platform::SpritePtr DrawGun(const std::string& name);
/// The game's icon at `size` pixels square, a deer in a scope's sight over a dusk sky. `maskable`: the
/// sky fills every corner and the sight keeps inside the middle 80 %, which a launcher's mask keeps.
std::shared_ptr<platform::Texture> DrawAppIcon(int size, bool maskable);

}  // namespace content::menu
