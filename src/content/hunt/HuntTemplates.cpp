#include "content/hunt/HuntTemplates.h"

#include "content/menu/MenuWidgets.h"

#include "hunt/PauseMenu.h"
#include "menus/Loading.h"
#include "services/AdsManager.h"

#include "platform/Engine.h"
#include "platform/Render.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiFactory.h"

#include <utility>

namespace content::hunt {

using namespace platform;

Template LoadingScreenTemplate() {
    return {"Loading", [](GameObject& root) {
                ui::RectOf(root).Stretch();
                root.layer = 5;
                root.AddComponent<Image>()->color = {0.04f, 0.06f, 0.04f, 1};
                root.AddComponent<CanvasGroup>();
                ui::MakeText(root, "loadingTxt", "Loading...", {0.5f, 0.5f}, {0, 60}, {600, 90}, 54);
                ui::MakeImage(root, "barBack", {0.5f, 0.5f}, {0, -40}, {700, 28}, {0.2f, 0.2f, 0.2f, 1});
                // Same place and size as "barBack" and made after it, so the fill covers the grey
                // track as it grows. It starts at 0, an empty bar, and the Loading component gets
                // a pointer to move it.
                Image& bar = ui::MakeImage(root, "bar", {0.5f, 0.5f}, {0, -40}, {700, 28}, {0.85f, 0.65f, 0.2f, 1});
                bar.fillMethod = FillMethod::Horizontal;
                bar.fillAmount = 0;
                root.AddComponent<game::menus::Loading>()->bar = &bar;
            }};
}

Template AdLoaderTemplate() {
    return {"AdLoader", [](GameObject& root) {
                ui::RectOf(root).Stretch();
                root.layer = 5;
                root.AddComponent<Image>()->color = {0, 0, 0, 0.6f};
                ui::MakeText(root, "adLoaderTxt", "Loading ad...", {0.5f, 0.5f}, {0, 0}, {600, 80}, 40);
            }};
}

// The pause menu's layout from the screen's centre: a card, and on it the title, the slider and the
// buttons, 100 apart so each keeps its touch area.
namespace pause_at {
using menu::Place;
const Vec2 kCentre{0.5f, 0.5f};
// Centred at y 10 and 580 high, the card runs from -280 to 300. Title, caption and slider take 260
// down to 90, and the last button ends at -230, so a fourth button would not fit without a taller
// card.
const Place kCard{kCentre, {0, 10}, {560, 580}};
// Opaque: nothing of the hunt under the menu shows through it.
const Color kCardFill{0.06f, 0.1f, 0.08f, 1};
const Place kTitle{kCentre, {0, 225}, {500, 70}};
const Place kCaption{kCentre, {0, 159}, {460, 34}};
const Place kSlider{kCentre, {0, 114}, {440, 48}};
const float kFirstButton = 12, kButtonStep = 100;
const Vec2 kButton{380, 84};
}  // namespace pause_at

Template PauseMenuTemplate(std::shared_ptr<HudArt> art) {
    return {"PauseMenu", [art](GameObject& root) {
                using namespace pause_at;
                ui::RectOf(root).Stretch();
                root.layer = 5;
                root.AddComponent<Image>()->color = {0, 0, 0, 0.55f};
                root.AddComponent<CanvasGroup>();
                auto* pause = root.AddComponent<game::hunt::PauseMenu>();
                menu::Card(*art->menu, root, "pauseCard", kCard, kCardFill);
                menu::Label(root, "pausedTxt", "Paused", kTitle, 52, TextAnchor::MiddleCenter, menu::kAccent, true);
                menu::Label(root, "sensitivityTxt", "Sensitivity", kCaption, 24, TextAnchor::MiddleCenter, menu::kDim);
                Slider& slider =
                    ui::MakeSlider(root, "SensitivitySlider", kSlider.anchor, kSlider.pos, kSlider.size, 0.1f, 2, 0.4f);
                DressSlider(*art, slider);
                pause->SensitivitySlider = &slider;
                // Added after the slider has its starting 0.4, so building the menu does not
                // itself call setValue; only later changes do.
                slider.onValueChanged.AddListener([pause](float v) { pause->setValue(v); });
                // Named as the pause menu knows them, captioned in capitals as the menus' buttons are.
                struct Entry {
                    const char* word;
                    const char* caption;
                    menu::Look look;
                };
                const Entry buttons[] = {{"resume", "RESUME", menu::Look::Green},
                                         {"replay", "REPLAY", menu::Look::Blue},
                                         {"main", "MAIN", menu::Look::Orange}};
                float y = kFirstButton;
                for (const Entry& e : buttons) {
                    // A string of its own, copied into the click handler, which runs long after
                    // this loop has ended. With the first button at 12 and a step of 100 the three
                    // sit at 12, -88 and -188; each is 84 high, which leaves 16 between them.
                    std::string name = e.word;
                    menu::FaceButton(*art->menu, root, name, e.caption, {kCentre, {0, y}, kButton}, {e.look, 32},
                                     [pause, name] { pause->ClickButton(name); });
                    y -= kButtonStep;
                }
            }};
}

void AddAdsFacade(Engine& engine) {
    GameObject& ads = engine.CreateObject("AdsManager");
    ads.AddComponent<game::services::AdsManager>()->AdLoader = AdLoaderTemplate();
    engine.CreateObject("AllAds").AddComponent<game::services::AllAds>();
}

// Everything is sized from the body. For a bodySize of {0.6, 0.8, 1.6} the body hangs from 0.3 to
// 1.1 above the root, and the head is a cube of 0.48 centred at the body's top, y 1.1, and at z
// 0.992. Its back reaches z 0.752, a little inside the body's front at 0.8, so no gap shows. Only
// the root carries the tag.
Template PlaceholderAnimal(const std::string& name, const std::string& tag, Color color, Vec3 bodySize) {
    return {name, [tag, color, bodySize](GameObject& root) {
                root.tag = tag;
                auto material = std::make_shared<Material>();
                material->color = color;
                GameObject& body = root.AddChild("Body");
                body.transform().localPosition = {0, bodySize.y * 0.5f + 0.3f, 0};
                auto* mr = body.AddComponent<MeshRenderer>();
                mr->mesh = Mesh::Box(bodySize, color);
                mr->material = material;
                GameObject& head = root.AddChild("Head");
                float headSize = bodySize.y * 0.6f;
                head.transform().localPosition = {0, bodySize.y + 0.3f, bodySize.z * 0.5f + headSize * 0.4f};
                auto* hr = head.AddComponent<MeshRenderer>();
                hr->mesh = Mesh::Box({headSize, headSize, headSize}, color);
                hr->material = material;
            }};
}

}  // namespace content::hunt
