/*
 * Checks the promotion widget and the full promotion screen as a player meets them: what they
 * show, and which address a click opens. Build places the facade, the catalogue component, a
 * canvas and the widget in one engine; frames are then stepped until games have arrived or the
 * catalogue counts as unavailable. Opened addresses are read back from the app object and events
 * from the facade. The overlay needs the canvas to be handed to the facade first, which Build
 * leaves to OpenScreen or the test.
 */
#include "EngineFixture.h"
#include "PromoServer.h"

#include "promo/MoreGameData.h"
#include "promo/MoreGamesList.h"
#include "promo/MoreGamesScreens.h"
#include "promo/MoreGames_Loading.h"
#include "promo/MoreGames_MainMenu.h"
#include "services/AdsManager.h"
#include "services/StoreLinks.h"

#include "platform/App.h"
#include "platform/Settings.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiFactory.h"

#include <algorithm>
#include <chrono>
#include <thread>

using namespace game::services;
using namespace game::promo;
using namespace platform;
using testing_support::EngineTest;

struct WithCatalogue {
    promo_test::CatalogueServer server;
};

// WithCatalogue stands before EngineTest so that the server outlives the engine and the requests
// it may still have running.
struct ScreensTest : WithCatalogue, EngineTest {
    MoreGameData* data = nullptr;
    MoreGames_MainMenu* widget = nullptr;
    AdsManager* ads = nullptr;
    Canvas* canvas = nullptr;

