/*
 * Shows the sniper and assault series with their current level, objective, rewards and required
 * gun, and starts the hunt. Start reads the series documents, lets a downloaded level table
 * replace the objectives, and calls Load, which draws the tabs and the page of the stored series.
 * Draw leaves the shown series in seriesName and the required gun in gunName, and BtnAction and
 * PlayGame act on those, so a page must be drawn before either is used. PlayGame writes the
 * level's rewards to the preferences, where the result screen later reads them, and opens the
 * loading screen.
 */
#include "menus/PlayModes.h"

#include "data/ContentDocument.h"
#include "data/GameConstants.h"
#include "hunt/HuntLevels.h"
#include "menus/GameController.h"
#include "menus/Loading.h"
#include "sound/Effects.h"

#include "platform/Engine.h"
#include "platform/Prefs.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Selectable.h"

namespace game::menus {

using namespace game::data;
using namespace game::sound;
using namespace game::hunt;

using namespace platform;

namespace {

void Put(Text* label, const std::string& value) {
    if (label) label->text = value;
}

// Only exactly 1 takes the singular, so 0 gives "0 animals".
std::string Counted(int n, const char* one, const char* many) {
    return std::to_string(n) + " " + (n == 1 ? one : many);
}

/// The objective of a level in the words of the built-in series documents: "Hunt 3 deer and 1 stag"
/// (sniper series), "Hunt 5 animals" (assault series).
std::string ObjectiveOf(const HuntLevel& level, const std::string& series) {
    if (series == values::kShotgun) return "Hunt " + Counted(HuntLevels::TargetOf(level, series), "animal", "animals");
    // The joining " and " needs both counts above zero: 0 deer and 2 stags reads "Hunt 2 stags".
    int deer = level.animals[Animals::Deer], stags = level.animals[Animals::Stag];
    std::string words = "Hunt ";
    if (deer > 0) words += Counted(deer, "deer", "deer");
    if (deer > 0 && stags > 0) words += " and ";
    if (stags > 0) words += Counted(stags, "stag", "stags");
    return words;
}

void SetSprite(Button* button, const SpritePtr& sprite) {
    // A missing sprite leaves the button's present picture alone instead of blanking it.
    if (!button || !sprite) return;
    if (auto* image = button->gameObject().GetComponent<Image>()) image->sprite = sprite;
}

}  // namespace

void PlayModes::Awake() {
    SeedInt(engine().prefs(), keys::kCurrentRifleLevel, 1);
    SeedInt(engine().prefs(), keys::kCurrentShotgunLevel, 1);
    // The result screen's second chance: the stored series, level, season and gun, as Play starts them.
    HandleMessage("PlayAgain", [this](const Value&) {
        // Load has to come first: it sets seriesName from the stored series, and PlayGame hands
        // over whatever seriesName holds.
        Load();
        PlayGame();
    });
}

void PlayModes::Start() {
    GC = engine().FindObjectOfType<GameController>();
    // Catches a failure to fetch the built-in documents; the two readers catch and log their own
    // parsing errors, so a bad sniper document does not stop the assault one from being read.
    try {
        readingDataRifle(ContentDocument::BuiltIn(engine(), "RifleSeries"));
        readingDataShotgun(ContentDocument::BuiltIn(engine(), "ShotgunSeries"));
    } catch (const std::exception& e) {
        engine().log().Error(std::string("series documents: ") + e.what());
    }
    // This must follow the reading, since it overwrites objectives already in the tables, and
    // precede Load, which draws them.
    if (!GameSeries.empty()) FollowLevelTable(GameSeries[0], "RifleLevels", values::kRifle);
    if (GameSeries.size() > 1) FollowLevelTable(GameSeries[1], "ShotgunLevels", values::kShotgun);
    auto& prefs = engine().prefs();
    SeedInt(prefs, keys::kCurrentRifleLevel, 1);
    SeedInt(prefs, keys::kCurrentShotgunLevel, 1);
    SeedString(prefs, keys::kCurrentSeries, values::kRifle);
    seriesName = prefs.GetString(keys::kCurrentSeries);
    Load();
}

int PlayModes::ReadSeriesTables(series& s, const std::string& text) {
    ContentDocument doc(text);
    int count = doc.recordCount();
    auto n = static_cast<size_t>(count);
    // The tables are parallel: index i in each one describes the same level. Filling them with 0
    // or empty text first means a level that lacks a field keeps that default, and nothing remains
    // from an earlier document.
    s.level_number.assign(n, 0);
    s.level_objectives.assign(n, "");
    s.level_reward_cash.assign(n, 0);
    s.level_reward_gold.assign(n, 0);
    s.level_gun_type.assign(n, "");
    s.xp.assign(n, 0);
    size_t i = 0;
    for (pugi::xml_node level = doc.list().first_child(); level; level = level.next_sibling(), ++i) {
        for (pugi::xml_node field = level.first_child(); field; field = field.next_sibling()) {
            std::string name = field.name();
            if (name == "number") s.level_number[i] = ParseIntField(field);
            else if (name == "objective") s.level_objectives[i] = FieldText(field);
            else if (name == "reward_cash") s.level_reward_cash[i] = ParseIntField(field);
            else if (name == "reward_gold") s.level_reward_gold[i] = ParseIntField(field);
            else if (name == "gun") s.level_gun_type[i] = FieldText(field);
            else if (name == "weather") s.weatherName = FieldText(field);
            else if (name == "xp") s.xp[i] = ParseIntField(field);
        }
    }
    return count;
}

void PlayModes::FollowLevelTable(series& s, const std::string& document, const std::string& id) {
    // The built-in objectives describe the built-in level tables; an updated table brings its own targets.
    std::vector<HuntLevel> levels;
    // With no downloaded table to read, the built-in objectives stay.
    if (!ContentDocument::ReadDownloaded(engine(), document,
                                         [&](const std::string& text) { levels = HuntLevels::Parse(text); }))
        return;
    // Stops at the shorter list: 12 downloaded levels against 10 objectives rewrite 10 and ignore
    // the last two.
    for (size_t i = 0; i < levels.size() && i < s.level_objectives.size(); ++i)
        s.level_objectives[i] = ObjectiveOf(levels[i], id);
}

bool PlayModes::readingDataRifle(const std::string& text) {
    try {
        // Assigned only once the count is known, so a document that throws leaves the previous
        // size in place.
        size = ContentDocument(text).recordCount();
        return true;
    } catch (const std::exception& e) {
        engine().log().Error(std::string("sniper series document: ") + e.what());
        return false;
    }
}

bool PlayModes::readingDataShotgun(const std::string& text) {
    // Done before parsing, so the second series exists even when its document fails; the size
    // checks elsewhere then pass and the table lookups have to cope with empty tables.
    if (GameSeries.size() < 2) GameSeries.resize(2);
    try {
        size = ContentDocument(text).recordCount();
        ReadSeriesTables(GameSeries[1], text);
        return true;
    } catch (const std::exception& e) {
        engine().log().Error(std::string("assault series document: ") + e.what());
        return false;
    }
}

void PlayModes::Load() {
    // Each tab shows its own series' level, whichever series the page below shows.
    if (!GameSeries.empty()) DrawTabLine(GameSeries[0], keys::kCurrentRifleLevel);
    if (GameSeries.size() > 1) DrawTabLine(GameSeries[1], keys::kCurrentShotgunLevel);
    // A stored name that is neither series draws no page, and seriesName keeps its earlier value.
    std::string current = engine().prefs().GetString(keys::kCurrentSeries);
    if (current == values::kRifle && !GameSeries.empty())
        Draw(GameSeries[0], keys::kCurrentRifleLevel, "Sniper Series", keys::kCurrentRifle, values::kRifle);
    else if (current == values::kShotgun && GameSeries.size() > 1)
        Draw(GameSeries[1], keys::kCurrentShotgunLevel, "Assault Series", keys::kCurrentShotgun, values::kShotgun);
}

void PlayModes::Draw(series& s, const char* levelKey, const char* title, const char* gunKey, const char* identifier) {
    auto& prefs = engine().prefs();
    int level = LevelOf(s, levelKey);
    // Levels count from 1 and the tables from 0, so level 3 reads index 2. The at() lookups below
    // throw when the tables are too short, and the handler logs it.
    auto at = static_cast<size_t>(level - 1);
    try {
        Put(s.panel_title_series.get(), title);
        std::string counter = std::to_string(s.level_number.at(at)) + "/" + std::to_string(size);
        Put(s.panel_currentLevelText.get(), counter);
        Put(s.currentLevel_info.get(), counter);
        Put(s.panel_currentObjText.get(), s.level_objectives.at(at));
        Put(s.panel_currentCashRewardText.get(), std::to_string(s.level_reward_cash.at(at)));
        Put(s.panel_currentGoldRewardText.get(), std::to_string(s.level_reward_gold.at(at)));
        // Any other weather name keeps the icon that is already there.
        if (s.weatherIcon) {
            if (s.weatherName == "sunny") s.weatherIcon->sprite = sunnyIcon;
            else if (s.weatherName == "cloudy") s.weatherIcon->sprite = cloudyIcon;
        }
        // Set before DrawTabs, which compares it to decide which tab looks pressed.
        seriesName = identifier;
        DrawTabs();
        const std::string& required = s.level_gun_type.at(at);
        // The required gun is found by picture name. Without a match gunName, the gun button and
        // the Play button all keep their state from the previous drawing.
        for (const SpritePtr& picture : s.myGuns) {
            if (!picture || picture->name != required) continue;
            if (s.panel_currentGun) s.panel_currentGun->sprite = picture;
            Put(s.panel_currentGunText.get(), "Required " + picture->name);
            // The gun button always leads to the required gun, equipped or not.
            gunName = picture->name;
            // An equipped-gun key not yet seeded by the gun store counts as its default, "none".
            bool equipped = prefs.GetString(gunKey, values::kNoGun) != values::kNoGun;
            SetSprite(s.equipBtn.get(), equipped ? s.equiped : s.equip);
            // Play can be pressed only while this series has a gun equipped.
            if (PlayGameBtn) PlayGameBtn->interactable = equipped;
        }
    } catch (const std::out_of_range&) {
        engine().log().Error(std::string(title) + ": no table entry for level " + std::to_string(level) +
                             "; the panel keeps what was drawn");
    }
}

void PlayModes::DrawTabLine(series& s, const char* levelKey) {
    auto at = static_cast<size_t>(LevelOf(s, levelKey) - 1);
    // The check replaces an exception here. A level of 0 would turn into a huge unsigned index,
    // which fails the comparison too, so the line is simply not drawn.
    if (at < s.level_number.size())
        Put(s.currentLevel_info.get(), std::to_string(s.level_number[at]) + "/" + std::to_string(size));
}

int PlayModes::LevelOf(const series& s, const char* levelKey) {
    return StoredLevel(engine().prefs(), levelKey, static_cast<int>(s.level_number.size()), engine().log());
}

// Entry 0 is the rifle series and entry 1 the shotgun series. Load and PlayGame count on the same
// positions, so the entries cannot be reordered in one place alone.
void PlayModes::DrawTabs() {
    for (size_t i = 0; i < GameSeries.size(); ++i) {
        series& s = GameSeries[i];
        bool shown = (i == 0 && seriesName == values::kRifle) || (i == 1 && seriesName == values::kShotgun);
        SetSprite(s.mainButton.get(), shown ? s.pressedBtn : s.normalBtn);
    }
}

void PlayModes::ShowSeries(const std::string& series) {
    SoundsPlay();
    // Stored before Load, which chooses the page from this key.
    engine().prefs().SetString(keys::kCurrentSeries, series);
    Load();
}

void PlayModes::SoundsPlay() { PlayEffect(engine(), click, 1); }

void PlayModes::BtnAction() {
    SoundsPlay();
    if (!GC) GC = engine().FindObjectOfType<GameController>();
    if (!GC) return;
    // The message must suit the series, because gunName comes from the page last drawn. With no
    // series drawn yet the store opens without a gun to show.
    if (seriesName == values::kRifle) GC->OpenMenu("GunStore", "displayRifleGun", gunName);
    else if (seriesName == values::kShotgun) GC->OpenMenu("GunStore", "displayShotGun", gunName);
    else GC->OpenMenu("GunStore");
}

void PlayModes::PlayGame() {
    SoundsPlay();
    auto& prefs = engine().prefs();
    // Lasts to the end of the method, so the series, the three rewards and the time total are
    // committed together.
    Prefs::Transaction handOver(prefs);
    prefs.SetString(keys::kCurrentSeries, seriesName);
    auto hand = [this, &prefs](const series& s, int level) {
        auto at = static_cast<size_t>(level - 1);
        auto reward = [&](const char* key, int value) {
            // A refused amount is written as 0 instead of being skipped; otherwise a value left
            // under that key would be paid for this hunt.
            prefs.SetInt(key,
                         AcceptAmount(value, std::string("level ") + std::to_string(level) + " " + key, engine().log())
                             ? value
                             : 0);
        };
        reward(keys::kCashReward, s.level_reward_cash.at(at));
        reward(keys::kGoldReward, s.level_reward_gold.at(at));
        reward(keys::kXpReward, s.xp.at(at));
    };
    if (seriesName == values::kRifle && !GameSeries.empty())
        hand(GameSeries[0], LevelOf(GameSeries[0], keys::kCurrentRifleLevel));
    else if (seriesName == values::kShotgun && GameSeries.size() > 1)
        hand(GameSeries[1], LevelOf(GameSeries[1], keys::kCurrentShotgunLevel));
    if (!GC) GC = engine().FindObjectOfType<GameController>();
    if (LoadingObj) {
        Transform* parent = GC ? &GC->transform() : nullptr;
        GameObject& loading = engine().Instantiate(LoadingObj, parent);
        // This only starts the loading screen's wait. The scene changes later, after this method
        // has returned and its transaction has closed.
        if (auto* screen = loading.GetComponentInChildren<Loading>(true)) screen->levelName("GamePlay");
    }
    // Adds the seconds spent in this scene to the stored total instead of replacing it.
    AddToFloat(prefs, keys::kTimer, static_cast<float>(engine().time().timeSinceLevelLoad));
}

}  // namespace game::menus
