// The main menu controller's wallet, level-up rule, header and player-level tables, on a bare
// controller with its header's texts: no panel of the scene is needed for them.
#include "EngineFixture.h"

#include "menus/GameController.h"

#include "platform/Prefs.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/UiFactory.h"

#include <limits>
#include <string>
#include <vector>

using namespace platform;

namespace {

// Records the messages a kill sends down the controller's tree.
struct KillListener : Component {
    std::vector<int> totals;
    void Awake() override {
        // Registered on waking, so a listener hears no message sent before its build scope has
        // closed.
        HandleMessage("UpdateKills", [this](const Value& v) { totals.push_back(AsInt(v)); });
    }
};

struct GameControllerTest : testing_support::EngineTest {
    GameObject* root = nullptr;
    game::menus::GameController* gc = nullptr;

    GameControllerTest() { prefs().SetInt("PheliDafa", 2); }  // a returning player: no jump into the hunt
    Prefs& prefs() { return engine.prefs(); }

    /// A controller with the header's texts and bar and its tables from the built-in player levels, as
    /// the main scene sets them; it wakes when this returns and starts on the next frame.
    void Build() {
        // Waking is put off until this scope ends at the return, so the controller wakes with its
        // texts, bar and tables already set.
        Engine::BuildScope scope(engine);
        root = &ui::MakeCanvas(engine, "Canvas").gameObject();
        gc = root->AddComponent<game::menus::GameController>();
        // Places do not matter here, so all the texts lie on top of one another; the tests read
        // their words only.
        auto text = [this](const char* name) {
            return &ui::MakeText(*root, name, "", {0.5f, 0.5f}, {0, 0}, {200, 40}, 20);
        };
        gc->lvlTxt = text("lvlTxt");
        gc->xpText = text("xpText");
        gc->cashTxt = text("cashTxt");
        gc->goldTxt = text("goldTxt");
        gc->scoreTxt = text("scoreTxt");
        gc->callback = text("callback");
        gc->xpBar = &ui::MakeImage(*root, "xpBar", {0.5f, 0.5f}, {0, 0}, {200, 20});
        gc->FillLevelTables();
    }
    /// Builds and runs the first frame.
    void Open() {
        Build();
        Step(1);
    }
};

}  // namespace

TEST_F(GameControllerTest, a_purchase_spends_only_what_the_balance_covers) {
    // The edges of the rule: a price equal to the balance is paid and leaves 0, one more is
    // refused and takes nothing, and a price of 0 counts as bought.
    struct Case {
        const char* currency;
        int balance, cost;
        bool bought;
        int left;
    } cases[] = {
        {"cash", 1500, 1500, true, 0},  {"cash", 1500, 1501, false, 1500}, {"gold", 100, 100, true, 0},
        {"gold", 100, 101, false, 100}, {"cash", 1500, 0, true, 1500},
    };
    Open();
    for (const Case& c : cases) {
        bool cash = std::string(c.currency) == "cash";
        const char* key = cash ? "total_cash" : "total_gold";
        // Written past the controller, so the header does not follow. That is why the shown
        // balance is compared only after a purchase, which redraws it.
        prefs().SetInt(key, c.balance);
        bool bought = cash ? gc->buyFromCash(c.cost) : gc->buyFromGold(c.cost);
        EXPECT_EQ(bought, c.bought) << c.currency << " " << c.cost;
        EXPECT_EQ(prefs().GetInt(key), c.left) << c.currency << " " << c.cost;
        Text* shown = (cash ? gc->cashTxt : gc->goldTxt).get();
        if (c.bought) {
            EXPECT_EQ(shown->text, std::to_string(c.left));
        }
    }
}

