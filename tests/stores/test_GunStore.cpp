/*
 * Drives the gun store through its public methods and widgets and checks what the player would see
 * against what ends up in the preferences. A test writes preferences, builds the menus with
 * Open(), shows a gun or a series tab, then presses buy(), which buys an unowned gun and equips an
 * owned one. Ownership lives under the gun's name plus "_status", the equipped guns under
 * current_rifle and current_shotgun, and the page to open under CurrentSeries. Preferences that
 * Open() should find are set before it; changes to the store's own lists come after it, once the
 * store exists.
 */
#include "menus/MenuFixture.h"

using namespace platform;
using menu_testing::MenuTest;

namespace {

// Adds to the menu fixture the lookups these tests repeat. The constructor runs before the test
// body, so its preference is in place by the time Open() is called.
struct GunStoreTest : MenuTest {
    // Past the first run, so the menu stays up (a first run goes straight into the hunt with the first
    // gun granted).
    GunStoreTest() { prefs().SetInt("PheliDafa", 2); }
    /// Which of its three faces the buy button wears.
    std::string Look() {
        // Compares sprite pointers, not names, so the face must be the very sprite the store
        // holds. A sprite that matches none gives "<other>", which shows up readably in a failed
        // EXPECT_EQ.
        auto* image = store->buyBtn->gameObject().GetComponent<Image>();
        return image->sprite == store->buySprite        ? "buySprite"
               : image->sprite == store->equipSprite    ? "equipSprite"
               : image->sprite == store->equippedSprite ? "equippedSprite"
                                                        : "<other>";
    }
    // The key keeps the gun's spaces, so "MK 11" is read from "MK 11_status".
    std::string Status(const std::string& gun) { return prefs().GetString(gun + "_status"); }
    // Models of guns not on show are inactive, so the search has to include inactive objects for
    // the tests to assert that they are hidden.
    GameObject* Model(const std::string& gun) { return engine.FindIncludingInactive(gun + "Model"); }
};

}  // namespace

TEST_F(GunStoreTest, a_player_with_no_gun_yet_sees_every_gun_unpurchased_and_nothing_equipped) {
    Open();
    for (const auto& g : menu_testing::Catalogue()) EXPECT_EQ(Status(g.name), "unpurchased") << g.name;
    EXPECT_EQ(prefs().GetString("current_rifle"), "none");
    EXPECT_EQ(prefs().GetString("current_shotgun"), "none");
    // A menu visit leaves the stored series alone; the store draws its page when first shown.
    EXPECT_EQ(prefs().GetString("CurrentSeries"), "rifle");
    // Opening the menu is not enough: the page is drawn during the Step that follows, so the
    // checks come after it.
    gc->OpenMenu("GunStore");
    Step();
    // It opens on the stored series' page with that series' first gun shown.
    EXPECT_TRUE(store->isRifles);
    EXPECT_EQ(store->CurrentGunName->text, "M 107");
    EXPECT_EQ(store->CurrentGunPrice->text, "150");
    EXPECT_EQ(store->priceIcon->sprite, store->goldIcon);
    EXPECT_EQ(prefs().GetString("CurrentSeries"), "rifle");
    EXPECT_TRUE(store->rifleContent->activeSelf());
    EXPECT_FALSE(store->shotgunContent->activeSelf());
    EXPECT_TRUE(Model("M 107")->activeInHierarchy());
    // The list mixes both series, since a model left over from the other page would also be wrong.
    for (const char* other : {"AK 47", "HK MP5", "M 16", "MK 11", "M4A1"})
        EXPECT_FALSE(Model(other)->activeInHierarchy()) << other;
    EXPECT_EQ(Look(), "buySprite");
    EXPECT_EQ(store->buyLabel->text, "BUY");
}

// With shotgun stored and M 16 equipped, the store must open on neither the rifle page nor AK 47,
// the first gun of the shotgun list.
TEST_F(GunStoreTest, first_shown_it_opens_at_the_equipped_gun_of_the_stored_series_unless_a_caller_chose) {
    prefs().SetString("CurrentSeries", "shotgun");
    prefs().SetString("M 16_status", "purchased");
    prefs().SetString("current_shotgun", "M 16");
    Open();
    gc->OpenMenu("GunStore");
    Step();
    EXPECT_FALSE(store->isRifles);
    EXPECT_EQ(store->CurrentGunName->text, "M 16");
    EXPECT_EQ(store->buyLabel->text, "EQUIPPED");
}

