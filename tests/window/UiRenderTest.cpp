// The UI as drawn over the world: fills, canvas-group alpha, pressed and disabled tints, scroll-view
// clipping, text (alignment, line breaks, the degree sign, best fit) and the immediate-mode pass.
#include "WindowFixture.h"
#include "platform/Gui.h"
#include "platform/Input.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollLayout.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiFactory.h"

using namespace platform;
using testing_support::Frame;
using testing_support::Near;

namespace {

// Checks the UI by its pixels: a test builds elements under the shared root canvas, captures the
// frame and probes single points or measures the bright area. The canvas is 1280 x 720 units in a
// 640 x 360 window, so a length in units is halved in the frame. Most tests change one element and
// capture again with no frame run between, which relies on the capture drawing the current state.
// Touches need frames run first, as input is only taken up there.
struct UiRenderTest : testing_support::WindowTest {
    GameObject* root = nullptr;
    void SetUp() override {
        WindowTest::SetUp();
        // A skip or fatal failure in the base only returns from the base's own SetUp, so it is
        // tested again here before anything is built on the engine.
        if (IsSkipped() || HasFatalFailure()) return;
        root = &ui::MakeCanvas(engine, "Canvas").gameObject();
    }
    /// A text in a rect given in canvas units (1280 x 720, here drawn at half size).
    Text& MakeLabel(const std::string& s, Vec2 size, TextAnchor align, int fontSize = 60) {
        return ui::MakeText(*root, "label", s, {0.5f, 0.5f}, {0, 0}, size, fontSize, align);
    }
    /// The smallest box around bright pixels, in frame pixels from the top-left.
    static Rect BrightBounds(const Frame& f) {
        // The box starts inside out, so the first bright pixel sets all four edges; x1 still at -1
        // means that none was found. Pure red has a mean of 85 and is not bright here.
        int x0 = f.width, y0 = f.height, x1 = -1, y1 = -1;
        for (int y = 0; y < f.height; ++y)
            for (int x = 0; x < f.width; ++x)
                if (Frame::Brightness(f.At(x, y)) > 128) {
                    x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
                }
        if (x1 < 0) return {};
        // x1 and y1 are the last bright column and row, hence the + 1: columns 10 to 12 give a
        // width of 3.
        return {float(x0), float(y0), float(x1 - x0 + 1), float(y1 - y0 + 1)};
    }
    /// Rows (from the top) that hold bright pixels, as runs.
    static int BrightBands(const Frame& f) {
        // A band is counted where a bright row follows a dark one, so a single dark row splits a
        // shape in two.
        int bands = 0;
        bool inBand = false;
        for (int y = 0; y < f.height; ++y) {
            bool bright = f.CountBright(0, y, f.width, y + 1) > 0;
            if (bright && !inBand) ++bands;
            inBand = bright;
        }
        return bands;
    }
};

}  // namespace

TEST_F(UiRenderTest, images_fill_horizontally_vertically_and_radially_from_their_origin) {
    // Probes sit well inside each region, away from its edges. A quarter filled from the bottom
    // covers 0.75 to 1 of the height from the top, so 0.9 is filled and 0.6 is not. Half a turn
    // clockwise from the bottom passes through the left side, so both left quadrants are filled.
    struct Case {
        const char* what;
        FillMethod method;
        int origin;
        float amount;
        std::vector<Vec2> filled, empty;  ///< fractions of the screen from the top-left
    } cases[] = {
        {"left half", FillMethod::Horizontal, 0, 0.5f, {{0.25f, 0.5f}}, {{0.75f, 0.5f}}},
        {"right half", FillMethod::Horizontal, 1, 0.5f, {{0.75f, 0.5f}}, {{0.25f, 0.5f}}},
        {"bottom quarter", FillMethod::Vertical, 0, 0.25f, {{0.5f, 0.9f}}, {{0.5f, 0.6f}}},
        {"clockwise from the top, a quarter",
         FillMethod::Radial360,
         2,
         0.25f,
         {{0.75f, 0.25f}},
         {{0.25f, 0.25f}, {0.25f, 0.75f}, {0.75f, 0.75f}}},
        {"clockwise from the bottom, a half",
         FillMethod::Radial360,
         0,
         0.5f,
         {{0.25f, 0.25f}, {0.25f, 0.75f}},
         {{0.75f, 0.25f}, {0.75f, 0.75f}}},
        {"empty", FillMethod::Radial360, 0, 0, {}, {{0.5f, 0.5f}, {0.25f, 0.25f}}},
    };
    // The image covers the whole canvas, which makes a fraction of the screen the same fraction of
    // the image. It is reused, so each case sets all three fill fields.
    Image& image = ui::MakeImage(*root, "fill", {0.5f, 0.5f}, {0, 0}, {1280, 720});
    for (const auto& c : cases) {
        image.fillMethod = c.method;
        image.fillOrigin = c.origin;
        image.fillAmount = c.amount;
        Frame f = Capture();
        for (Vec2 p : c.filled)
            EXPECT_TRUE(Near(f.AtFraction(p.x, p.y), 255, 255, 255)) << c.what << " at " << p.x << "," << p.y;
        for (Vec2 p : c.empty)
            EXPECT_TRUE(Near(f.AtFraction(p.x, p.y), 0, 0, 0)) << c.what << " at " << p.x << "," << p.y;
    }
}