TEST_F(GameControllerTest, experience_beyond_the_target_levels_up_repeatedly_with_the_target_in_force) {
    Open();
    // Stored after the first frame, so the controller has not yet counted it and UpdateXP starts
    // from 90.
    prefs().SetInt("curr_xp", 90);
    gc->UpdateXP(250);  // 340 -> 240 -> 140 -> 40 against 100, then three levels
    EXPECT_EQ(prefs().GetInt("curr_xp"), 40);
    // All three levels are paid at 100, the target in force at the call. If each level charged its
    // own target, 340 would pay 100 and then 150, and the player would stop at level 3 with 90
    // left.
    EXPECT_EQ(prefs().GetInt("curr_lvl"), 4);
    EXPECT_EQ(gc->lvlTxt->text, "4");
    EXPECT_EQ(gc->xpNeeded, 250);  // level 4's target, read after the levels
    EXPECT_EQ(gc->xpText->text, "40/250");
    EXPECT_FLOAT_EQ(gc->xpBar->fillAmount, 40.0f / 250.0f);
}

TEST_F(GameControllerTest, many_levels_at_once_take_the_target_of_the_highest_level_gained_that_the_document_lists) {
    // The built-in document lists levels 1 to 50, level k needing 100 + 50 (k - 1).
    struct Case {
        const char* what;
        int level, storedXp, gained;
        int level_after, xp_after, target_after;
    } cases[] = {
        {"three levels within the list", 1, 90, 250, 4, 40, 250},
        {"past the list's end", 49, 0, 3 * 2500 + 7, 52, 7, 2550},
        {"a stored two billion at the first frame", 1, 2147483600, 0, 1 + 21474836, 0, 2550},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each row starts from an empty store and no scene objects, so no earlier controller or
        // level takes part. The values must be stored before Open, because the first frame already
        // counts them.
        prefs().DeleteAll();
        prefs().SetInt("PheliDafa", 2);
        prefs().SetInt("curr_lvl", c.level);
        prefs().SetInt("curr_xp", c.storedXp);
        engine.UnloadSceneObjects();
        Open();
        // Skipped in the last row, where the levels have to come from the first frame itself.
        if (c.gained) gc->UpdateXP(c.gained);
        EXPECT_EQ(prefs().GetInt("curr_lvl"), c.level_after);
        EXPECT_EQ(prefs().GetInt("curr_xp"), c.xp_after);
        EXPECT_EQ(gc->xpNeeded, c.target_after);
        EXPECT_EQ(gc->xpText->text, std::to_string(c.xp_after) + "/" + std::to_string(c.target_after));
    }
}

TEST_F(GameControllerTest, experience_exactly_at_the_target_levels_up_and_leaves_nothing) {
    Open();
    // Reaching the target is enough; it need not be passed. The next target is 150, so 149 more
    // leaves the level alone.
    gc->UpdateXP(100);
    EXPECT_EQ(prefs().GetInt("curr_xp"), 0);
    EXPECT_EQ(prefs().GetInt("curr_lvl"), 2);
    EXPECT_EQ(gc->xpText->text, "0/150");
    gc->UpdateXP(149);
    EXPECT_EQ(prefs().GetInt("curr_lvl"), 2);
    EXPECT_EQ(prefs().GetInt("curr_xp"), 149);
}

