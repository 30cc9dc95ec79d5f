#include "content/Scenes.h"

#include "content/hunt/HuntTemplates.h"
#include "content/menu/MenuArt.h"
#include "content/menu/MenuWidgets.h"
#include "menus/FadeInController.h"
#include "menus/splash.h"

#include "platform/App.h"
#include "platform/Engine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiFactory.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace content {

using namespace platform;

namespace {

/// Grows the logo from 80 % to full size over its duration once enabled.
class LogoScale : public Component {
public:
    // Seconds of growth; zero would jump to full size on the first update.
    float duration = 3;

    // Progress is elapsed time over duration, capped at 1 so that a long frame cannot overshoot.
    // With a duration of 3, 1.5 seconds give k = 0.5 and a scale of 0.9. At full size the
    // component switches itself off; elapsed_ is not reset, so enabling it again does not replay
    // the growth.
    void Update() override {
        elapsed_ += static_cast<float>(engine().time().deltaTime);
        float k = std::min(1.0f, elapsed_ / duration);
        float s = 0.8f + 0.2f * k;
        transform().localScale = {s, s, 1};
        if (k >= 1) SetEnabled(false);
    }

private:
    float elapsed_ = 0;
};

// Works on its own copy, so the caller's string is unchanged. The lambda takes unsigned char
// because std::toupper is undefined for negative values other than EOF.
std::string Upper(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return s;
}

}  // namespace

void BuildSplashScene(Engine& engine) {
    hunt::AddAdsFacade(engine);
    Canvas& canvas = ui::MakeCanvas(engine, "Canvas");
    GameObject& root = canvas.gameObject();
    // The menu's own title art: its forest backdrop, the title in the accent colour and the line under it.
    menu::MenuArt art;
    CanvasGroup& back = ui::MakePanel(root, "background", {0.08f, 0.12f, 0.07f, 1});
    Image& backdrop =
        ui::MakeImage(back.gameObject(), "backdrop", {0.5f, 0.5f}, {0, 0}, {1280, 720}, Color::White(), art.backdrop);
    ui::RectOf(backdrop.gameObject()).Stretch();
    backdrop.raycastTarget = false;
    GameObject& logo = ui::MakeRect(root, "logo", {0.5f, 0.5f}, {0, 40}, {900, 260});
    menu::Label(logo, "titleTxt", Upper(engine.app().productName()), {0.5f, 0.5f}, {0, 30}, {900, 160}, 140,
                TextAnchor::MiddleCenter, menu::kAccent, true);
    menu::Label(logo, "subtitleTxt", "Pick a season, pick a gun, bring home the game", {0.5f, 0.5f}, {0, -80},
                {900, 50}, 30, TextAnchor::MiddleCenter, menu::kDim);
    logo.transform().localScale = {0.8f, 0.8f, 1};
    auto* scale = logo.AddComponent<LogoScale>();
    scale->SetEnabled(false);

    // No black cover fading away first: the title art is there from the first frame, as a player
    // expects of a phone game's start; the splash's own timing (and its closing fade) stays.
    Image& closing = ui::MakeImage(root, "fadeIn", {0.5f, 0.5f}, {0, 0}, {0, 0}, {0, 0, 0, 0});
    ui::RectOf(closing.gameObject()).Stretch();
    closing.raycastTarget = false;
    auto* fadeIn = closing.gameObject().AddComponent<game::menus::FadeInController>();
    fadeIn->SetEnabled(false);

    auto* s = engine.CreateObject("splash").AddComponent<game::menus::splash>();
    s->fadeIn = fadeIn;
    s->scaler = scale;
    s->nextScene = "Updater";
}

}  // namespace content