TEST_F(UiRenderTest, canvas_groups_and_cross_fades_scale_the_alpha_and_later_canvases_draw_on_top) {
    CanvasGroup& panel = ui::MakePanel(*root, "panel");
    Image& image = ui::MakeImage(panel.gameObject(), "img", {0.5f, 0.5f}, {0, 0}, {1280, 720}, {1, 1, 1, 1});
    // White at half alpha over black gives 255 x 0.5, about 128.
    panel.alpha = 0.5f;
    EXPECT_TRUE(Near(Capture().AtFraction(0.5f, 0.5f), 128, 128, 128, 3));
    // With a duration of 0 the fade is complete at once. It multiplies with the group's alpha: 0.5
    // x 0.5 x 255 is about 64.
    image.CrossFadeAlpha(0.5f, 0, true);
    EXPECT_TRUE(Near(Capture().AtFraction(0.5f, 0.5f), 64, 64, 64, 3));
    panel.Show(false);
    EXPECT_TRUE(Near(Capture().AtFraction(0.5f, 0.5f), 0, 0, 0));

    // Both alphas go back to full so that opaque white lies under the red square; a wrong drawing
    // order would then show white at the centre.
    panel.Show(true);
    image.SetFadeAlpha(1);
    GameObject& over = ui::MakeCanvas(engine, "Over", 5).gameObject();
    ui::MakeImage(over, "top", {0.5f, 0.5f}, {0, 0}, {200, 200}, {1, 0, 0, 1});
    EXPECT_TRUE(Near(Capture().AtFraction(0.5f, 0.5f), 255, 0, 0));
}

TEST_F(UiRenderTest, buttons_tint_their_image_while_pressed_and_when_not_interactable) {
    // On a white image the pixel shows the tint itself: 199 is 0.78 of 255.
    Button& button = ui::MakeButton(*root, "btn", "", {0.5f, 0.5f}, {0, 0}, {400, 200}, Color::White());
    RunFrames(1);
    EXPECT_TRUE(Near(Capture().AtFraction(0.5f, 0.5f), 255, 255, 255));
    engine.input().QueueTouchDown(0, {float(kWidth) / 2, float(kHeight) / 2});
    RunFrames(1);
    ASSERT_TRUE(button.pressed());
    auto pressed = Capture().AtFraction(0.5f, 0.5f);
    EXPECT_TRUE(Near(pressed, 199, 199, 199, 3)) << pressed;
    // The press has to end first, or the pressed tint could be taken for the disabled one.
    engine.input().QueueTouchUp(0, {float(kWidth) / 2, float(kHeight) / 2});
    RunFrames(2);
    button.interactable = false;  // 0.6 grey at 0.6 alpha over black
    auto disabled = Capture().AtFraction(0.5f, 0.5f);
    EXPECT_TRUE(Near(disabled, 92, 92, 92, 3)) << disabled;
}

TEST_F(UiRenderTest, scroll_views_clip_their_content_to_their_rectangle) {
    GameObject& view = ui::MakeRect(*root, "view", {0.5f, 0.5f}, {0, 0}, {400, 400});
    auto* scroll = view.AddComponent<ScrollLayout>();
    GameObject& content = ui::MakeRect(view, "content", {0, 1}, {0, 0}, {400, 400});
    scroll->content = &ui::RectOf(content);
    scroll->cellSize = {2000, 200};  // one row, far wider than the view
    scroll->padding = {0, 0};
    ui::MakeImage(content, "cell", {0, 1}, {0, 0}, {2000, 200}, Color::White());
    RunFrames(1);
    Frame f = Capture();
    // The view spans 220..420 x 80..280 pixels; the cell is its top half and runs on to the right.
    EXPECT_TRUE(Near(f.At(400, 120), 255, 255, 255));
    // The cell is 1000 pixels wide from x = 220, so without clipping it would cover this point.
    EXPECT_TRUE(Near(f.At(440, 120), 0, 0, 0)) << "cut at the view's right edge";
    EXPECT_TRUE(Near(f.At(400, 240), 0, 0, 0));
}

