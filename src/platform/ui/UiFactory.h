#pragma once
// Helpers for scene builders: make the common UI objects in one call.
#include "platform/Gui.h"
#include "platform/Math.h"
#include "platform/Texture.h"

#include <string>

namespace platform {

class Button;
class Canvas;
class CanvasGroup;
class Engine;
class GameObject;
class Image;
class RectTransform;
class Slider;
class Text;
class Toggle;

namespace ui {

/// A root canvas covering the screen (reference 1280 x 720, scaled by height).
Canvas& MakeCanvas(Engine& engine, const std::string& name, int sortingOrder = 0);
/// A child with a rect transform placed at `anchor` (0..1 of the parent) with `pos` and `size`.
GameObject& MakeRect(GameObject& parent, const std::string& name, Vec2 anchor, Vec2 pos, Vec2 size);
/// A child stretched over its parent, with a canvas group (a menu panel).
CanvasGroup& MakePanel(GameObject& parent, const std::string& name, Color background = Color::Clear());
Image& MakeImage(GameObject& parent, const std::string& name, Vec2 anchor, Vec2 pos, Vec2 size,
                 Color color = Color::White(), SpritePtr sprite = nullptr);
Text& MakeText(GameObject& parent, const std::string& name, const std::string& text, Vec2 anchor, Vec2 pos, Vec2 size,
               int fontSize = 28, TextAnchor align = TextAnchor::MiddleCenter, Color color = Color::White());
/// A button with a background image and a centred label child named "<name>Label".
Button& MakeButton(GameObject& parent, const std::string& name, const std::string& label, Vec2 anchor, Vec2 pos,
                   Vec2 size, Color background = {0.2f, 0.45f, 0.25f, 1}, int fontSize = 28);
/// A slider over its own image (the track, and its touch area), with a fill "<name>Fill" and a knob
/// "<name>Handle" that show its value.
Slider& MakeSlider(GameObject& parent, const std::string& name, Vec2 anchor, Vec2 pos, Vec2 size, float min, float max,
                   float value);
Toggle& MakeToggle(GameObject& parent, const std::string& name, const std::string& label, Vec2 anchor, Vec2 pos,
                   Vec2 size, bool on);
RectTransform& RectOf(GameObject& o);

}  // namespace ui
}  // namespace platform
