// The main menu as built for the game, at 1280 x 720 and at a phone's 19.5:9: on every panel, page and
// dialog each visible text fits its box at the size it is drawn, stays on the screen, and no two
// buttons a player can press overlap.
#include "EngineFixture.h"

#include "content/Game.h"
#include "menus/GameController.h"
#include "menus/PlayModes.h"
#include "menus/PopUp.h"
#include "stores/GunStore.h"
#include "stores/InappStore.h"

#include "platform/Prefs.h"
#include "platform/Resources.h"
#include "platform/Scenes.h"
#include "platform/text/Font.h"
#include "platform/text/TextLayout.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

using namespace platform;

namespace {

// Regular and bold faces loaded from the engine's resources, so the tests can measure texts
// themselves. Each measured text picks one of the two by its bold flag.
struct Fonts {
    std::unique_ptr<Font> regular, bold;
    explicit Fonts(Engine& e) {
        auto load = [&e](const char* path) {
            auto bytes = e.resources().LoadBytes(path);
            return std::make_unique<Font>(
                std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(bytes->data()), bytes->size()));
        };
        regular = load("Fonts/DejaVuSans");
        bold = load("Fonts/DejaVuSans-Bold");
    }
};

// A group faded to zero alpha hides its objects while they stay active, so activity alone would
// count texts and buttons that the player can't see.
bool Shown(const GameObject& o) { return o.activeInHierarchy() && GroupStateOf(o).alpha > 0.001f; }

// The slack lets neighbours touch or share up to one pixel, which rounding to the screen can
// cause. With a from 0 to 100, a b starting at 99 passes (99 + 1 is not below 100), while one
// starting at 98 overlaps if they also meet vertically.
bool Overlap(const Rect& a, const Rect& b) {
    const float slack = 1;
    return a.x + slack < b.x + b.width && b.x + slack < a.x + a.width && a.y + slack < b.y + b.height &&
           b.y + slack < a.y + a.height;
}

struct LayoutCase {
    int width, height;
};

// Each test at each screen size gets its own engine with the Main scene loaded. The checks take
// their pixel positions from ScreenRect, so they hold for the size given by the parameter.
class MenuLayoutTest : public ::testing::TestWithParam<LayoutCase> {
protected:
    std::string dir = testing_support::FreshDir("layout");
    std::unique_ptr<Engine> engine;
    std::unique_ptr<Fonts> fonts;
    game::menus::GameController* gc = nullptr;

    // The screen size and prefs are set before Main is loaded, so the menu is built with them in
    // place. A failed ASSERT here makes the test framework skip the test body, so the tests may
    // use gc and fonts without checking them.
    void SetUp() override {
        EngineOptions o;
        o.dataDir = dir;
        o.echoLog = false;
        o.resources = content::BuiltInDocuments();
        o.screenWidth = GetParam().width;
        o.screenHeight = GetParam().height;
        engine = std::make_unique<Engine>(o);
        engine->screen().width = o.screenWidth;
        engine->screen().height = o.screenHeight;
        auto& prefs = engine->prefs();
        prefs.SetInt("PheliDafa", 2);  // a returning player: no jump into the hunt
        prefs.SetInt("curr_xp", 10);   // with the assault series open
        // Balances long enough to test the header's boxes.
        prefs.SetInt("total_cash", 1234567);
        prefs.SetInt("total_gold", 99999);
        prefs.SetInt("player_score", 9876543);
        content::RegisterScenes(*engine);
        ASSERT_TRUE(engine->scenes().LoadImmediately("Main"));
        Step(2);
        gc = engine->FindObjectOfType<game::menus::GameController>();
        ASSERT_NE(gc, nullptr);
        fonts = std::make_unique<Fonts>(*engine);
    }
    // The engine is destroyed before its data directory is removed, so the files don't vanish
    // under a running engine.
    void TearDown() override {
        engine.reset();
        std::filesystem::remove_all(dir);
    }
    // Time advances in fixed sixtieths of a second, independent of the clock, so a view is
    // measured at the same moment on a slow machine as on a fast one.
    void Step(int frames) {
        for (int i = 0; i < frames; ++i) engine->Tick(1.0 / 60);
    }

