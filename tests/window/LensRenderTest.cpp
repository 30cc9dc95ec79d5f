// The world seen through the renderer's lens: darkened corners and a blur that grows away from the
// point in focus, over the world only (the UI stays sharp), and nothing of it once the lens is off.
#include "WindowFixture.h"
#include "platform/Render.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiFactory.h"

using namespace platform;
using testing_support::Frame;
using testing_support::Near;

namespace {

struct LensRenderTest : testing_support::WindowTest {
    void SetUp() override {
        WindowTest::SetUp();
        if (IsSkipped()) return;
        GameObject& cam = engine.CreateObject("cam");
        auto* c = cam.AddComponent<Camera>();
        c->clearFlags = CameraClear::SolidColor;
        c->backgroundColor = Color::Black();
        Make("wall", {200, 200, 1}, {0, 0, 50}, Color::White());
        // Two black bars, one in the middle of the view and one toward its left edge.
        for (float x : {0.0f, -35.0f}) Make("bar", {2, 200, 1}, {x, 0, 49}, Color::Black());
        GameObject& canvas = ui::MakeCanvas(engine, "hud").gameObject();
        ui::MakeImage(canvas, "badge", {0, 0}, {40, 40}, {40, 40}, Color::White());  // bottom left
    }
    void Make(const std::string& name, Vec3 size, Vec3 at, Color color) {
        GameObject& o = engine.CreateObject(name);
        o.transform().localPosition = at;
        auto* r = o.AddComponent<MeshRenderer>();
        r->mesh = Mesh::Box(size);
        r->material = std::make_shared<Material>();
        r->material->color = color;
        r->material->unlit = true;
    }
    /// Pixels of row `y` in [x0, x1) that are neither white nor black: a blurred edge.
    static int Grey(const Frame& f, int y, int x0, int x1) {
        int n = 0;
        for (int x = x0; x < x1; ++x) n += Frame::Brightness(f.At(x, y)) > 40 && Frame::Brightness(f.At(x, y)) < 215;
        return n;
    }
    /// The column where the bar nearest to `x` starts (first dark pixel of the middle row from `x0`).
    static int BarAt(const Frame& f, int x0) {
        for (int x = x0; x < f.width; ++x)
            if (Frame::Brightness(f.At(x, f.height / 2)) < 128) return x;
        return -1;
    }
};

}  // namespace

TEST_F(LensRenderTest, the_lens_darkens_the_corners_and_blurs_away_from_its_focus_but_not_the_ui) {
    auto& lens = engine.Service<RenderSettings>().lens;
    Frame plain = Capture();
    int y = plain.height / 2, middle = BarAt(plain, plain.width / 3), left = BarAt(plain, 0);
    ASSERT_GT(middle, plain.width / 3);
    ASSERT_GE(left, 0);
    ASSERT_LT(left, plain.width / 4);
    EXPECT_EQ(Grey(plain, y, 0, plain.width), 0) << "sharp without a lens";
    EXPECT_GT(Frame::Brightness(plain.AtFraction(0.98f, 0.02f)), 240);

    lens.vignette = 1;
    Frame dark = Capture();
    SaveIfAsked(dark, "lens-vignette");
    EXPECT_LT(Frame::Brightness(dark.AtFraction(0.98f, 0.02f)), 120) << "a top corner";
    EXPECT_GT(Frame::Brightness(dark.AtFraction(0.4f, 0.4f)), 240) << "the middle";
    EXPECT_TRUE(Near(dark.At(30, dark.height - 30), 255, 255, 255, 8)) << "the UI over it is untouched";

    lens = {};
    lens.blur = 12;
    lens.focus = {0.5f, 0.5f};
    Frame soft = Capture();
    SaveIfAsked(soft, "lens-blur");
    EXPECT_EQ(Grey(soft, y, middle - 12, middle + 20), 0) << "the bar in focus stays sharp";
    EXPECT_GT(Grey(soft, y, std::max(0, left - 12), left + 20), 4) << "the far bar is soft";

    lens = {};
    Frame back = Capture();
    EXPECT_EQ(Grey(back, y, 0, back.width), 0);
    EXPECT_GT(Frame::Brightness(back.AtFraction(0.98f, 0.02f)), 240) << "nothing of it stays once it is off";
}
