/*
 * Builds the update screen: a tip, a progress line with its bar, a retry button and a second,
 * hidden loading bar. The StartUp component receives the widgets along with the file names, their
 * URLs and the tips, and the button calls back into it.
 */
#include "content/Scenes.h"

#include "update/StartUp.h"

#include "platform/Engine.h"
#include "platform/Settings.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiFactory.h"

namespace content {

using namespace platform;

void BuildUpdaterScene(Engine& engine) {
    Canvas& canvas = ui::MakeCanvas(engine, "Canvas");
    GameObject& root = canvas.gameObject();
    ui::MakePanel(root, "background", {0.08f, 0.12f, 0.07f, 1});
    Text& tip = ui::MakeText(root, "tipText", "", {0.5f, 0.5f}, {0, 120}, {1100, 120}, 32);
    tip.bestFit = true;
    Text& line = ui::MakeText(root, "progress", "", {0.5f, 0.5f}, {0, -20}, {1000, 60}, 28);

    ui::MakeImage(root, "barBack", {0.5f, 0.5f}, {0, -90}, {800, 24}, {0.2f, 0.2f, 0.2f, 1});
    // Same place and size as barBack, so at fill 0 only the dark back shows.
    Image& bar = ui::MakeImage(root, "bar", {0.5f, 0.5f}, {0, -90}, {800, 24}, {0.85f, 0.65f, 0.2f, 1});
    bar.fillMethod = FillMethod::Horizontal;
    bar.fillAmount = 0;

    Button& button = ui::MakeButton(root, "retryButton", "Retry", {0.5f, 0.5f}, {0, -190}, {260, 80});

    GameObject& loading = ui::MakeRect(root, "LoadingBar", {0.5f, 0.0f}, {0, 60}, {900, 30});
    Image& loadingFill = ui::MakeImage(loading, "fill", {0.5f, 0.5f}, {0, 0}, {900, 30}, {0.3f, 0.7f, 0.3f, 1});
    loadingFill.fillMethod = FillMethod::Horizontal;
    loadingFill.fillAmount = 0;
    // Hidden at first; StartUp gets both this object and its fill image.
    loading.SetActive(false);

    auto* s = engine.CreateObject("StartUp").AddComponent<game::update::StartUp>();
    // Both keys must be in the defaults even when a setting overrides them, as at() is evaluated
    // either way and throws on a missing key.
    const auto defaults = game::update::UpdaterDefaultSettings();
    std::string server = engine.settings().Get("content.server_url", defaults.at("content.server_url"));
    s->files = game::update::UpdateFileNames(
        engine.settings().Get("content.update_files", defaults.at("content.update_files")));
    // Adds one URL for each name in the same order, so url[i] belongs to files[i].
    for (const auto& name : s->files) s->url.push_back(game::update::UpdateFileUrl(server, name));
    s->tips = {
        "Aim for the head: a head shot pays five times the points.",
        "Zoom in with the slider before you take a long shot.",
        "A shot alarms the herd. Bears and rhinos charge!",
        "Daily tasks renew every day. Claim them before midnight.",
    };
    s->tipText = &tip;
    s->progress = &line;
    s->bar = &bar;
    s->LoadingBarObj = &loading;
    s->loadingBar = &loadingFill;
    button.onClick.AddListener([s] { s->BtnAction(); });
}

}  // namespace content