TEST_F(GunStoreTest, the_gun_a_caller_opens_the_store_at_stays_shown) {
    prefs().SetString("CurrentSeries", "rifle");
    Open();
    gc->OpenMenu("GunStore");
    // Called between OpenMenu and Step, so the first drawing is still to come. If that drawing
    // ignored the caller's choice, the stored rifle series would bring up M 107 instead.
    store->displayShotGun("HK MP5");  // the assault page's gun button
    Step();
    EXPECT_EQ(store->CurrentGunName->text, "HK MP5");
    EXPECT_EQ(prefs().GetString("CurrentSeries"), "shotgun");
}

// Open() fills in "unpurchased" and "none" on empty preferences; here it must leave existing
// values as they are.
TEST_F(GunStoreTest, what_the_first_run_granted_stays_granted) {
    prefs().SetString("MK 11_status", "purchased");
    prefs().SetString("current_rifle", "MK 11");
    Open();
    EXPECT_EQ(Status("MK 11"), "purchased");
    EXPECT_EQ(prefs().GetString("current_rifle"), "MK 11");
    store->displayRifleGun("MK 11");
    EXPECT_EQ(Look(), "equippedSprite");
    EXPECT_FALSE(store->buyBtn->interactable);
    EXPECT_EQ(store->buyLabel->text, "EQUIPPED");
}

// The pairs sit on the edge of the price check: 900 of 1000 and 119 of 120 are refused, while
// exactly 1000 is enough and leaves 0. With 500 gold, M 16 leaves 380.
TEST_F(GunStoreTest, a_purchase_needs_the_whole_price_and_offers_the_currency_store_otherwise) {
    struct Case {
        const char* gun;
        bool rifle;
        const char* key;
        int price, balance;
        bool bought;
        const char* dialog;
        const char* title;
        const char* message;
        const char* action;
    } cases[] = {
        {"MK 11", true, "total_cash", 1000, 900, false, "NotEnoughCash", "Not Enough Cash",
         "You have insufficient 'Cash'!\nDo you want to purchase Cash Packs?", "nocash"},
        {"MK 11", true, "total_cash", 1000, 1000, true, nullptr, nullptr, nullptr, nullptr},
        {"M 16", false, "total_gold", 120, 119, false, "NotEnoughGold", "Insufficient Gold",
         "Do you want to purchase Gold Packs?", "nogold"},
        {"M 16", false, "total_gold", 120, 500, true, nullptr, nullptr, nullptr, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.gun) + " with " + std::to_string(c.balance));
        // Each case needs a new scene, because the dialog of a refused purchase would otherwise
        // still be found by the next case, which expects no PopUp.
        engine.UnloadSceneObjects();
        prefs().DeleteAll();
        // DeleteAll also removed the value the fixture's constructor set, so it is set again
        // before Open().
        prefs().SetInt("PheliDafa", 2);
        Open();
        // Set after Open(), so the balance is the case's own whatever Open() stored.
        prefs().SetInt(c.key, c.balance);
        if (c.rifle) store->displayRifleGun(c.gun);
        else store->displayShotGun(c.gun);
        store->buy();
        EXPECT_EQ(prefs().GetInt(c.key), c.bought ? c.balance - c.price : c.balance);
        EXPECT_EQ(Status(c.gun), c.bought ? "purchased" : "unpurchased");
        EXPECT_EQ(Look(), c.bought ? "equipSprite" : "buySprite");
        EXPECT_EQ(store->buyLabel->text, c.bought ? "EQUIP" : "BUY");
        EXPECT_EQ(prefs().GetString(c.rifle ? "current_rifle" : "current_shotgun"), "none") << "bought, not equipped";
        if (c.dialog) {
            game::menus::PopUp* p = Dialog(c.dialog);
            // The lines below dereference the dialog, so a missing one ends the test here, along
            // with the remaining cases.
            ASSERT_NE(p, nullptr);
            EXPECT_EQ(p->title->text, c.title);
            EXPECT_EQ(p->msg->text, c.message);
            EXPECT_EQ(p->buttonText->text, "Store");
            EXPECT_EQ(p->action, c.action);
            EXPECT_EQ(p->transform().parent(), &gc->transform());
        } else {
            EXPECT_EQ(engine.FindObjectOfType<game::menus::PopUp>(), nullptr);
        }
    }
}

