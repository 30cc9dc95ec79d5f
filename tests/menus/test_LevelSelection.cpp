/*
 * Checks the season panel of the main menu through the prefs it stores and the widgets it draws.
 * Opening the panel unlocks the seasons and picks autumn, so tests that need a locked season lock
 * it after opening. A choice goes through selectSeason, which looks at the season's access value
 * and then either stores and draws the season or raises a purchase dialog.
 */
#include "menus/MenuFixture.h"

using namespace platform;
using menu_testing::MenuTest;

namespace {

struct SeasonTest : MenuTest {
    // Fixed order for the expected lists: temperature, visibility, fog, humidity.
    std::vector<std::string> Conditions() {
        return {seasons->temperatureText->text, seasons->visibilityText->text, seasons->fogText->text,
                seasons->humidityText->text};
    }
};

}  // namespace

TEST_F(SeasonTest, opening_the_menu_chooses_autumn_and_opens_every_season) {
    prefs().SetString("snow", "locked");  // nothing locks a season for long: the panel reopens it
    Open();
    EXPECT_EQ(prefs().GetString("CurrentSeason"), "autumn");
    for (const char* key : {"autumn", "spring", "snow"}) EXPECT_EQ(prefs().GetString(key), "unlocked") << key;
    EXPECT_EQ(Conditions(), (std::vector<std::string>{"30\u00b0 C", "10 KM", "3 %", "20 %"}));
    EXPECT_EQ(seasons->seasonImage->sprite, seasons->autumnImage);
    EXPECT_EQ(seasons->Season, "autumn");
}

TEST_F(SeasonTest, choosing_a_season_draws_its_conditions_and_stores_it) {
    struct Case {
        const char* season;
        std::vector<std::string> conditions;
        // A pointer to member lets the table name each picture before Open has created the panel
        // that holds it.
        SpritePtr game::menus::LevelSelection::*picture;
    } cases[] = {
        {"snow", {"-17\u00b0 C", "2 KM", "30 %", "65 %"}, &game::menus::LevelSelection::snowImage},
        {"spring", {"25\u00b0 C", "5 KM", "10 %", "40 %"}, &game::menus::LevelSelection::springImage},
        {"autumn", {"30\u00b0 C", "10 KM", "3 %", "20 %"}, &game::menus::LevelSelection::autumnImage},
    };
    Open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.season);
        // Cleared on each round, so the count of 1 belongs to this click alone.
        engine.audio().ClearPlayed();
        Click(c.season);  // the season's button
        EXPECT_EQ(prefs().GetString("CurrentSeason"), c.season);
        EXPECT_EQ(Conditions(), c.conditions);
        // Two missing sprites would compare equal, so the picture must first be shown to exist.
        ASSERT_NE(seasons->seasonImage->sprite, nullptr);
        EXPECT_EQ(seasons->seasonImage->sprite, seasons->*c.picture);
        EXPECT_EQ(PlayedCount(ClickClip()), 1);
    }
}

TEST_F(SeasonTest, a_locked_season_offers_its_purchase_and_changes_nothing_else) {
    Open();
    // Moves away from the default autumn, so that snow still being stored and drawn later proves
    // the refused choice changed nothing.
    seasons->selectSeason("snow");
    prefs().SetString("spring", "locked");
    seasons->selectSeason("spring");
    game::menus::PopUp* offer = engine.FindObjectOfType<game::menus::PopUp>();
    ASSERT_NE(offer, nullptr);
    EXPECT_EQ(offer->title->text, "Season Locked");
    EXPECT_EQ(offer->msg->text, "Do you want to purchase using 200 Gold?");
    EXPECT_EQ(offer->buttonText->text, "PURCHASE");
    EXPECT_EQ(offer->action, "purchaseSeasonSpring");
    EXPECT_EQ(offer->transform().parent(), &gc->transform());
    EXPECT_EQ(prefs().GetString("CurrentSeason"), "snow");
    EXPECT_EQ(seasons->temperatureText->text, "-17\u00b0 C");

    // Bought with exactly 200 gold, the season can be chosen.
    prefs().SetInt("total_gold", 200);
    offer->PopUpAction();
    StepSeconds(0.3);
    EXPECT_EQ(prefs().GetString("spring"), "unlocked");
    EXPECT_EQ(prefs().GetInt("total_gold"), 0);
    // Buying unlocks the season; choosing it takes a second call.
    seasons->selectSeason("spring");
    EXPECT_EQ(prefs().GetString("CurrentSeason"), "spring");
}

TEST_F(SeasonTest, the_snow_offer_names_its_own_purchase) {
    Open();
    prefs().SetString("snow", "locked");
    seasons->selectSeason("snow");
    game::menus::PopUp* offer = engine.FindObjectOfType<game::menus::PopUp>();
    ASSERT_NE(offer, nullptr);
    EXPECT_EQ(offer->action, "purchaseSeasonSnow");
}

// Covers an access value that is neither locked nor unlocked, an unknown season, wrong capitals
// and an empty name. Each call still clicks, hence four sounds.
TEST_F(SeasonTest, odd_names_and_access_values_do_nothing_beyond_the_click) {
    Open();
    prefs().SetString("snow", "maybe");
    engine.audio().ClearPlayed();
    for (const char* name : {"snow", "winter", "Autumn", ""}) {
        SCOPED_TRACE(name);
        seasons->selectSeason(name);
        EXPECT_EQ(prefs().GetString("CurrentSeason"), "autumn");
        EXPECT_EQ(engine.FindObjectOfType<game::menus::PopUp>(), nullptr);
    }
    EXPECT_EQ(PlayedCount(ClickClip()), 4);
    // Called directly, setValues skips the access check, so even an unknown name is stored while
    // the old conditions stay drawn.
    seasons->setValues("winter");  // stored, but nothing to draw
    EXPECT_EQ(prefs().GetString("CurrentSeason"), "winter");
    EXPECT_EQ(seasons->temperatureText->text, "30\u00b0 C");
}

TEST_F(SeasonTest, the_conditions_record_keeps_what_it_is_given) {
    // Four different values, one of them negative, would expose a setter that writes the wrong
    // field or drops the sign.
    game::menus::missions m;
    m.setFog(1);
    m.setHumidity(2);
    m.setTemperature(-3);
    m.setVisibilty(4);
    EXPECT_EQ(std::vector<int>({m.getFog(), m.getHumidity(), m.getTemperature(), m.getVisibilty()}),
              std::vector<int>({1, 2, -3, 4}));
    game::menus::LevelSelection ls;
    EXPECT_EQ(ls.TemperatureLabel(-17), "-17\u00b0 C");
}