    /// Every visible text under `root` fits its box; `where` names the view for failures.
    void ExpectTextsFit(GameObject& root, const std::string& where) {
        for (Text* t : root.GetComponentsInChildren<Text>()) {
            if (t->text.empty() || !Shown(t->gameObject())) continue;
            auto* rt = t->rectTransform();
            // k turns canvas units into screen pixels. ScreenRect is already in pixels, so the
            // font size has to be scaled by k before the two can be compared: size 26 at k = 1.5
            // is measured at 39 px.
            float k = rt->hierarchyScale() * rt->canvas()->scaleFactor();
            Rect r = rt->ScreenRect();
            int size = std::max(1, int(std::lround(t->fontSize * k)));
            // A best-fit text may shrink to its minimum size, so it is enough that it fits there.
            // The lower bound of 1 keeps a small size at a small scale from rounding to zero.
            if (t->bestFit) size = std::max(1, int(std::lround(t->minSize * k)));
            Font& font = t->bold ? *fonts->bold : *fonts->regular;
            // Wrapping at the box's width turns a long text into more lines, which the height
            // check then judges. The width check is left to catch what wrapping can't narrow, such
            // as one long word.
            Vec2 m = MeasureText(font, t->text, size, r.width);
            EXPECT_LE(m.y, r.height + 0.5f) << where << ": '" << t->text << "' (" << t->gameObject().name << ") needs "
                                            << m.y << " px of " << r.height;
            EXPECT_LE(m.x, r.width + 0.5f) << where << ": '" << t->text << "' (" << t->gameObject().name << ")";
            ExpectOnScreen(*rt, where + ": text " + t->gameObject().name);
        }
    }
    // Half a pixel of tolerance on each side absorbs rounding: at 1280 wide, a right edge at
    // 1280.5 still passes.
    void ExpectOnScreen(RectTransform& rt, const std::string& what) {
        Rect r = rt.ScreenRect();
        auto& s = engine->screen();
        EXPECT_GE(r.x, -0.5f) << what;
        EXPECT_GE(r.y, -0.5f) << what;
        EXPECT_LE(r.x + r.width, s.width + 0.5f) << what;
        EXPECT_LE(r.y + r.height, s.height + 0.5f) << what;
    }
    /// No two pressable buttons under `root` overlap, and each is on the screen.
    void ExpectButtonsApart(GameObject& root, const std::string& where) {
        // A control whose group lets raycasts through can't take a tap, so it may lie under or
        // over another without being ambiguous. Controls that do block raycasts are compared even
        // if they are disabled.
        std::vector<Selectable*> live;
        for (Selectable* s : root.GetComponentsInChildren<Selectable>())
            if (Shown(s->gameObject()) && GroupStateOf(s->gameObject()).blocksRaycasts) live.push_back(s);
        for (size_t i = 0; i < live.size(); ++i) {
            Rect a = live[i]->gameObject().GetComponent<RectTransform>()->ScreenRect();
            ExpectOnScreen(*live[i]->gameObject().GetComponent<RectTransform>(),
                           where + ": " + live[i]->gameObject().name);
            // Starting at i + 1 compares each pair once and keeps a button from being compared
            // with itself.
            for (size_t j = i + 1; j < live.size(); ++j) {
                Rect b = live[j]->gameObject().GetComponent<RectTransform>()->ScreenRect();
                EXPECT_FALSE(Overlap(a, b))
                    << where << ": " << live[i]->gameObject().name << " overlaps " << live[j]->gameObject().name;
            }
        }
    }
    // The search starts at the controller's object and not at the opened panel, so the header and
    // a panel wrongly left showing are checked against the new one too.
    void CheckView(const std::string& where) {
        ExpectTextsFit(gc->gameObject(), where);
        ExpectButtonsApart(gc->gameObject(), where);
    }
};

// Hidden objects are skipped by the checks, so each panel has to be open before its pages are
// stepped through; otherwise the pages would pass without being looked at. A frame runs after each
// change, before anything is measured.
TEST_P(MenuLayoutTest, every_panel_and_page_fits_its_texts_and_keeps_its_buttons_apart) {
    auto& prefs = engine->prefs();
    auto* modes = engine->FindObjectOfType<game::menus::PlayModes>();
    auto* store = engine->FindObjectOfType<game::stores::GunStore>();
    auto* currency = engine->FindObjectOfType<game::stores::InappStore>();
    for (auto& ref : gc->Menues) {
        GameObject* panel = ref.get();
        gc->OpenMenu(panel->name);
        Step(1);
        CheckView(panel->name);
    }
    gc->OpenMenu("LevelSelection");
    for (const char* series : {"rifle", "shotgun"}) {
        // Both level prefs get the same value, so the page shows the wanted level whichever series
        // is current. They are written before Load, which brings the page up to date with them.
        for (int level : {1, 14}) {
            prefs.SetString("CurrentSeries", series);
            prefs.SetInt("CurrentRifleLevel", level);
            prefs.SetInt("CurrentShotgunLevel", level);
            modes->Load();
            Step(1);
            CheckView(std::string("series ") + series + " level " + std::to_string(level));
        }
    }
    gc->OpenMenu("GunStore");
    for (auto& gun : store->MyRifles) {
        store->displayRifleGun(gun.name);
        Step(1);
        CheckView("gun store " + gun.name);
    }
    for (auto& gun : store->MyShotgun) {
        store->displayShotGun(gun.name);
        Step(1);
        CheckView("gun store " + gun.name);
    }
    gc->OpenMenu("GameStore");
    for (const char* page : {"CashPacks", "GoldPacks"}) {
        currency->showPack(page);
        Step(1);
        CheckView(page);
    }
    gc->OpenMenu("Tasks");
    for (const char* sub : {"DailyTasks", "GameAch"}) {
        gc->OpenTask(sub);
        Step(1);
        CheckView(sub);
    }
}