TEST_F(UiRenderTest, text_is_placed_by_its_alignment) {
    Text& t = MakeLabel("Hunt", {1200, 600}, TextAnchor::UpperLeft);
    Rect upperLeft = BrightBounds(Capture());
    // An empty box lies at 0, 0 and would pass the two checks below.
    ASSERT_GT(upperLeft.width, 0);
    // The text's rectangle is 20..620 x 30..330 in pixels, which leaves the ink 20 pixels of slack
    // across and 30 down.
    EXPECT_LT(upperLeft.x, 40);
    EXPECT_LT(upperLeft.y, 60);
    t.alignment = TextAnchor::LowerRight;
    Rect lowerRight = BrightBounds(Capture());
    EXPECT_GT(lowerRight.x + lowerRight.width, kWidth - 40);
    EXPECT_GT(lowerRight.y + lowerRight.height, kHeight - 60);
    t.alignment = TextAnchor::MiddleCenter;
    Rect centre = BrightBounds(Capture());
    EXPECT_NEAR(centre.x + centre.width / 2, kWidth / 2, 4);
    // What is measured is the ink, which need not be centred in the height of its line, so more is
    // allowed here than across.
    EXPECT_NEAR(centre.y + centre.height / 2, kHeight / 2, 12);
    t.color = {1, 0, 0, 1};
    Frame red = Capture();
    int redPixels = 0;
    // Red text is too dark for BrightBounds, so the box measured in white is searched. The wide
    // tolerance takes in some softened glyph edges.
    for (int y = int(centre.y); y < int(centre.y + centre.height); ++y)
        for (int x = int(centre.x); x < int(centre.x + centre.width); ++x)
            if (Near(red.At(x, y), 255, 0, 0, 30)) ++redPixels;
    EXPECT_GT(redPixels, 20);
}

TEST_F(UiRenderTest, line_breaks_and_the_degree_sign_render) {
    // "I" has no gap between its rows, so each line of text makes exactly one band.
    Text& t = MakeLabel("I I", {1200, 600}, TextAnchor::MiddleCenter, 80);
    EXPECT_EQ(BrightBands(Capture()), 1);
    t.text = "I\nI";
    EXPECT_EQ(BrightBands(Capture()), 2);

    // The question mark is the reference for a missing glyph: a degree sign with the same bounds
    // would have been replaced by it.
    t.text = "?";
    Frame question = Capture();
    t.text = "45\xC2\xB0";  // "45°"
    Frame degrees45 = Capture();
    t.text = "45";
    Frame plain45 = Capture();
    t.text = "\xC2\xB0";
    Frame degree = Capture();
    Rect d = BrightBounds(degree), q = BrightBounds(question);
    ASSERT_GT(d.width, 0) << "the degree sign drew nothing";
    EXPECT_NE(d, q) << "the degree sign fell back to '?'";
    EXPECT_LT(d.height, q.height * 0.7f) << "a small raised ring, not a full-height glyph";
    EXPECT_GT(BrightBounds(degrees45).width, BrightBounds(plain45).width);
}

TEST_F(UiRenderTest, best_fit_shrinks_text_into_its_rectangle) {
    Text& t = MakeLabel("WWWWWWWWWWWW", {400, 80}, TextAnchor::MiddleCenter, 120);
    t.bestFit = true;
    t.minSize = 8;
    RectTransform& rt = ui::RectOf(t.gameObject());
    Rect screen = rt.ScreenRect();  // bottom-left origin
    // BrightBounds counts from the top, so the rectangle is flipped: its top is the frame height
    // less its bottom edge and its own height.
    Rect box{screen.x, float(kHeight) - screen.y - screen.height, screen.width, screen.height};
    Rect fitted = BrightBounds(Capture());
    ASSERT_GT(fitted.width, 0);
    EXPECT_GE(fitted.x, box.x - 1);
    EXPECT_GE(fitted.y, box.y - 1);
    EXPECT_LE(fitted.x + fitted.width, box.x + box.width + 1);
    EXPECT_LE(fitted.y + fitted.height, box.y + box.height + 1);
    // The same text at its full size must outgrow the box of 200 x 40 pixels, which shows that the
    // fit above came from shrinking.
    t.bestFit = false;
    Rect overflow = BrightBounds(Capture());
    EXPECT_GT(overflow.width * overflow.height, box.width * box.height);
}

namespace {
class GuiDrawer : public Component {
public:
    std::shared_ptr<Texture> red = Texture::Solid("red", {1, 0, 0, 1});
    void OnGUI() override {
        // These coordinates are frame pixels, not canvas units: the label's rectangle ends at 300
        // + 60 = 360, the bottom of the window.
        engine().gui().DrawTexture({0, 0, 40, 40}, red);
        GuiStyle style;
        style.fontSize = 30;
        style.textColor = {0, 1, 0, 1};
        engine().gui().Label({0, 300, 640, 60}, "Label", style);
    }
};
}  // namespace

TEST_F(UiRenderTest, the_immediate_mode_pass_draws_over_everything_with_the_origin_at_the_top_left) {
    ui::MakeImage(*root, "under", {0.5f, 0.5f}, {0, 0}, {1280, 720}, {0, 0, 1, 1});
    engine.CreateObject("gui").AddComponent<GuiDrawer>();
    RunFrames(1);
    Frame f = Capture();
    EXPECT_TRUE(Near(f.At(20, 20), 255, 0, 0)) << f.At(20, 20);
    // This point is inside the label's rectangle but right of its text, so the blue image must
    // show through.
    EXPECT_TRUE(Near(f.At(600, kHeight - 20), 0, 0, 255)) << f.At(600, kHeight - 20);
    int green = 0;
    for (int y = 300; y < 360; ++y)
        for (int x = 0; x < 200; ++x)
            if (f.At(x, y).g > 200 && f.At(x, y).b < 60) ++green;
    // Requiring low blue as well as high green leaves out glyph edges blended with the backdrop.
    EXPECT_GT(green, 50) << "the label near the bottom-left";
}