TEST_F(GameControllerTest, without_a_positive_target_no_level_is_gained_and_the_experience_is_kept) {
    // Three ways to have no usable target. The -1 in tableAt0 is a mark for keeping the table, so
    // the negative target tested is another number, -5.
    struct Case {
        const char* what;
        int level;     // stored player level
        int tableAt0;  // xpNeed[0], or -1 to keep the document's
    } cases[] = {
        {"a level the document does not list", 51, -1},
        {"a target of 0", 1, 0},
        {"a negative target", 1, -5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        prefs().DeleteAll();
        prefs().SetInt("PheliDafa", 2);
        prefs().SetInt("curr_lvl", c.level);
        prefs().SetInt("curr_xp", 0);
        engine.UnloadSceneObjects();
        Build();
        // Changed between building and the first frame, because the controller takes its target
        // from the table when it starts.
        if (c.tableAt0 != -1) gc->xpNeed[0] = c.tableAt0;
        Step(1);
        gc->UpdateXP(30);  // would never return with a target of 0
        EXPECT_EQ(prefs().GetInt("curr_xp"), 30);
        EXPECT_EQ(prefs().GetInt("curr_lvl"), c.level);
        // Dividing 30 by a target of 0 or -5 gives no usable share, so the bar must stay within 0
        // and 1 without relying on that quotient.
        EXPECT_GE(gc->xpBar->fillAmount, 0.0f);
        EXPECT_LE(gc->xpBar->fillAmount, 1.0f);
    }
}

TEST_F(GameControllerTest, the_main_menu_reads_positions_from_the_document_and_numbers_from_its_tables) {
    Open();
    // No two entries are alike, so a value names the position it came from: 55 is entry 4 and 8 is
    // entry 1.
    gc->xpNeed = {11, 22, 33, 44, 55, 66};
    gc->playerLevel = {7, 8, 9};
    // Selects the element xp_3. Its position among its siblings, counted from zero, is 4.
    prefs().SetInt("curr_lvl", 3);
    // xp_3 is the fifth child; its texts say 999 and 3 but only its position counts.
    const char* doc =
        "<D><L><xp_1/><xp_2/><x/><y/><xp_3><xp_need>999</xp_need><player_level>3</player_level></xp_3></L></D>";
    EXPECT_TRUE(gc->readingXmlData(doc));
    EXPECT_EQ(gc->xpNeeded, 55);
    EXPECT_EQ(gc->levelNo, 8);  // "player_level" is the element's second field
    // A position past the end of a table ends the pass; what was set stays, and the game goes on.
    gc->xpNeed = {1};
    // Position 4 does not exist in a table of one entry. The call returns false, and the target
    // from the pass before is left as it was.
    EXPECT_FALSE(gc->readingXmlData(doc));
    EXPECT_EQ(gc->xpNeeded, 55);
    // Text that is not XML is answered with false as well, not with an exception.
    EXPECT_FALSE(gc->readingXmlData("not xml"));
}

TEST_F(GameControllerTest, an_unknown_header_type_changes_nothing) {
    Open();
    // Takes the shown texts and the stored numbers together, so a change in either is caught, even
    // if only one of them moves.
    auto snapshot = [&] {
        return std::vector<std::string>{gc->lvlTxt->text,
                                        gc->xpText->text,
                                        gc->cashTxt->text,
                                        gc->goldTxt->text,
                                        gc->scoreTxt->text,
                                        std::to_string(prefs().GetInt("curr_lvl")),
                                        std::to_string(prefs().GetInt("curr_xp")),
                                        std::to_string(prefs().GetInt("total_cash")),
                                        std::to_string(prefs().GetInt("total_gold")),
                                        std::to_string(prefs().GetInt("player_score"))};
    };
    auto before = snapshot();
    gc->setHeaderUI("energy", 0);
    gc->setHeaderUI("energy", 50);
    // Types are compared by exact case, so a capital letter is enough to make one unknown.
    gc->setHeaderUI("Cash", 50);
    EXPECT_EQ(snapshot(), before);
}

TEST_F(GameControllerTest, wallet_operations_write_their_notices_and_redraw_the_header) {
    Open();
    gc->UpdateCash(50);
    EXPECT_EQ(gc->callback->text, "Cash 50 Added");
    EXPECT_EQ(gc->cashTxt->text, "1550");
    // The seeded 100 less 200 gives -100. Unlike a purchase, an update does not look at the
    // balance and may take it below zero, and the notice says "Added" for a negative amount too.
    gc->UpdateGold(-200);
    EXPECT_EQ(gc->callback->text, "Gold -200 Added");
    EXPECT_EQ(prefs().GetInt("total_gold"), -100);
    gc->UpdateLevel(1);
    EXPECT_EQ(gc->callback->text, "Level 1 Up");
    EXPECT_EQ(gc->lvlTxt->text, "2");
    // The score is a running sum: the second call adds to the first.
    gc->UpdateScore(75);
    gc->UpdateScore(25);
    EXPECT_EQ(gc->scoreTxt->text, "100");
    EXPECT_EQ(prefs().GetInt("player_score"), 100);
}

TEST_F(GameControllerTest, a_kill_counts_up_and_tells_the_rows_below_the_controller) {
    Open();
    KillListener* rows;
    {
        // The inner block closes this scope before the first kill, so the listener is awake and
        // registered by then.
        Engine::BuildScope scope(engine);
        rows = root->AddChild("DailyRow").AddComponent<KillListener>();
    }
    // Makes the stored total differ from the controller's own count. The total goes on from 7 and
    // is what the message carries, 8 and then 9, while kills starts at 0 and reaches 2.
    prefs().SetInt("hunt", 7);
    gc->Hunt();
    gc->Hunt();
    EXPECT_EQ(prefs().GetInt("hunt"), 9);
    EXPECT_EQ(gc->kills, 2);
    EXPECT_EQ(gc->callback->text, "Killed : 2");
    EXPECT_EQ(rows->totals, (std::vector<int>{8, 9}));
}

TEST_F(GameControllerTest, a_fresh_start_seeds_the_wallet_and_counters_in_one_commit) {
    // Build and not Open, because Open would run Start in its first frame and the seeding would be
    // over before the commits are counted.
    Build();
    EXPECT_EQ(CommitsDuring([&] { gc->Start(); }), 1);
    EXPECT_EQ(prefs().GetInt("total_cash"), 1500);
    // Looks at a counter besides the wallet, so the single commit is shown to cover both groups of
    // values.
    EXPECT_TRUE(prefs().HasKey("Game_Rabit_kills"));
}

TEST_F(GameControllerTest, a_level_up_stores_experience_and_level_in_one_commit) {
    Open();
    // From 0 the 250 pay for two levels at 100 each and leave 50. There is still one commit, not
    // one per level, so the store never holds the new level with the old experience.
    EXPECT_EQ(CommitsDuring([&] { gc->UpdateXP(250); }), 1);
    EXPECT_EQ(prefs().GetInt("curr_lvl"), 3);
}

TEST_F(GameControllerTest, the_wallet_holds_at_the_int_limits_and_refuses_negative_prices) {
    const int max = std::numeric_limits<int>::max(), min = std::numeric_limits<int>::min();
    Open();
    // Ten below the limit, so adding 1000 would overflow an int. The sum has to stop at the limit
    // instead of wrapping round to a negative balance.
    prefs().SetInt("total_cash", max - 10);
    gc->UpdateCash(1000);
    EXPECT_EQ(prefs().GetInt("total_cash"), max);
    EXPECT_EQ(gc->cashTxt->text, std::to_string(max));
    prefs().SetInt("player_score", max);
    gc->UpdateScore(1);
    EXPECT_EQ(prefs().GetInt("player_score"), max);
    // The same at the lower end: one above the minimum, less 5, stays at the minimum.
    prefs().SetInt("total_gold", min + 1);
    gc->UpdateGold(-5);
    EXPECT_EQ(prefs().GetInt("total_gold"), min);

    prefs().SetInt("total_cash", 100);
    prefs().SetInt("total_gold", 100);
    // Subtracting a price of -500 would raise the balance from 100 to 600. The smallest int is
    // tried as well, since subtracting it from 100 does not fit in an int.
    EXPECT_FALSE(gc->buyFromCash(-500));
    EXPECT_FALSE(gc->buyFromGold(min));
    EXPECT_EQ(prefs().GetInt("total_cash"), 100);
    EXPECT_EQ(prefs().GetInt("total_gold"), 100);
    EXPECT_TRUE(engine.log().Contains("refused", LogLevel::Error));
}

TEST_F(GameControllerTest, the_level_tables_hold_each_levels_need_and_number_by_its_place_in_the_document) {
    // No frame is run: Build fills the tables itself, so they can be read at once.
    Build();
    // The built-in document lists levels 1 to 50, level k needing 100 + 50 (k - 1).
    ASSERT_EQ(gc->xpNeed.size(), 50u);
    ASSERT_EQ(gc->playerLevel.size(), 50u);
    EXPECT_EQ(gc->xpNeed.front(), 100);
    EXPECT_EQ(gc->xpNeed.back(), 100 + 50 * 49);
    // Entry i belongs to level i + 1, so the position in these tables is one less than the level
    // number.
    EXPECT_EQ(gc->playerLevel.front(), 1);
    EXPECT_EQ(gc->playerLevel.back(), 50);
    EXPECT_EQ(engine.log().ErrorCount(), 0);
}