TEST_P(MenuLayoutTest, every_dialog_fits_its_texts) {
    // One row per dialog wording, passed straight to PopUp::Create. The titles and messages differ
    // in length, and one message has a line break of its own, so both wrapped and broken lines are
    // measured.
    struct Dialog {
        const char* title;
        const char* message;
        const char* button;
        const char* action;
    } dialogs[] = {
        {"Exit", "Do you want to exit?", "Yes", "quit"},
        {"Season Locked", "Do you want to purchase using 200 Gold?", "PURCHASE", "purchaseSeasonSnow"},
        {"Not Enough Gold", "Do you want to purchase Gold packs?", "YES", "nogold"},
        {"Watch Video!", "Watch Video and get reward of 100 Cash", "Watch Now", "RewardedVideo"},
        {"Do you like the game?", "Please take a minute of your time to Review our game on the Google Playstore!",
         "REVIEW", "review"},
        {"Not Enough Cash", "You have insufficient 'Cash'!\nDo you want to purchase Cash Packs?", "Store", "nocash"},
        {"Insufficient Gold", "Do you want to purchase Gold Packs?", "Store", "nogold"},
    };
    for (const Dialog& d : dialogs) {
        game::menus::PopUp* p = game::menus::PopUp::Create(*gc, "Check", d.title, d.message, d.button, d.action);
        ASSERT_NE(p, nullptr);
        Step(1);
        // The checks start at the dialog and not at the controller, because the menu's buttons
        // still lie beneath it and would be reported as overlaps.
        ExpectTextsFit(p->gameObject(), d.title);
        ExpectButtonsApart(p->gameObject(), d.title);
        // The dialog is destroyed and a frame is run before the next is made, so that they don't
        // pile up under the controller.
        engine->Destroy(&p->gameObject());
        Step(1);
    }
}

TEST_P(MenuLayoutTest, a_dialogs_dim_covers_the_whole_screen_over_the_header_and_every_panel) {
    game::menus::PopUp* p = game::menus::PopUp::Create(*gc, "Exit", "Exit", "Do you want to exit?", "Yes", "quit");
    ASSERT_NE(p, nullptr);
    Step(1);
    auto* dim = p->gameObject().GetComponent<Image>();
    ASSERT_NE(dim, nullptr);
    Rect r = dim->rectTransform()->ScreenRect();
    auto& s = engine->screen();
    // These bounds are one-sided: the dim may reach past the screen's edges but may not stop more
    // than half a pixel short of them.
    EXPECT_LE(r.x, 0.5f);
    EXPECT_LE(r.y, 0.5f);
    EXPECT_GE(r.x + r.width, s.width - 0.5f);
    EXPECT_GE(r.y + r.height, s.height - 0.5f);
    // Later entries are drawn on top, so whatever follows the dim must belong to the dialog or be
    // invisible. The ASSERT on the found position comes first because the loop starts one past it,
    // which would be invalid at the end of the list.
    auto order = engine->GetSystem<EventSystem>()->DrawOrder();
    auto at = std::find(order.begin(), order.end(), dim);
    ASSERT_NE(at, order.end());
    for (auto it = at + 1; it != order.end(); ++it)
        EXPECT_TRUE((*it)->transform().IsChildOf(p->transform()) || !Shown((*it)->gameObject()))
            << "'" << (*it)->gameObject().name << "' is drawn over the dialog's dim";
}