// No balance is set, so the purchase relies on what a new player starts with; the ASSERT on the
// status stops the test if that does not cover AK 47.
TEST_F(GunStoreTest, the_second_press_equips_and_the_button_goes_dead) {
    Open();
    store->displayShotGun("AK 47");
    store->buy();
    ASSERT_EQ(Status("AK 47"), "purchased");
    // Read after the purchase, so the later comparisons cover equipping alone.
    int cash = prefs().GetInt("total_cash");
    store->buy();
    EXPECT_EQ(prefs().GetString("current_shotgun"), "AK 47");
    EXPECT_EQ(Look(), "equippedSprite");
    EXPECT_EQ(store->buyLabel->text, "EQUIPPED");
    EXPECT_FALSE(store->buyBtn->interactable);
    EXPECT_EQ(prefs().GetInt("total_cash"), cash) << "equipping is free";
    // A tap on the dead button does nothing.
    store->buyBtn->onClick.AddListener([this] { store->buy(); });
    store->buyBtn->Click();
    EXPECT_EQ(prefs().GetInt("total_cash"), cash);
    // Showing another owned gun brings the button back to "equip".
    prefs().SetString("HK MP5_status", "purchased");
    store->displayShotGun("HK MP5");
    EXPECT_EQ(Look(), "equipSprite");
    EXPECT_TRUE(store->buyBtn->interactable);
}

TEST_F(GunStoreTest, equipping_one_series_leaves_the_other_alone) {
    // Both guns to be equipped are already owned, so a single buy() equips them instead of buying.
    prefs().SetString("MK 11_status", "purchased");
    prefs().SetString("AK 47_status", "purchased");
    prefs().SetString("current_rifle", "M4A1");
    prefs().SetString("current_shotgun", "M 16");
    Open();
    store->displayRifleGun("MK 11");
    store->buy();
    EXPECT_EQ(prefs().GetString("current_rifle"), "MK 11");
    EXPECT_EQ(prefs().GetString("current_shotgun"), "M 16");
    store->displayShotGun("AK 47");
    store->buy();
    EXPECT_EQ(prefs().GetString("current_shotgun"), "AK 47");
    EXPECT_EQ(prefs().GetString("current_rifle"), "MK 11");
}

TEST_F(GunStoreTest, showing_a_gun_makes_its_series_current_without_buying) {
    Open();
    store->displayRifleGun("M4A1");
    EXPECT_EQ(prefs().GetString("CurrentSeries"), "rifle");
    EXPECT_TRUE(store->isRifles);
    EXPECT_TRUE(Model("M4A1")->activeInHierarchy());
    EXPECT_FALSE(Model("M 107")->activeInHierarchy());
    EXPECT_FALSE(Model("AK 47")->activeInHierarchy());
    EXPECT_EQ(Status("M4A1"), "unpurchased");
    store->displayShotGun("HK MP5");
    EXPECT_EQ(prefs().GetString("CurrentSeries"), "shotgun");
    EXPECT_FALSE(store->isRifles);
}

TEST_F(GunStoreTest, the_bars_show_the_catalogue_values_as_fractions) {
    Open();
    // The values are edited in the store's own list and reach the bars when the gun is displayed.
    // 0.35 passes through unchanged, 1.7 is cut to a full bar, and the whole numbers 3 and 0 go
    // with a full aim bar and an empty distance bar.
    store->MyRifles[0].reload_speed = 0.35f;
    store->MyRifles[0].damage = 1.7f;
    store->MyRifles[0].bullets = 3;
    store->MyRifles[0].clip_size = 0;
    store->displayRifleGun(store->MyRifles[0].name);
    EXPECT_FLOAT_EQ(store->reloadTime->fillAmount, 0.35f);
    EXPECT_FLOAT_EQ(store->damage->fillAmount, 1.0f);
    EXPECT_FLOAT_EQ(store->aim->fillAmount, 1.0f);
    EXPECT_FLOAT_EQ(store->distance->fillAmount, 0.0f);
    EXPECT_EQ(store->priceIcon->sprite, store->goldIcon);
}

