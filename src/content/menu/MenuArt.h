#pragma once
// The pictures of the main menu, all drawn at start-up: season pictures, weather icons, gun
// pictures, currency icons, button looks and backdrops. Nothing is loaded from files.
#include "platform/Math.h"
#include "platform/Texture.h"

#include <map>
#include <string>
#include <tuple>

namespace content::menu {

/// The button colours of the menus.
enum class Look { Green, Blue, Orange, Grey, Red, Dark, TabNormal, TabPressed };

class MenuArt {
public:
    MenuArt();

    platform::SpritePtr spring, snow, autumn;  ///< season pictures, 16:9
    platform::SpritePtr sunny, cloudy;         ///< weather icons
    platform::SpritePtr cash, gold, star, score, lock, clock;
    platform::SpritePtr backdrop;  ///< the menu's background

    /// The picture of a gun of the store (its sprite carries the gun's name); a plain rifle for an
    /// unknown name.
    platform::SpritePtr Gun(const std::string& name);
    /// A button face of `look` drawn at exactly `size` pixels, so its corners stay round.
    platform::SpritePtr Button(Look look, platform::Vec2 size);
    /// A card behind a group of widgets, drawn at `size`.
    platform::SpritePtr Card(platform::Vec2 size, platform::Color fill);

private:
    std::map<std::string, platform::SpritePtr> guns_;
    std::map<std::tuple<int, int, int>, platform::SpritePtr> buttons_;
    std::map<std::tuple<int, int, float, float, float, float>, platform::SpritePtr> cards_;
};

/// The colour a look is drawn in.
platform::Color LookColor(Look look);

// Pictures, visible for testing.
platform::SpritePtr DrawSeason(const std::string& season);
platform::SpritePtr DrawWeather(bool sunny);
platform::SpritePtr DrawGun(const std::string& name);

}  // namespace content::menu
