#pragma once
// The immediate-mode pass: components draw textures and labels from OnGUI; the renderer draws the
// recorded commands over everything. Rects are in screen pixels with the origin at the top-left, as
// immediate-mode GUIs have it.
#include "platform/Math.h"
#include "platform/Texture.h"

#include <memory>
#include <string>
#include <vector>

namespace platform {

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
    bool Contains(Vec2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
    Vec2 center() const { return {x + width / 2, y + height / 2}; }
    bool operator==(const Rect&) const = default;
};

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

struct GuiStyle {
    int fontSize = 14;
    TextAnchor alignment = TextAnchor::UpperLeft;
    Color textColor = Color::White();
};

class Gui {
public:
    struct Command {
        enum class Kind { Texture, Label } kind;
        Rect rect;
        std::shared_ptr<Texture> texture;
        std::string text;
        GuiStyle style;
        Color color;
    };

    /// Tint for the commands that follow.
    Color color = Color::White();
    void DrawTexture(Rect r, std::shared_ptr<Texture> texture);
    void Label(Rect r, const std::string& text, const GuiStyle& style = {});

    void BeginPass() {
        commands_.clear();
        color = Color::White();
    }
    const std::vector<Command>& commands() const { return commands_; }

private:
    std::vector<Command> commands_;
};

}  // namespace platform
