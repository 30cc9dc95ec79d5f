#include "content/Scenes.h"

#include "content/hunt/HuntTemplates.h"
#include "menus/FadeInController.h"
#include "menus/FadeOutController.h"
#include "menus/splash.h"

#include "platform/Engine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiFactory.h"

#include <algorithm>

namespace content {

using namespace platform;

namespace {

/// Grows the logo from 80 % to full size over its duration once enabled.
class LogoScale : public Component {
public:
    float duration = 3;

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

}  // namespace

void BuildSplashScene(Engine& engine) {
    hunt::AddAdsFacade(engine);
    Canvas& canvas = ui::MakeCanvas(engine, "Canvas");
    GameObject& root = canvas.gameObject();
    CanvasGroup& back = ui::MakePanel(root, "background", {0.08f, 0.12f, 0.07f, 1});
    (void)back;
    Image& logo = ui::MakeImage(root, "logo", {0.5f, 0.5f}, {0, 40}, {520, 220}, {0.55f, 0.4f, 0.2f, 1});
    ui::MakeText(logo.gameObject(), "titleTxt", "HUNT", {0.5f, 0.5f}, {0, 0}, {500, 200}, 120);
    logo.gameObject().transform().localScale = {0.8f, 0.8f, 1};
    auto* scale = logo.gameObject().AddComponent<LogoScale>();
    scale->SetEnabled(false);

    Image& cover = ui::MakeImage(root, "fadeOut", {0.5f, 0.5f}, {0, 0}, {0, 0}, {0, 0, 0, 1});
    ui::RectOf(cover.gameObject()).Stretch();
    cover.raycastTarget = false;
    auto* fadeOut = cover.gameObject().AddComponent<game::FadeOutController>();
    fadeOut->SetEnabled(false);

    Image& closing = ui::MakeImage(root, "fadeIn", {0.5f, 0.5f}, {0, 0}, {0, 0}, {0, 0, 0, 0});
    ui::RectOf(closing.gameObject()).Stretch();
    closing.raycastTarget = false;
    auto* fadeIn = closing.gameObject().AddComponent<game::FadeInController>();
    fadeIn->SetEnabled(false);

    auto* s = engine.CreateObject("splash").AddComponent<game::splash>();
    s->fadeOut = fadeOut;
    s->fadeIn = fadeIn;
    s->scaler = scale;
    s->nextScene = "Updater";
}

}  // namespace content
