/*
 * Runs MoreGameData inside a test engine against a loopback catalogue server and checks what ends
 * up in its slots, icons and overlays. Most download tests follow one path: put a catalogue text
 * on the server, create the component with its address, then step frames until a condition holds
 * or a deadline passes. The server answers on its own thread, so these waits use real time. Other
 * tests skip the network and call ReadCatalogue, SetGameIndex or the overlay methods directly on a
 * component they create themselves.
 */
#include "EngineFixture.h"
#include "PromoServer.h"

#include "promo/MoreGameData.h"
#include "services/AdsManager.h"

#include "platform/Settings.h"
#include "platform/http/HttpSystem.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiFactory.h"

#include <algorithm>
#include <chrono>
#include <thread>

using namespace game::services;
using namespace game::promo;
using namespace platform;
using testing_support::EngineTest;

// A base rather than a fixture member, so that it can come first in the base list: bases are built
// in that order and destroyed in reverse. The server is therefore listening before the engine
// exists and keeps answering until the engine is gone.
struct WithCatalogue {
    promo_test::CatalogueServer server;
};

struct MoreGameDataTest : WithCatalogue, EngineTest {
    // Stays null until Create runs; tests that add their own component never set it.
    MoreGameData* data = nullptr;

    // The identity of the app under test. The identifier decides which catalogue entry counts as
    // this app, and the product name is what other names are compared with.
    MoreGameDataTest() {
        engine.settings().Set("app.identifier", "com.maker.self");
        engine.settings().Set("app.product_name", "Deer Hunter Pro");
    }
    // The address is assigned before the build scope closes and before the first Step, so put the
    // catalogue on the server before calling this.
    MoreGameData& Create(const std::string& url) {
        Engine::BuildScope scope(engine);
        data = engine.CreateObject("MoreGameData").AddComponent<MoreGameData>();
        data->URL = url;
        return *data;
    }
    // Running out of time is not reported here: the loop just ends. Callers have to check the
    // condition again afterwards, as the tests do with ASSERT or EXPECT.
    void StepUntil(const std::function<bool()>& done, double seconds = 20) {
        auto giveUp = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        // The condition is tested before the first frame, so one that already holds costs no step.
        // It runs once per pass, which Settled relies on for its counting.
        while (!done() && std::chrono::steady_clock::now() < giveUp) {
            Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    /// Every request has finished, a few frames after the start.
    bool Settled() { return ++framesSeen_ > 3 && engine.Service<HttpSystem>().client().activeCount() == 0; }
    std::string Catalogue(const std::string& games) { return "<MoreGames>" + games + "</MoreGames>"; }

private:
    // Counts calls of Settled, not engine frames. Under StepUntil the first three calls return
    // false and the fourth, after three steps, is the first to look at the request count; without
    // that delay, a request not yet started would look like a finished one. It is not reset, so
    // the delay applies once per test.
    int framesSeen_ = 0;
};

// Three elements are read but two slots are filled: the own entry in the middle is skipped, so
// "Safari Drive" lands in slot 1 instead of 2, and slot 2 stays blank.
TEST_F(MoreGameDataTest, this_app_is_left_out_and_later_games_move_up) {
    server.Set(Catalogue(server.Game("com.other.one", "Fishing Trip") +
                         server.Game("com.maker.self", "Deer Hunter Pro") +
                         server.Game("com.other.two", "Safari Drive", "/icons/broken.jpg")));
    Create(server.Url("/catalogue.xml"));
    // The count is compared first, so the icon slot is looked at only once the catalogue has been
    // read.
    StepUntil([&] { return data->count == 2 && data->Icons[1] != nullptr; });
    EXPECT_EQ(data->ElementLength, 3);
    ASSERT_EQ(data->count, 2);
    EXPECT_EQ(data->GameName[1], "Safari Drive");
    EXPECT_EQ(data->GameBundleIds[1], "com.other.two");
    EXPECT_EQ(data->PlayStoreLink[0], "https://store.example/com.other.one");
    EXPECT_TRUE(data->GameName[2].empty());  // the last slot stays empty
    // Icons arrive independently of each other, so slot 1 being filled says nothing about slot 0.
    StepUntil([&] { return data->Icons[0] != nullptr; });
    ASSERT_TRUE(data->Icons[0]);
    EXPECT_EQ(data->Icons[0]->width, 2);  // decoded from the server's picture
    EXPECT_GT(data->Icons[1]->width, 0);  // an undecodable icon still fills its slot
    EXPECT_FALSE(data->Icons[2]);
    EXPECT_TRUE(data->IsReady());
    // Title and icon have to come from the same slot, here slot 0. The catalogue has no rating
    // element, and the expected rate value is then 1.
    MoreGameData::Data d = data->LoadingData();
    EXPECT_EQ(d.title, "Fishing Trip");
    ASSERT_TRUE(d.icon);
    EXPECT_EQ(d.icon->texture, data->Icons[0]);
    EXPECT_FLOAT_EQ(d.rateValue, 1.0f);
}

TEST_F(MoreGameDataTest, icons_are_kept_small_and_together_within_a_memory_budget) {
    // 64 games with a 512 x 512 icon each: scaled down to 256 on the long side, 8 MB for all of them.
    std::string games;
    // All 64 entries name the same picture, which the server encodes once and then serves from its
    // cache.
    for (int i = 0; i < 64; ++i)
        games += server.Game("com.other.g" + std::to_string(i), "Game " + std::to_string(i), "/icons/side512.png");
    server.Set(Catalogue(games));
    Create(server.Url("/catalogue.xml"));
    // Placeholders count as filled slots too, so the wait ends even when the budget stops real
    // icons from being kept.
    StepUntil(
        [&] {
            return data->count == 64 &&
                   std::all_of(data->Icons.begin(), data->Icons.end(), [](auto& i) { return i != nullptr; });
        },
        60);
    ASSERT_EQ(data->count, 64);
    // At four bytes a pixel, a 256 x 256 icon takes 262,144 bytes, so 8 MB holds 32 of them, while
    // all 64 would need 16 MB. Some slots must therefore end up with the placeholder.
    std::size_t bytes = 0;
    int full = 0;
    for (const auto& icon : data->Icons) {
        ASSERT_TRUE(icon);
        EXPECT_LE(std::max(icon->width, icon->height), 256);
        // Placeholders are left out of both the byte sum and the count of real icons.
        if (icon->name == "icon-placeholder") continue;
        EXPECT_EQ(icon->width, 256);
        ++full;
        bytes += icon->pixels.size();
    }
    EXPECT_LE(bytes, std::size_t{8} << 20) << "placeholders aside";
    // A lower bound, so that refusing nearly every icon cannot pass as keeping to the budget.
    EXPECT_GE(full, 16) << "the budget still holds a good share of real icons";
    EXPECT_TRUE(engine.log().Contains("budget", LogLevel::Warning));
}

TEST_F(MoreGameDataTest, an_icon_of_more_pixels_than_an_icon_needs_is_refused_before_it_is_decoded) {
    // 2048 x 2048 fits the byte cap (one colour) but is sixteen times what a 256-pixel icon is made from.
    // Both pictures are made before the game asks: a sanitized build takes seconds to encode them, and
    // a server that long silent would fail the downloads as too slow.
    for (int side : {2048, 1024}) server.large[side] = http_test::LargePng(side);
    server.Set(Catalogue(server.Game("com.other.big", "Big Icon", "/icons/side2048.png") +
                         server.Game("com.other.fits", "Fits", "/icons/side1024.png")));
    // The pictures were put into the server's map without its mutex, which relies on no request
    // being sent before this call.
    Create(server.Url("/catalogue.xml"));
    StepUntil([&] { return data->count == 2 && data->Icons[0] != nullptr && data->Icons[1] != nullptr; }, 60);
    ASSERT_EQ(data->count, 2);
    ASSERT_TRUE(data->Icons[0]);
    // The refused icon still gets a picture, so its slot does not stay null.
    EXPECT_EQ(data->Icons[0]->name, "icon-placeholder");
    EXPECT_TRUE(engine.log().Contains("2048x2048 exceeds", LogLevel::Warning));
    ASSERT_TRUE(data->Icons[1]);
    // 1024 x 1024 is 1,048,576 pixels, a quarter of the refused picture, and is scaled down by
    // four on each side.
    EXPECT_EQ(data->Icons[1]->width, 256) << "the largest icon allowed (exactly the cap) still decodes";
}

TEST_F(MoreGameDataTest, unusable_catalogues_leave_nothing_ready) {
    struct Case {
        const char* what;
        std::string text;
        // Expected ElementLength, the games found in the text; the next field is the expected
        // count, the slots filled. They differ when an entry is skipped or ends the load.
        int elements;
        int filled;
    };
    const std::vector<Case> cases = {
        {"only this app", Catalogue(server.Game("com.maker.self", "Deer Hunter Pro")), 1, 0},
        {"not XML", "<MoreGames><Game>", 0, 0},
        {"no games", "<Other/>", 0, 0},
        {"a game without a name ends the load",
         Catalogue(server.Game("com.other.one", "Fishing Trip") +
                   "<Game><bundleid>x</bundleid><GameIcon>y</GameIcon><PlayStoreLink>z</PlayStoreLink></Game>"),
         2, 1},
        {"too large", Catalogue(std::string(300u << 10, ' ')), 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new component for each row, so nothing read from one text carries over to the next.
        MoreGameData& d = *engine.CreateObject("Catalogue").AddComponent<MoreGameData>();
        d.ReadCatalogue(c.text);
        EXPECT_EQ(d.ElementLength, c.elements);
        EXPECT_EQ(d.count, c.filled);
        // In the row with the nameless game one slot is filled, yet the component must not report
        // ready: a positive count alone is not enough.
        EXPECT_FALSE(d.IsReady());
    }
}

TEST_F(MoreGameDataTest, an_unfinished_catalogue_fetches_no_icons) {
    server.Set(Catalogue(server.Game("com.other.one", "Fishing Trip") +
                         "<Game><bundleid>x</bundleid><GameIcon>y</GameIcon><PlayStoreLink>z</PlayStoreLink></Game>"));
    Create(server.Url("/catalogue.xml"));
    StepUntil([&] { return data->ElementLength == 2; });
    // A few more frames after the catalogue is read, to give an icon request the chance to show
    // up.
    Step(5);
    EXPECT_EQ(engine.Service<HttpSystem>().client().activeCount(), 0);  // no icon was asked for
    EXPECT_EQ(data->count, 1);
    EXPECT_FALSE(data->IsReady());
}

TEST_F(MoreGameDataTest, a_refused_catalogue_stays_empty) {
    Create("http://127.0.0.1:" + std::to_string(http_test::ClosedPort()) + "/catalogue.xml");
    // Both values checked below are also what an untouched component would show, so they mean
    // something only after the request has ended.
    StepUntil([&] { return Settled(); });
    EXPECT_EQ(data->ElementLength, 0);
    EXPECT_FALSE(data->IsReady());
}

TEST_F(MoreGameDataTest, the_choice_avoids_names_like_this_apps_own) {
    MoreGameData& d = *engine.CreateObject("Catalogue").AddComponent<MoreGameData>();
    // "Deer Hunter Pro 2" shares 15 positions with "Deer Hunter Pro"; "Fishing" shares none.
    d.count = 2;
    d.GameName = {"Deer Hunter Pro 2", "Fishing"};
    // The choice is random, so a single draw could hit the right name by luck; twenty rounds make
    // that unlikely.
    for (int i = 0; i < 20; ++i) {
        d.SetGameIndex();
        EXPECT_EQ(d.GameName[static_cast<std::size_t>(d.gameIndex)], "Fishing");
        EXPECT_LE(d.gameRandomCount, 30);
    }
    // Two games both named like the app: 30 re-draws, then the last draw stands.
    d.GameName = {"Deer Hunter Pro", "Deer Hunter Pro"};
    d.SetGameIndex();
    EXPECT_EQ(d.gameRandomCount, 30);
    // Even when the re-draws are used up, the index must still point at one of the two games.
    EXPECT_GE(d.gameIndex, 0);
    EXPECT_LT(d.gameIndex, 2);
    // Compares position by position: a, b and d match, c against x does not, and the extra "zz"
    // has no counterpart.
    EXPECT_EQ(MoreGameData::SameCharacters("abcd", "abxdzz"), 3);
}

TEST_F(MoreGameDataTest, overlays_go_under_the_facade_canvas_once) {
    engine.settings().Set("ads.mediation", "none");
    AdsManager* ads = nullptr;
    Canvas* canvasPtr = nullptr;
    {
        Engine::BuildScope scope(engine);
        ads = engine.CreateObject("AdsManager").AddComponent<AdsManager>();
        canvasPtr = &ui::MakeCanvas(engine, "Canvas");
    }
    Canvas& canvas = *canvasPtr;
    ads->SetCanvas(&canvas.gameObject());
    MoreGameData& d = *engine.CreateObject("Catalogue").AddComponent<MoreGameData>();
    // The templates build nothing; their names alone tell which variant was chosen.
    d.InterstitialTop = Template{"InterTop", [](GameObject&) {}};
    d.InterstitialBottom = Template{"InterBottom", [](GameObject&) {}};
    d.BannerTop = Template{"BannerTop", [](GameObject&) {}};
    d.BannerBottom = Template{"BannerBottom", [](GameObject&) {}};

    d.ShowMoreGamesInterstitial();
    d.ShowMoreGamesInterstitial();
    ASSERT_TRUE(d.tempInterstitial());
    EXPECT_EQ(d.tempInterstitial()->transform().parent(), &canvas.gameObject().transform());
    EXPECT_EQ(d.tempInterstitial()->name, "InterBottom");  // the canvas does not carry the facade
    d.ShowMoreGamesBanner();
    EXPECT_FALSE(d.tempBanner());  // not over an interstitial
    // Clears the way for the banner, which was refused while the interstitial was up. No frame is
    // stepped in between, so the state has to change within the call.
    d.HideMoreGamesInterstitial();
    d.HideMoreGamesInterstitial();  // hiding nothing is harmless
    EXPECT_FALSE(d.IsIntertitial);
    d.HideMoreGamesBanner();
    d.ShowMoreGamesBanner();
    ASSERT_TRUE(d.tempBanner());
    EXPECT_EQ(d.tempBanner()->name, "BannerBottom");
}