    ScreensTest() {
        engine.settings().Set("app.identifier", "com.maker.self");
        engine.settings().Set("ads.mediation", "none");
        // Replaces the opener with one that reports success, so no browser starts while the tests
        // run; the addresses are still read through openedUrls.
        engine.app().urlOpener = [](const std::string&) { return true; };
    }
    // The catalogue address reaches the component through the settings, so it has to be set before
    // AddMoreGameData. Calling Build again overwrites the four pointers, so a test that does so
    // must destroy the old objects first.
    void Build(const std::string& catalogueUrl) {
        engine.settings().Set("promo.catalogue_url", catalogueUrl);
        Engine::BuildScope scope(engine);
        ads = engine.CreateObject("AdsManager").AddComponent<AdsManager>();
        data = &AddMoreGameData(engine);
        canvas = &ui::MakeCanvas(engine, "Canvas");
        widget = &PlaceMoreGamesWidget(canvas->gameObject(), {0, 0}, {100, 120});
    }
    // Returns without a failure when time runs out, so the caller must assert what it waited for.
    void StepUntil(const std::function<bool()>& done, double seconds = 20) {
        auto giveUp = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (!done() && std::chrono::steady_clock::now() < giveUp) {
            Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    // Counts the list items that are switched on; the list may hold more games than are shown, and
    // empty references are skipped.
    int Shown() {
        return static_cast<int>(std::count_if(widget->gamesList.begin(), widget->gamesList.end(),
                                              [](const Ref<GameObject>& g) { return g && g->activeSelf(); }));
    }
    // Gives an empty string when nothing has been opened, so it can be called at any point, also
    // inside a failure message.
    std::string LastOpened() {
        const auto& urls = engine.app().openedUrls();
        return urls.empty() ? "" : urls.back();
    }
    bool Logged(const std::string& event) {
        const auto& e = ads->events();
        return std::find(e.begin(), e.end(), event) != e.end();
    }
    // The canvas is handed over first because the overlay is placed under it. The check is an
    // EXPECT since ASSERT macros work only in functions returning void. The returned reference is
    // valid only as long as the overlay exists.
    MoreGames_Loading& OpenScreen() {
        ads->SetCanvas(&canvas->gameObject());
        data->ShowMoreGamesInterstitial();
        EXPECT_TRUE(data->tempInterstitial());
        return *data->tempInterstitial()->GetComponent<MoreGames_Loading>();
    }
};

// Two different fallbacks are at work: the widget's download button goes to the developer page,
// the screen's button to the fallback address. Distinct values show which one was used.
TEST_F(ScreensTest, without_a_server_nothing_is_shown_and_the_buttons_fall_back) {
    engine.settings().Set("store.developer_page", "https://store.example/dev/maker");
    engine.settings().Set("promo.fallback_url", "https://store.example/fallback");
    Build("http://127.0.0.1:" + std::to_string(http_test::ClosedPort()) + "/catalogue.xml");
    MoreGames_Loading& screen = OpenScreen();
    // Time for the refused connection to come back, so that the empty list is the outcome and not
    // just the starting state.
    StepSeconds(1);
    EXPECT_TRUE(widget->gamesList.empty());
    EXPECT_FALSE(screen.myData.has_value());
    EXPECT_TRUE(screen.title->text.empty());

    widget->DownloadGameButton();
    EXPECT_EQ(LastOpened(), "https://store.example/dev/maker");
    screen.download->Click();
    EXPECT_EQ(LastOpened(), "https://store.example/fallback");
    // With no game on display there is nothing to count as an impression.
    EXPECT_FALSE(Logged("moregames_impression"));
}

TEST_F(ScreensTest, one_other_game_is_always_the_one_shown) {
    server.Set("<MoreGames>" + server.Game("com.maker.self", "Us") + server.Game("com.other.one", "Fishing Trip") +
               "</MoreGames>");
    Build(server.Url("/catalogue.xml"));
    // The list is filled some frames after the catalogue arrives, so the item must not be touched
    // before this.
    StepUntil([&] { return !widget->gamesList.empty(); });
    ASSERT_EQ(widget->gamesList.size(), 1u);
    EXPECT_EQ(Shown(), 1);
    GameObject* item = widget->gamesList[0].get();
    EXPECT_EQ(item->name, "Fishing Trip");
    auto* entry = item->GetComponent<MoreGamesList>();
    ASSERT_TRUE(entry->icon->sprite);
    // The widget shares the texture held by the catalogue component instead of having its own
    // copy.
    EXPECT_EQ(entry->icon->sprite->texture, data->Icons[0]);
    EXPECT_TRUE(Logged("moregames_impression"));

    widget->DownloadGameButton();
    // The two buttons take different routes: this one puts the bundle identifier into a store
    // details address, while the list item below opens the link given in the catalogue.
    EXPECT_EQ(LastOpened(), "https://play.google.com/store/apps/details?id=com.other.one");
    item->GetComponent<Button>()->Click();
    EXPECT_EQ(LastOpened(), "https://store.example/com.other.one");
    EXPECT_TRUE(Logged("moregames_clicked"));

    // The promotion screen shows the same game and closes its overlay, even when enabled twice.
    MoreGames_Loading& screen = OpenScreen();
    GameObject& overlay = screen.gameObject();
    // Switching the overlay off and on runs its enabling a second time. If that hooked up the
    // buttons or the data wrongly, the checks below would show it.
    overlay.SetActive(false);
    overlay.SetActive(true);
    StepUntil([&] { return screen.myData.has_value(); });
    ASSERT_TRUE(screen.myData.has_value());
    EXPECT_EQ(screen.title->text, "Fishing Trip");
    EXPECT_EQ(screen.icon->sprite->texture, data->Icons[0]);
    // The catalogue gives no rating, and the stars are then drawn full.
    EXPECT_FLOAT_EQ(screen.stars->fillAmount, 1.0f);
    screen.download->Click();
    EXPECT_EQ(LastOpened(), "https://store.example/com.other.one");
    screen.ExitButton->Click();
    // The overlay is checked one frame after the click. From here on the screen and overlay
    // references must not be used.
    Step();
    EXPECT_FALSE(data->tempInterstitial());
    EXPECT_FALSE(data->IsIntertitial);
}

TEST_F(ScreensTest, more_games_opens_the_full_promotion_screen) {
    server.Set("<MoreGames>" + server.Game("com.other.one", "Fishing Trip") + "</MoreGames>");
    Build(server.Url("/catalogue.xml"));
    ads->SetCanvas(&canvas->gameObject());
    // The same button opens the developer page when there is no catalogue, so the click has to
    // wait until games are there.
    StepUntil([&] { return !widget->gamesList.empty(); });
    Step();
    EXPECT_FALSE(widget->unavailableNote->activeSelf());
    engine.Find("moreGamesBtn")->GetComponent<Button>()->Click();
    ASSERT_TRUE(data->tempInterstitial());
    EXPECT_NE(data->tempInterstitial()->GetComponent<MoreGames_Loading>(), nullptr);
}

TEST_F(ScreensTest, offline_the_widget_says_so_and_more_games_opens_the_developer_page) {
    engine.settings().Set("store.developer_page", "https://store.example/dev/maker");
    Build("http://127.0.0.1:" + std::to_string(http_test::ClosedPort()) + "/catalogue.xml");
    ads->SetCanvas(&canvas->gameObject());
    StepUntil([&] { return data->Unavailable(); });
    // One more frame lets the widget react to the state the data component has just reached.
    Step();
    ASSERT_TRUE(data->Unavailable());
    EXPECT_TRUE(widget->unavailableNote->activeInHierarchy());
    EXPECT_NE(widget->unavailableNote->GetComponent<Text>()->text.find("Offline"), std::string::npos);
    engine.Find("moreGamesBtn")->GetComponent<Button>()->Click();
    // Without games the click must not put up an empty promotion screen; it goes to the developer
    // page instead.
    EXPECT_FALSE(data->tempInterstitial());
    EXPECT_EQ(LastOpened(), "https://store.example/dev/maker");
}

// Needs no engine, as DetailsPage is a static function working on its two arguments. Letters,
// dots, underscores, digits and hyphens pass.
TEST(MoreGamesDetailsPage, only_a_plain_store_identifier_goes_into_the_address) {
    const std::string page = "https://store.example/details?id=";
    EXPECT_EQ(MoreGames_MainMenu::DetailsPage(page, "com.other_one-2"), page + "com.other_one-2");
    // These are turned down rather than escaped. "com.other&referrer=x", for instance, would add a
    // second parameter to the address, and "x#y" would cut the identifier short at the fragment.
    for (const char* bad : {"", "com.other&referrer=x", "a b", "x#y", "../z"})
        EXPECT_EQ(MoreGames_MainMenu::DetailsPage(page, bad), "") << bad;
}

TEST_F(ScreensTest, the_note_says_offline_only_when_the_server_cannot_be_reached) {
    struct Case {
        const char* what;
        std::string url;
        // The whole expected text, line breaks included, since it is compared for equality.
        const char* note;
    };
    // Both rows end without games but for different reasons: in the first nothing listens on the
    // port, in the second the server answers but has no route for /missing.xml, which gives a 404.
    const Case cases[] = {
        {"no server", "http://127.0.0.1:" + std::to_string(http_test::ClosedPort()) + "/catalogue.xml",
         "Offline:\nno games\nto show"},
        {"no catalogue on a server that answers", server.Url("/missing.xml"), "No games\nto show"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Build(c.url);
        StepUntil([&] { return data->Unavailable(); });
        Step();
        ASSERT_TRUE(data->Unavailable());
        EXPECT_TRUE(widget->unavailableNote->activeInHierarchy());
        EXPECT_EQ(widget->unavailableNote->GetComponent<Text>()->text, c.note);
        // Clears away this round's objects before the next Build makes new ones; the step after
        // the three calls gives the engine a frame to finish their removal.
        engine.Destroy(&data->gameObject());
        engine.Destroy(&canvas->gameObject());
        engine.Destroy(&ads->gameObject());
        Step();
    }
}

TEST_F(ScreensTest, without_a_catalogue_or_a_configured_developer_page_more_games_offers_no_button_and_opens_nothing) {
    engine.settings().Set("store.developer_page", "");
    engine.settings().Set("promo.fallback_url", "");
    Build(server.Url("/missing.xml"));
    ads->SetCanvas(&canvas->gameObject());
    StepUntil([&] { return data->Unavailable(); });
    Step();
    // The pointer is kept because the button is hidden, not destroyed: the same object is expected
    // to come back further down.
    GameObject* button = widget->moreGamesButton;
    ASSERT_NE(button, nullptr);
    EXPECT_FALSE(button->activeInHierarchy()) << "a button that can open nothing is not offered";
    // Called directly, since a hidden button cannot be used to reach it.
    widget->OpenMoreGames();
    // The screen can still be opened without any games, so its own button needs the same check.
    MoreGames_Loading& screen = OpenScreen();
    screen.download->Click();
    EXPECT_TRUE(engine.app().openedUrls().empty()) << LastOpened();

    // A developer page configured later brings the button back, and it opens that page.
    engine.settings().Set("store.developer_page", "https://store.example/dev/maker");
    // A single frame is enough: the widget picks up the changed setting while running, with no
    // rebuild.
    Step();
    EXPECT_TRUE(button->activeInHierarchy());
    button->GetComponent<Button>()->Click();
    EXPECT_EQ(LastOpened(), "https://store.example/dev/maker");
}

TEST(PromoDefaults, no_placeholder_address_is_built_in) {
    // Goes through every default, and the key in the message names the entry that fails.
    for (const auto& [key, url] : PromoDefaultSettings()) EXPECT_EQ(url.find("id=example"), std::string::npos) << key;
    // at() throws when the key is absent, so the entry has to exist as well as be blank.
    EXPECT_EQ(links::StoreLinkDefaults().at(links::kDeveloperPage), "") << "no developer page is known";
}
