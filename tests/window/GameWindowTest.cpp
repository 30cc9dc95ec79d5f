// The game binary in a real window: its screenshot of the demo scene shows the scene.
#include "EngineFixture.h"

#include <gtest/gtest.h>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#define STBI_ONLY_PNG
#include <stb_image.h>
#pragma GCC diagnostic pop

#include <sys/wait.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

namespace {

struct Png {
    int width = 0, height = 0;
    std::vector<unsigned char> rgba;
    bool Load(const std::string& path) {
        int n = 0;
        unsigned char* p = stbi_load(path.c_str(), &width, &height, &n, 4);
        if (!p) return false;
        rgba.assign(p, p + size_t(width) * size_t(height) * 4);
        stbi_image_free(p);
        return true;
    }
    struct Rgb {
        int r, g, b;
    };
    Rgb At(int x, int y) const {
        const unsigned char* p = &rgba[(size_t(y) * size_t(width) + size_t(x)) * 4];
        return {p[0], p[1], p[2]};
    }
    /// Pixels in [x0, x1) x [y0, y1) that satisfy `test`.
    template <class F>
    int Count(int x0, int y0, int x1, int y1, F test) const {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) n += test(At(x, y)) ? 1 : 0;
        return n;
    }
};

bool White(Png::Rgb c) { return c.r > 200 && c.g > 200 && c.b > 200; }
bool Blue(Png::Rgb c) { return c.b > c.r + 40 && c.b > c.g + 20; }
bool Green(Png::Rgb c) { return c.g > c.r + 20 && c.g > c.b + 20; }

struct GameWindowTest : ::testing::Test {
    std::string dir = testing_support::FreshDir(::testing::UnitTest::GetInstance()->current_test_info()->name());
    void SetUp() override {
        const char* display = std::getenv("DISPLAY");
        if (!display || !*display) GTEST_SKIP() << "no display: run the window tests under Xvfb";
        setenv("SDL_AUDIODRIVER", "dummy", 0);
    }
    void TearDown() override {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    /// Runs the game with a window; returns its exit status (stdout and stderr go to files in dir).
    int Run(const std::string& args) {
        std::string cmd =
            std::string(HUNT_BINARY) + " --data-dir " + dir + " " + args + " >" + dir + "out.txt 2>" + dir + "err.txt";
        int st = std::system(cmd.c_str());
        return WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    }
    std::string Stderr() const {
        std::ifstream in(dir + "err.txt");
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
};

}  // namespace

TEST_F(GameWindowTest, the_demo_screenshot_shows_sky_ground_the_cube_and_the_texts) {
    ASSERT_EQ(Run("--scene Demo --frames 120 --screenshot " + dir + "out.png"), 0) << Stderr();
    Png png;
    ASSERT_TRUE(png.Load(dir + "out.png"));
    ASSERT_EQ(png.width, 1280);
    ASSERT_EQ(png.height, 720);

    // Sky across the top, away from the title; ground across the bottom.
    EXPECT_GT(png.Count(0, 0, 400, 60, Blue), 400 * 60 * 95 / 100);
    EXPECT_GT(png.Count(880, 0, 1280, 60, Blue), 400 * 60 * 95 / 100);
    EXPECT_GT(png.Count(0, 660, 1280, 720, Green), 1280 * 60 * 95 / 100);
    // The title "Demo" is white text at the top centre; the "Next" button is green with a white label.
    int title = png.Count(540, 70, 740, 170, White);
    EXPECT_GT(title, 500);
    EXPECT_LT(title, 200 * 100 / 2) << "text, not a white block";
    EXPECT_GT(png.Count(500, 315, 780, 405, White), 150);
    EXPECT_GT(png.Count(500, 315, 780, 405, Green), 280 * 90 / 2);
    // The orange cube below the button.
    auto cube = png.At(640, 530);
    EXPECT_TRUE(cube.r > cube.g + 20 && cube.g > cube.b) << cube.r << "," << cube.g << "," << cube.b;

    std::set<int> colours;
    for (int y = 0; y < png.height; y += 4)
        for (int x = 0; x < png.width; x += 4) {
            auto c = png.At(x, y);
            colours.insert(c.r << 16 | c.g << 8 | c.b);
        }
    EXPECT_GT(colours.size(), 100u) << "not one uniform colour";
}

TEST_F(GameWindowTest, a_script_takes_screenshots_mid_run) {
    std::ofstream(dir + "script.txt") << "frames 5\nscreenshot " << dir << "before.png\ntap next\nframes 5\n"
                                      << "screenshot " << dir << "after.png\nprint pref demo_taps\n";
    ASSERT_EQ(Run("--scene Demo --script " + dir + "script.txt"), 0) << Stderr();
    Png before, after;
    ASSERT_TRUE(before.Load(dir + "before.png"));
    ASSERT_TRUE(after.Load(dir + "after.png"));
    EXPECT_TRUE(Green(before.At(640, 340))) << "the Next button";
    auto c = after.At(640, 340);
    EXPECT_TRUE(c.b > c.g && c.b > c.r) << "the second panel: " << c.r << "," << c.g << "," << c.b;
    std::ifstream out(dir + "out.txt");
    std::string text((std::istreambuf_iterator<char>(out)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("demo_taps=1"), std::string::npos) << text;
}

TEST_F(GameWindowTest, the_games_own_start_shows_the_splash_and_then_the_main_menu) {
    // From the first scene of the build list, as ./run.sh starts it. The content check gives up on its
    // absent server at once; the menu is waited for, with room for slow (sanitized, software-rendered)
    // frames, and drawn for a few frames before the picture. The title art shows from the splash's
    // first frames, and still 3 s and 4.5 s of real time later (before its closing fade).
    std::ofstream(dir + "start.txt") << "set pref int PheliDafa 2\nframes 2\nscreenshot " << dir
                                     << "splash0.png\nwait 3\nscreenshot " << dir
                                     << "splash1.png\nwait 1.5\nscreenshot " << dir
                                     << "splash2.png\nwait until scene Main 60\nframes 5\nprint scene\nscreenshot "
                                     << dir << "menu.png\n";
    ASSERT_EQ(Run("--script " + dir + "start.txt"), 0) << Stderr();
    auto bright = [](Png::Rgb c) { return c.r + c.g + c.b > 240; };
    auto showsTitle = [&](const std::string& file) {
        Png splash;
        return splash.Load(dir + file) && splash.Count(400, 220, 880, 420, bright) > 2000 &&
               splash.Count(0, 0, 1280, 120, bright) < 100;
    };
    EXPECT_TRUE(showsTitle("splash0.png")) << "the title art from the first frame, not a black screen";
    EXPECT_TRUE(showsTitle("splash1.png") || showsTitle("splash2.png"))
        << "the splash title in the middle over a dark screen";
    std::ifstream out(dir + "out.txt");
    std::string printed((std::istreambuf_iterator<char>(out)), std::istreambuf_iterator<char>());
    EXPECT_NE(printed.find("scene=Main"), std::string::npos) << printed;
    Png menu;
    ASSERT_TRUE(menu.Load(dir + "menu.png"));
    EXPECT_GT(menu.Count(640, 0, 1280, 84, White), 300) << "cash, gold and score in the header";
    std::set<int> colours;
    for (int y = 0; y < menu.height; y += 4)
        for (int x = 0; x < menu.width; x += 4)
            colours.insert(menu.At(x, y).r << 16 | menu.At(x, y).g << 8 | menu.At(x, y).b);
    EXPECT_GT(colours.size(), 200u);
}