TEST_P(MenuLayoutTest, task_and_achievement_rows_stand_apart_and_their_parts_do_not_run_into_each_other) {
    gc->OpenMenu("Tasks");
    for (const char* sub : {"DailyTasks", "GameAch"}) {
        gc->OpenTask(sub);
        Step(2);
        std::vector<Rect> cards;
        for (Image* img : engine->Find(sub)->GetComponentsInChildren<Image>()) {
            // The image named rowBack is a row's card, and its parent is the row that holds the
            // other parts. Each card is compared with those already gathered, so each pair of rows
            // is tested once.
            if (img->gameObject().name != "rowBack") continue;
            Rect card = img->rectTransform()->ScreenRect();
            for (const Rect& other : cards) EXPECT_FALSE(Overlap(card, other)) << sub << ": two rows touch";
            cards.push_back(card);
            Transform& row = *img->transform().parent();
            std::vector<std::pair<std::string, Rect>> parts;
            // A part that the row doesn't have is left out rather than failed, since Find gives
            // null for it; the remaining parts are compared in pairs.
            for (const char* name : {"TaskTitle", "bar", "taskStatus", "rewardText", "btn", "RewardIcon"})
                if (Transform* t = row.Find(name))
                    parts.push_back({name, t->gameObject().GetComponent<RectTransform>()->ScreenRect()});
            for (size_t i = 0; i < parts.size(); ++i) {
                for (size_t j = i + 1; j < parts.size(); ++j)
                    EXPECT_FALSE(Overlap(parts[i].second, parts[j].second))
                        << sub << ": " << parts[i].first << " runs into " << parts[j].first;
            }
        }
        // Without a minimum count, a page whose rows had been renamed or lost would pass with
        // nothing compared.
        EXPECT_GE(cards.size(), 2u) << sub;
    }
}

TEST_P(MenuLayoutTest, the_result_screens_score_caption_and_value_are_a_space_apart) {
    GameObject& screen = engine->Instantiate(gc->GameOver, &gc->transform());
    Step(1);
    // A missing object is reported with EXPECT and answered with an empty Rect, because the
    // framework's fatal ASSERT can't be used in a function that returns a value.
    auto rectOf = [&](const char* name) {
        Transform* t = screen.transform().Find(std::string("card/") + name);
        EXPECT_NE(t, nullptr) << name;
        return t ? t->gameObject().GetComponent<RectTransform>()->ScreenRect() : Rect{};
    };
    Rect caption = rectOf("scoreCaption"), value = rectOf("ScoreTxt");
    auto* valueText = screen.transform().Find("card/ScoreTxt")->gameObject().GetComponent<Text>();
    float k = valueText->rectTransform()->hierarchyScale() * valueText->rectTransform()->canvas()->scaleFactor();
    // The width of a space is taken as the difference between two strings, so the letters cancel
    // out: if "a a" measures 30 px and "aa" 22, the space is 8.
    float space = MeasureText(*fonts->regular, "a a", int(std::lround(26 * k))).x -
                  MeasureText(*fonts->regular, "aa", int(std::lround(26 * k))).x;
    // The caption is drawn against its right edge and the value against its left edge.
    EXPECT_GE(value.x - (caption.x + caption.width), space);
}

