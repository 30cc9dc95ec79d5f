#pragma once
// The series panel of the main menu (panel "LevelSelection"): the sniper series ("rifle") and the
// assault series ("shotgun"). It draws the series stored in "CurrentSeries": the player's level in
// it, the objective, rewards, weather and the gun the level requires. Play hands the level's rewards
// to the hunt through the preference store and loads the hunt; the gun button opens the gun store.
#include "platform/Audio.h"
#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Template.h"
#include "platform/Texture.h"

#include <string>
#include <vector>

namespace platform {
class Button;
class Image;
class Text;
}  // namespace platform

namespace game::menus {

class GameController;

/// One series: its labels in the panel and its tables, indexed by level number minus 1.
struct series {
    enum type { Rifle = 0, Shot_Gun = 1 };
    type Series_type = Rifle;
    platform::Ref<platform::Text> panel_title_series;
    platform::Ref<platform::Text> panel_currentLevelText;
    platform::Ref<platform::Text> currentLevel_info;
    platform::Ref<platform::Text> panel_currentObjText;
    platform::Ref<platform::Text> panel_currentCashRewardText;
    platform::Ref<platform::Text> panel_currentGoldRewardText;
    /// "Required " and the required gun's name.
    platform::Ref<platform::Text> panel_currentGunText;
    platform::Ref<platform::Image> weatherIcon;
    platform::Ref<platform::Image> panel_currentGun;
    /// One picture per gun of the series; a sprite's name is the gun's name.
    std::vector<platform::SpritePtr> myGuns;
    platform::SpritePtr equip, equiped;
    platform::Ref<platform::Button> equipBtn;
    /// "sunny" or "cloudy".
    std::string weatherName;
    std::vector<int> level_number;
    std::vector<std::string> level_objectives;
    std::vector<int> level_reward_cash;
    std::vector<int> level_reward_gold;
    std::vector<std::string> level_gun_type;
    std::vector<int> xp;
    /// Tab pictures and the tab.
    platform::SpritePtr normalBtn, pressedBtn;
    platform::Ref<platform::Button> mainButton;
};

class PlayModes : public platform::Component {
public:
    /// Entry 0 is the sniper series, entry 1 the assault series.
    std::vector<series> GameSeries;
    /// Levels of a series, from the series documents.
    int size = 0;
    platform::AudioClipPtr click;
    platform::Ref<platform::Button> PlayGameBtn;
    platform::SpritePtr sunnyIcon, cloudyIcon;
    platform::Ref<platform::Button> SniperSeriesBtn;
    platform::Ref<platform::Button> AssaultSeriesBtn;
    platform::Ref<GameController> GC;
    /// The loading screen.
    platform::Template LoadingObj;
    /// The gun the gun button will show in the store.
    std::string gunName;
    /// "rifle" or "shotgun": the series last drawn.
    std::string seriesName;

    void Awake() override;
    void Start() override;

    /// Redraws the series stored in "CurrentSeries"; any other value draws nothing.
    void Load();
    /// A series tab: clicks, stores `series` ("rifle" or "shotgun") as "CurrentSeries" and draws it.
    void ShowSeries(const std::string& series);
    /// The gun button: opens the gun store on the gun the level requires.
    void BtnAction();
    /// Play: stores the series and the level's rewards, then loads the hunt.
    void PlayGame();
    void SoundsPlay();
    /// Reads the sniper series document for its level count. False when the pass ended early (logged).
    bool readingDataRifle(const std::string& text);
    /// Reads the assault series document: its level count and new tables for entry 1.
    bool readingDataShotgun(const std::string& text);

    /// Fills a series' tables from a series document; returns its level count. Throws on a malformed
    /// document or number (the tables keep what was read before).
    static int ReadSeriesTables(series& s, const std::string& text);

private:
    void Draw(series& s, const char* levelKey, const char* title, const char* gunKey, const char* identifier);
    /// The stored level of the series, brought into the range of its tables.
    int LevelOf(const series& s, const char* levelKey);
    /// The objectives of `s` from the content update's copy of its level table, when one is in use.
    void FollowLevelTable(series& s, const std::string& document, const std::string& id);
    /// The tab's level counter of series `s`.
    void DrawTabLine(series& s, const char* levelKey);
    void DrawTabs();
};

}  // namespace game::menus