TEST_F(GunStoreTest, a_price_type_other_than_cash_or_gold_leaves_price_and_purchase_alone) {
    Open();
    // Entry 0 is AK 47, the gun displayed second. HK MP5 goes first to put 2000 in the price text,
    // which must survive showing a gun with no usable currency.
    store->MyShotgun[0].priceType = "gems";
    store->displayShotGun("HK MP5");
    store->displayShotGun("AK 47");
    EXPECT_EQ(store->CurrentGunPrice->text, "2000") << "the last priced gun's price stays";
    int cash = prefs().GetInt("total_cash");
    store->buy();
    EXPECT_EQ(prefs().GetInt("total_cash"), cash);
    EXPECT_EQ(Status("AK 47"), "unpurchased");
}

TEST_F(GunStoreTest, play_redraws_the_series_panel_and_opens_it) {
    Open();
    store->displayRifleGun("M 107");
    store->GotoLevelSelection();
    EXPECT_EQ(Shown(), "LevelSelection");
    EXPECT_EQ(modes->seriesName, "rifle");
    store->displayShotGun("AK 47");
    // The panel has already been drawn for rifles, so this second visit shows that it is redrawn
    // for the current series.
    store->GotoLevelSelection();
    EXPECT_EQ(modes->seriesName, "shotgun");
    EXPECT_EQ(modes->GameSeries[1].panel_title_series->text, "Assault Series");
}

TEST_F(GunStoreTest, a_purchase_stores_the_price_and_the_ownership_in_one_commit) {
    Open();
    prefs().SetInt("total_gold", 500);
    for (const char* gun : {"AK 47", "M 16"}) {
        SCOPED_TRACE(gun);
        store->displayShotGun(gun);
        int cash = prefs().GetInt("total_cash"), gold = prefs().GetInt("total_gold");
        // A single commit means that a stop midway cannot leave the price paid without the gun, or
        // the gun owned without the price. Showing the gun and reading the balances stay outside
        // the counted call.
        EXPECT_EQ(CommitsDuring([&] { store->buy(); }), 1);
        EXPECT_EQ(Status(gun), "purchased");
        // Adding the two balances lets one check serve guns priced in either currency; M 16, for
        // instance, takes 500 gold down to 380.
        EXPECT_LT(prefs().GetInt("total_cash") + prefs().GetInt("total_gold"), cash + gold);
    }
}

TEST_F(GunStoreTest, a_series_tab_shows_the_equipped_gun_when_listed_and_else_the_first) {
    struct Case {
        const char* equippedRifle;
        const char* equippedShotgun;
        const char* rifleShown;
        const char* shotgunShown;
    } cases[] = {
        {"M4A1", "M 16", "M4A1", "M 16"},
        {"none", "none", "M 107", "AK 47"},               // nothing equipped yet: the first of the list
        {"Old Musket", "Blunderbuss", "M 107", "AK 47"},  // a stored name the store does not list
    };
    Open();
    // The menus are opened once, so the tabs must read the equipped names again on every press.
    // The guns are not marked as purchased either: the equipped name alone decides what is shown.
    for (const auto& c : cases) {
        prefs().SetString("current_rifle", c.equippedRifle);
        prefs().SetString("current_shotgun", c.equippedShotgun);
        store->ShowRifleTab();
        EXPECT_TRUE(store->isRifles) << c.equippedRifle;
        EXPECT_EQ(store->CurrentGunName->text, c.rifleShown);
        EXPECT_TRUE(Model(c.rifleShown)->activeInHierarchy());
        store->ShowShotgunTab();
        EXPECT_FALSE(store->isRifles) << c.equippedShotgun;
        EXPECT_EQ(store->CurrentGunName->text, c.shotgunShown);
    }
}

TEST_F(GunStoreTest, a_tab_over_an_empty_list_only_clicks) {
    Open();
    // With no rifle to show, the tab must leave the page as it was, so HK MP5 is displayed first
    // to give a known state to compare with.
    store->MyRifles.clear();
    store->displayShotGun("HK MP5");
    // Forgets sounds played so far, so the count of 1 belongs to the tab press.
    engine.audio().ClearPlayed();
    store->ShowRifleTab();
    EXPECT_FALSE(store->isRifles);
    EXPECT_EQ(store->CurrentGunName->text, "HK MP5");
    EXPECT_EQ(PlayedCount(ClickClip()), 1);
}