// Each case writes the prefs before creating the result screen, then finds the outer edges of the
// buttons that are showing and compares their middle with the card's. Buttons from 100 to 300 and
// from 320 to 520 have their middle at 310.
TEST_P(MenuLayoutTest, the_result_cards_buttons_sit_centred_on_the_card_whichever_are_shown) {
    struct Case {
        const char* what;
        int bonus;  // something to double, or not
        std::vector<const char*> shown;
    };
    const Case cases[] = {
        {"collect alone", 0, {"CollectButtton"}},
        {"collect and double", 40, {"CollectButtton", "doubleReward"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine->prefs().SetString("GameStatus", "GameOver");
        engine->prefs().SetInt("LevelBonus", c.bonus);
        engine->prefs().SetInt("PlayerGameScore", 0);
        GameObject& screen = engine->Instantiate(gc->GameOver, &gc->transform());
        Step(2);
        Rect card = screen.transform().Find("card")->gameObject().GetComponent<RectTransform>()->ScreenRect();
        // The extreme starting values give way to the first button found. The ASSERT on the count
        // must precede the centring check, since with no button showing the two would average to a
        // meaningless 0.
        float left = 1e9f, right = -1e9f;
        int shown = 0;
        for (const char* name : {"CollectButtton", "doubleReward"}) {
            GameObject& b = screen.transform().Find(std::string("card/") + name)->gameObject();
            if (!b.activeInHierarchy()) continue;
            ++shown;
            Rect r = b.GetComponent<RectTransform>()->ScreenRect();
            left = std::min(left, r.x);
            right = std::max(right, r.x + r.width);
        }
        ASSERT_EQ(shown, static_cast<int>(c.shown.size()));
        EXPECT_NEAR((left + right) / 2, card.x + card.width / 2, 1.0f) << "the row of buttons is off centre";
        // The finished screen is removed before the next case, so two result cards never stand
        // under the controller together.
        engine->Destroy(&screen);
        Step(1);
    }
}

// LoadScene is given a few frames, and the active name is asserted before anything is measured, so
// a scene that didn't change can't pass as Records. The checks start at this scene's Canvas
// because gc was found in Main.
TEST_P(MenuLayoutTest, the_records_screen_fits_its_texts) {
    engine->prefs().SetInt("Game_Deer_kills", 123456);
    engine->scenes().LoadScene("Records");
    Step(3);
    ASSERT_EQ(engine->scenes().activeName(), "Records");
    GameObject* canvas = engine->Find("Canvas");
    ASSERT_NE(canvas, nullptr);
    ExpectTextsFit(*canvas, "Records");
    ExpectButtonsApart(*canvas, "Records");
}

// The sizes cover 16:9 and longer phone shapes. 1560 x 720 and 2340 x 1080 share one shape at
// different scales, while the two smallest screens are where rounding font sizes to whole pixels
// matters most.
INSTANTIATE_TEST_SUITE_P(Screens, MenuLayoutTest,
                         ::testing::Values(LayoutCase{1280, 720}, LayoutCase{1560, 720}, LayoutCase{2340, 1080},
                                           LayoutCase{915, 412}, LayoutCase{844, 390}),
                         [](const auto& info) {
                             return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

}  // namespace

namespace {

/// The lines `t` is drawn in: the renderer's best-fit size (the largest from fontSize down to minSize
/// that fits the box, wrapping unless the text keeps to one line), then the wrapped height.
int LinesAsDrawn(Font& font, const Text& t, float k, const Rect& box) {
    // An infinite wrap width keeps a text without word wrap from being broken, however narrow its
    // box is.
    float wrapAt = t.wordWrap ? box.width : std::numeric_limits<float>::infinity();
    int size = std::max(1, int(std::lround(t.fontSize * k)));
    if (t.bestFit) {
        // Clamping to size covers a minimum set above the font size. The loop stops at the minimum
        // whether or not the text fits: with sizes 30 and 15 at k = 0.5 it tries 15, 14 and so on
        // down to 9, then settles for 8.
        int least = std::clamp(int(std::lround(t.minSize * k)), 1, size);
        while (size > least) {
            Vec2 m = MeasureText(font, t.text, size, wrapAt);
            if (m.x <= box.width + 0.5f && m.y <= box.height + 0.5f) break;
            --size;
        }
    }
    // The height of a single letter at the final size serves as the line height, so a text 36 px
    // high with 18 px lines counts as two.
    float line = MeasureText(font, "A", size).y;
    return int(std::lround(MeasureText(font, t.text, size, wrapAt).y / line));
}

}  // namespace

// The long strings are written into the live rows and measured without running another frame, so
// the rows' own code has no chance to put their texts back.
TEST_P(MenuLayoutTest, task_and_achievement_rows_keep_their_progress_and_button_on_one_line) {
    gc->OpenMenu("Tasks");
    for (const char* sub : {"DailyTasks", "GameAch"}) {
        gc->OpenTask(sub);
        Step(2);
        int rows = 0;
        for (Image* img : engine->Find(sub)->GetComponentsInChildren<Image>()) {
            if (img->gameObject().name != "rowBack") continue;
            Transform& row = *img->transform().parent();
            Text* status = row.Find("taskStatus")->gameObject().GetComponent<Text>();
            Text* caption = row.Find("btn/btnLabel")->gameObject().GetComponent<Text>();
            status->text = "10000/10000";  // the widest progress a row shows (the largest target)
            caption->text = "In Progress";
            for (Text* t : {status, caption}) {
                auto* rt = t->rectTransform();
                float k = rt->hierarchyScale() * rt->canvas()->scaleFactor();
                Font& font = t->bold ? *fonts->bold : *fonts->regular;
                EXPECT_EQ(LinesAsDrawn(font, *t, k, rt->ScreenRect()), 1) << sub << ": '" << t->text << "'";
                // A text that doesn't wrap counts as one line even when it runs out of its box, so
                // the line count isn't enough. Measured unwrapped at its minimum size, it must
                // also fit the width.
                Vec2 m = MeasureText(font, t->text, std::max(1, int(std::lround(t->minSize * k))));
                EXPECT_LE(m.x, rt->ScreenRect().width + 0.5f) << sub << ": '" << t->text << "' at its smallest";
            }
            ++rows;
        }
        EXPECT_GE(rows, 2) << sub;
    }
}
