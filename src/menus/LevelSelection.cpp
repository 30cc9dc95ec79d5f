/*
 * Turns a season name into what the panel shows and what the preferences remember. Start takes the
 * stored name and selectSeason takes a button's name or the loading screen's first-run choice.
 * Both pass an accepted name to setValues, which builds that season's record, has setLevelUI draw
 * it through RecordOf and stores the name. A season that is locked leads to a purchase pop-up
 * instead, and the current choice stays as it was.
 */
#include "menus/LevelSelection.h"

#include "data/GameConstants.h"
#include "menus/GameController.h"
#include "menus/PlayModes.h"
#include "menus/PopUp.h"
#include "sound/Effects.h"

#include "platform/Engine.h"
#include "platform/Prefs.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Selectable.h"

namespace game::menus {

using namespace game::data;
using namespace game::sound;

using namespace platform;

namespace {

/// UTF-8 of a code point below U+0800 (the degree sign).
std::string Utf8(char32_t c) {
    std::string out;
    // Below 0x80 the code point is its own single UTF-8 byte.
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else {
        // Two bytes: the lead byte carries the bits above the low six and the second byte carries
        // those six. For 176 that is 0xC0 | 2 = 0xC2, then 0x80 | 48 = 0xB0.
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
    return out;
}

const Color kLockedTint{0.45f, 0.45f, 0.45f, 1};

}  // namespace

void LevelSelection::Start() {
    GC = engine().FindObjectOfType<GameController>();
    PM = engine().FindObjectOfType<PlayModes>();
    auto& prefs = engine().prefs();
    // The player's season survives a menu visit; autumn is the first one.
    std::string stored = prefs.GetString(keys::kCurrentSeason);
    // An empty or unknown stored name must be replaced here, because setValues would store it
    // again without having a record to draw.
    bool known = stored == values::kSpring || stored == values::kSnow || stored == values::kAutumn;
    setValues(known ? stored : values::kAutumn);
    for (const char* key : {keys::kAutumnAccess, keys::kSpringAccess, keys::kSnowAccess})
        prefs.SetString(key, values::kUnlocked);
    GreyIfLocked(snow.get(), keys::kSnowAccess);
    GreyIfLocked(spring.get(), keys::kSpringAccess);
}

void LevelSelection::GreyIfLocked(Button* button, const char* key) {
    if (!button || engine().prefs().GetString(key) != values::kLocked) return;
    if (auto* image = button->gameObject().GetComponent<Image>()) image->color = kLockedTint;
}

void LevelSelection::sounds(const AudioClipPtr&) { PlayEffect(engine(), clicksound); }

void LevelSelection::selectSeason(const std::string& name) {
    sounds();
    if (name == values::kAutumn) {
        setValues(name);
        return;
    }
    // Any name that is not a season stops here, before it can serve as a preference key.
    if (name != values::kSpring && name != values::kSnow) return;
    std::string access = engine().prefs().GetString(name);
    if (access == values::kLocked) {
        // Looked up again because Start may not have run or found the controller; without one no
        // offer appears.
        if (!GC) GC = engine().FindObjectOfType<GameController>();
        if (GC)
            PopUp::Create(*GC, "SeasonLocked", "Season Locked", "Do you want to purchase using 200 Gold?", "PURCHASE",
                          name == values::kSpring ? "purchaseSeasonSpring" : "purchaseSeasonSnow");
    } else if (access == values::kUnlocked) {
        setValues(name);
    }
}

// The record has to be assigned before setLevelUI, which reads it back through RecordOf.
void LevelSelection::setValues(const std::string& season) {
    Season = season;
    // The numbers are fog, humidity, temperature and visibility, so spring is 10 % fog, 40 %
    // humidity, 25 degrees and 5 km.
    if (season == values::kSpring) SpringSeason = missions(springImage, 10, 40, 25, 5);
    else if (season == values::kSnow) SnowSeason = missions(snowImage, 30, 65, -17, 2);
    else if (season == values::kAutumn) AutumnSeason = missions(autumnImage, 3, 20, 30, 10);
    setLevelUI(season);
    engine().prefs().SetString(keys::kCurrentSeason, Season);
}

const missions* LevelSelection::RecordOf(const std::string& season) const {
    const std::optional<missions>* record = nullptr;
    if (season == values::kSpring) record = &SpringSeason;
    else if (season == values::kSnow) record = &SnowSeason;
    else if (season == values::kAutumn) record = &AutumnSeason;
    // Null for an unknown name and also for a season whose record setValues has not made yet. The
    // pointer leads into this component's own member, so it must not outlive the component.
    return record && *record ? &**record : nullptr;
}

std::string LevelSelection::TemperatureLabel(int celsius) const {
    return std::to_string(celsius) + Utf8(degree) + " C";
}

void LevelSelection::setLevelUI(const std::string& season) {
    const missions* record = RecordOf(season);
    if (!record) return;
    if (seasonImage) seasonImage->sprite = record->getImage();
    if (temperatureText) temperatureText->text = TemperatureLabel(record->getTemperature());
    if (visibilityText) visibilityText->text = std::to_string(record->getVisibilty()) + " KM";
    if (fogText) fogText->text = std::to_string(record->getFog()) + " %";
    if (humidityText) humidityText->text = std::to_string(record->getHumidity()) + " %";
}

}  // namespace game::menus
