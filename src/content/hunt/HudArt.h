#pragma once
// The hunt's head-up pictures in the menus' style: the controls' icons, the radar's face and the
// more-time ring, painted by the menu painter when first drawn, and the helpers that dress a control
// or a card with the menus' faces.
#include "content/menu/MenuArt.h"

#include "platform/Math.h"
#include "platform/Texture.h"

#include <memory>

namespace platform {
class GameObject;
class Slider;
}  // namespace platform

namespace content::hunt {

/// The icons of the hunt's controls.
enum class HudIcon { Scope, Reload, Fire, Switch, Breath, Pause };

class HudArt {
public:
    HudArt();

    /// The menus' faces and cards, shared with the pause menu.
    std::shared_ptr<menu::MenuArt> menu;

    platform::SpritePtr Icon(HudIcon icon) const;
    /// A rounded dark square with range rings and the view's wedge pointing up.
    platform::SpritePtr radar;
    /// A full ring, shown in part by a radial fill.
    platform::SpritePtr ring;

private:
    platform::SpritePtr icons_[6];
};

/// Dresses a control of the hunt (a button or a hold control, with its label "<name>Label" if any)
/// as a menu button of `look` with `icon`: the icon above a small caption when the control is tall
/// enough, beside it when it is flat, alone when the caption is empty. Icon and caption scale with
/// the control.
void DressControl(HudArt& art, platform::GameObject& control, menu::Look look, HudIcon icon);

/// A slider drawn as the menus' are: a dark track, the accent fill and the menus' knob.
void DressSlider(HudArt& art, platform::Slider& slider);

// Pictures, visible for testing.
std::shared_ptr<platform::Texture> DrawHudIcon(HudIcon icon);
std::shared_ptr<platform::Texture> DrawRadarFace();
std::shared_ptr<platform::Texture> DrawRing();

}  // namespace content::hunt
