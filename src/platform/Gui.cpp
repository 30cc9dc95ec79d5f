/*
 * Records textures and labels in call order, each with the tint current at the call, for later
 * drawing.
 */
#include "platform/Gui.h"

namespace platform {

void Gui::DrawTexture(Rect r, std::shared_ptr<Texture> texture) {
    commands_.push_back({Command::Kind::Texture, r, std::move(texture), {}, {}, color});
}

void Gui::Label(Rect r, const std::string& text, const GuiStyle& style) {
    commands_.push_back({Command::Kind::Label, r, nullptr, text, style, color});
}

}  // namespace platform
