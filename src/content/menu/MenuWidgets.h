#pragma once
// Builders for the menu screens' widgets in the menu's looks: labels, picture buttons, cards,
// captioned values and bars. Positions follow ui::MakeRect (pivot at the anchor).
#include "content/menu/MenuArt.h"

#include "platform/Gui.h"
#include "platform/Math.h"

#include <functional>
#include <string>

namespace platform {
class Button;
class Engine;
class CanvasGroup;
class GameObject;
class Image;
class Text;
}  // namespace platform

namespace content::menu {

inline constexpr platform::Color kInk{0.96f, 0.95f, 0.9f, 1};
inline constexpr platform::Color kDim{0.75f, 0.78f, 0.72f, 1};
inline constexpr platform::Color kAccent{1, 0.8f, 0.35f, 1};

platform::Text& Label(platform::GameObject& parent, const std::string& name, const std::string& text,
                      platform::Vec2 anchor, platform::Vec2 pos, platform::Vec2 size, int fontSize,
                      platform::TextAnchor align = platform::TextAnchor::MiddleCenter, platform::Color color = kInk,
                      bool bold = false);
/// Where a widget sits on its parent: the anchor, the position from it (pivot at the anchor), the size.
struct Place {
    platform::Vec2 anchor;
    platform::Vec2 pos;
    platform::Vec2 size;
};
platform::Text& Label(platform::GameObject& parent, const std::string& name, const std::string& text,
                      const Place& place, int fontSize, platform::TextAnchor align = platform::TextAnchor::MiddleCenter,
                      platform::Color color = kInk, bool bold = false);
/// How a face button looks: its drawn face and its label's font size.
struct Face {
    Look look;
    int fontSize = 32;
};

/// A button with a drawn face and a bold label named "<name>Label"; `onClick` runs on a tap.
platform::Button& FaceButton(MenuArt& art, platform::GameObject& parent, const std::string& name,
                             const std::string& label, Place place, Face face, std::function<void()> onClick);
platform::Image& Picture(platform::GameObject& parent, const std::string& name, const platform::SpritePtr& sprite,
                         platform::Vec2 anchor, platform::Vec2 pos, platform::Vec2 size);
platform::Image& Picture(platform::GameObject& parent, const std::string& name, const platform::SpritePtr& sprite,
                         const Place& place);
/// A rounded card, drawn at its size.
platform::GameObject& Card(MenuArt& art, platform::GameObject& parent, const std::string& name, platform::Vec2 anchor,
                           platform::Vec2 pos, platform::Vec2 size, platform::Color fill = {0.06f, 0.1f, 0.08f, 0.82f});
platform::GameObject& Card(MenuArt& art, platform::GameObject& parent, const std::string& name, const Place& place,
                           platform::Color fill = {0.06f, 0.1f, 0.08f, 0.82f});
/// A menu panel: stretched over the screen below the header, hidden.
/// The menu screens' camera ("Main Camera", tagged MainCamera) over their dark green.
void MenuCamera(platform::Engine& engine);
/// The full-screen backdrop picture under a menu screen's canvas `root`; it takes no touches.
void Backdrop(const MenuArt& art, platform::GameObject& root);

platform::CanvasGroup& MenuPanel(platform::GameObject& parent, const std::string& name);
/// A title at the top of a panel.
platform::Text& PanelTitle(platform::GameObject& panel, const std::string& name, const std::string& text);
/// A small caption above a value label; returns the value label.
platform::Text& CaptionedValue(platform::GameObject& parent, const std::string& name, const std::string& caption,
                               platform::Vec2 pos, platform::Vec2 size);
/// A horizontal bar: a dark track and a coloured fill image (returned) whose fill amount shows a value.
platform::Image& Bar(platform::GameObject& parent, const std::string& name, platform::Vec2 anchor, platform::Vec2 pos,
                     platform::Vec2 size, platform::Color fill);
platform::Image& Bar(platform::GameObject& parent, const std::string& name, const Place& place, platform::Color fill);

}  // namespace content::menu
