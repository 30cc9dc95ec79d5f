#include "content/hunt/HuntTemplates.h"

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

Template PauseMenuTemplate() {
    return {
        "PauseMenu", [](GameObject& root) {
            ui::RectOf(root).Stretch();
            root.layer = 5;
            root.AddComponent<Image>()->color = {0, 0, 0, 0.7f};
            root.AddComponent<CanvasGroup>();
            auto* menu = root.AddComponent<game::hunt::PauseMenu>();
            ui::MakeText(root, "pausedTxt", "Paused", {0.5f, 0.5f}, {0, 230}, {500, 90}, 64);
            ui::MakeText(root, "sensitivityTxt", "Sensitivity", {0.5f, 0.5f}, {0, 140}, {400, 50}, 30);
            Slider& slider = ui::MakeSlider(root, "SensitivitySlider", {0.5f, 0.5f}, {0, 90}, {460, 40}, 0.1f, 2, 0.4f);
            menu->SensitivitySlider = &slider;
            slider.onValueChanged.AddListener([menu](float v) { menu->setValue(v); });
            // Named as the pause menu knows them, captioned in capitals as the menus' buttons are.
            const std::pair<const char*, const char*> buttons[] = {
                {"resume", "RESUME"}, {"replay", "REPLAY"}, {"main", "MAIN"}};
            float y = 20;
            for (auto [word, caption] : buttons) {
                Button& b = ui::MakeButton(root, word, caption, {0.5f, 0.5f}, {0, y}, {320, 80});
                std::string name = word;
                b.onClick.AddListener([menu, name] { menu->ClickButton(name); });
                y -= 95;
            }
        }};
}

void AddAdsFacade(Engine& engine) {
    GameObject& ads = engine.CreateObject("AdsManager");
    ads.AddComponent<game::services::AdsManager>()->AdLoader = AdLoaderTemplate();
    engine.CreateObject("AllAds").AddComponent<game::services::AllAds>();
}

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
