/*
 * Builds a lit ground and cube under a skybox, with a canvas of two panels on top. The buttons
 * swap the panels, so one is shown while the other is hidden, and a countdown component on the
 * second panel writes to its text through a coroutine.
 */
#include "content/DemoScene.h"

#include "platform/Engine.h"
#include "platform/Prefs.h"
#include "platform/Render.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiFactory.h"

namespace content {

using namespace platform;

namespace {

/// Counts down once a second from `from` to 0 on a text, in scaled time.
class DemoCountdown : public Component {
public:
    Text* label = nullptr;
    int from = 10;

    void Start() override { StartRoutine(Run()); }

private:
    // With from at 10 it writes "10" at once and waits ten times. After the last wait it writes
    // "0" and then "Go!" in the same resume, since no wait follows 0.
    Routine Run() {
        for (int left = from; left >= 0; --left) {
            if (label) label->text = std::to_string(left);
            if (left > 0) co_await WaitSeconds(1);
        }
        if (label) label->text = "Go!";
    }
};

}  // namespace

void BuildDemoScene(Engine& engine) {
    GameObject& cam = engine.CreateObject("Main Camera");
    cam.tag = "MainCamera";
    cam.AddComponent<Camera>()->clearFlags = CameraClear::Skybox;
    cam.transform().localPosition = {0, 2, -6};
    // The camera only asks for a skybox; the sky's colours live in the engine-wide RenderSettings.
    auto& sky = engine.Service<RenderSettings>();
    sky.skybox = std::make_shared<Material>();
    sky.skybox->skyZenith = {0.25f, 0.45f, 0.85f, 1};
    sky.skybox->skyHorizon = {0.8f, 0.88f, 0.95f, 1};

    GameObject& ground = engine.CreateObject("Ground");
    auto* mr = ground.AddComponent<MeshRenderer>();
    mr->mesh = Mesh::Plane(40, 40, 4, {0.35f, 0.55f, 0.25f, 1});
    mr->material = std::make_shared<Material>();
    GameObject& cube = engine.CreateObject("Cube");
    // Raised by half of its side of 1, to rest on the ground rather than sink into it.
    cube.transform().localPosition = {0, 0.5f, 0};
    cube.transform().localRotation = Euler(0, 30, 0);
    auto* cr = cube.AddComponent<MeshRenderer>();
    cr->mesh = Mesh::Box({1, 1, 1}, {0.8f, 0.4f, 0.2f, 1});
    cr->material = std::make_shared<Material>();
    engine.CreateObject("Sun").AddComponent<Light>();
    // The chained call above yields the Light, not its object, so the object is looked up again by
    // name; the two strings must match.
    engine.FindIncludingInactive("Sun")->transform().localRotation = Euler(50, -30, 0);

    Canvas& canvas = ui::MakeCanvas(engine, "Canvas");
    GameObject& root = canvas.gameObject();

    CanvasGroup& first = ui::MakePanel(root, "FirstPanel", {0, 0, 0, 0.35f});
    ui::MakeText(first.gameObject(), "titleTxt", "Demo", {0.5f, 1}, {0, -80}, {600, 80}, 56);
    Button& next = ui::MakeButton(first.gameObject(), "next", "Next", {0.5f, 0.5f}, {0, 0}, {280, 90});

    CanvasGroup& second = ui::MakePanel(root, "SecondPanel", {0.1f, 0.1f, 0.3f, 0.6f});
    second.Show(false);
    Text& count = ui::MakeText(second.gameObject(), "countdownTxt", "", {0.5f, 0.5f}, {0, 120}, {400, 120}, 80);
    Button& back = ui::MakeButton(second.gameObject(), "back", "Back", {0.5f, 0.5f}, {0, -80}, {280, 90});

    // The click listeners run after this function has returned, so they copy plain pointers. The
    // panels and the engine must outlive the buttons.
    CanvasGroup* a = &first;
    CanvasGroup* b = &second;
    auto* countdown = second.gameObject().AddComponent<DemoCountdown>();
    countdown->label = &count;
    Engine* e = &engine;
    next.onClick.AddListener([a, b, e] {
        a->Show(false);
        b->Show(true);
        // Each press of Next adds one to a stored counter, which gives scripts a preference write
        // to trigger.
        e->prefs().SetInt("demo_taps", e->prefs().GetInt("demo_taps") + 1);
    });
    back.onClick.AddListener([a, b] {
        b->Show(false);
        a->Show(true);
    });
}

}  // namespace content
