#include "menus/GameController.h"

#include "data/ContentDocument.h"
#include "data/GameConstants.h"
#include "menus/Loading.h"
#include "menus/PlayModes.h"
#include "menus/PopUp.h"
#include "services/AdsManager.h"

#include "platform/App.h"
#include "platform/Engine.h"
#include "platform/Files.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Prefs.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Selectable.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <string_view>

namespace game::menus {

using namespace game::data;
using namespace game::services;

using namespace platform;

namespace {

constexpr const char* kExitDialog = "Exit";
constexpr const char* kCannotSave = "Progress cannot be saved";
constexpr const char* kPlayerLevelsDocument = "PlayerLevels";
// The assault series opens at this much stored experience.
constexpr int kAssaultUnlockXp = 3;
// Frames after which the menu counts as built: a write refused before then is only told (see
// WatchTheStore).
constexpr long kSettledUpdates = 10;

/// The player level an element of the player-level document is for ("xp_12" is 12).
std::optional<int> LevelOf(std::string_view name) {
    constexpr std::string_view prefix = "xp_";
    if (name.substr(0, prefix.size()) != prefix) return std::nullopt;
    std::string_view digits = name.substr(prefix.size());
    int n = 0;
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), n);
    // Only the level's own spelling, as "xp_" and the number are written ("xp_07" is no level).
    if (ec != std::errc() || end != digits.data() + digits.size() || std::to_string(n) != digits) return std::nullopt;
    return n;
}

}  // namespace

void GameController::FillLevelTables() {
    try {
        ContentDocument doc(ContentDocument::Preferred(engine(), kPlayerLevelsDocument));
        for (pugi::xml_node level = doc.list().first_child(); level; level = level.next_sibling()) {
            int need = 0, number = 0;
            for (pugi::xml_node field = level.first_child(); field; field = field.next_sibling()) {
                if (std::string_view(field.name()) == "xp_need") need = ParseIntField(field);
                if (std::string_view(field.name()) == "player_level") number = ParseIntField(field);
            }
            xpNeed.push_back(need);
            playerLevel.push_back(number);
        }
    } catch (const std::exception& e) {
        engine().log().Error(std::string("menu: player levels: ") + e.what());
    }
}

void GameController::Awake() {
    if (AdsManager* ads = AdsManager::Instance(engine())) {
        ads->SetCanvas(&gameObject());
        ads->HideBanner();
    }
    auto& prefs = engine().prefs();
    ShowOpenSeries();
    if (prefs.GetInt(keys::kPheliDafa) == 0 && loadingPanel) {
        // Never finished the tutorial hunt: straight into it.
        GameObject& loading = engine().Instantiate(loadingPanel, &transform());
        if (auto* screen = loading.GetComponentInChildren<Loading>(true)) screen->levelName("GamePlay");
    }
}

void GameController::ShowOpenSeries() {
    // A level-up starts the experience again from its remainder, so a player past the first level
    // keeps the series open whatever the experience now reads.
    const auto& prefs = engine().prefs();
    if (prefs.GetInt(keys::kCurrXp) < kAssaultUnlockXp && prefs.GetInt(keys::kCurrLvl) <= values::kDefaultPlayerLevel)
        return;
    if (lockPanel) lockPanel->SetActive(false);
    if (assaultButton) assaultButton->interactable = true;
    if (ShotGunButton) ShotGunButton->SetActive(true);
}

void GameController::Start() {
    {
        // The first run's defaults (and the score the header stores) in one commit.
        Prefs::Transaction firstRun(engine().prefs());
        GameConstants seed(engine().prefs());
        setDefaultGamePrefs();
        ReadPlayerLevels();
        OpenTask("");
        OpenMenu("MainMenu");
        for (const char* type : {"cash", "gold", "xp", "lvl", "score"}) setHeaderUI(type, 0);
    }
    // A store that cannot be written runs on in memory; the player must know before playing on.
    Notice("");
    failedWrites_ = engine().prefs().failedWrites();
    ShowResultPanel();
    PM = engine().FindObjectOfType<PlayModes>();
    engine().app().vSyncCount = 0;
    engine().app().idleFrameRate = kIdleFrameRate;
}

void GameController::OnDestroy() { engine().app().idleFrameRate = 0; }

void GameController::Update() {
    WatchTheStore();
    if (engine().input().GetKeyUp("escape")) BackKey();
}

// A write the disk refused is undone in the store, but the panels may show it done (a price paid, a
// gun owned). The player is told at once and the menu is built again from what is stored. Writes of
// the menu's own first frames are only told: on a disk that keeps refusing, building it again would
// repeat them for ever.
void GameController::WatchTheStore() {
    ++updates_;
    int failed = engine().prefs().failedWrites();
    if (failed == failedWrites_) return;
    failedWrites_ = failed;
    Notice("");
    auto& scenes = engine().scenes();
    if (updates_ > kSettledUpdates && !scenes.loading()) scenes.LoadScene(scenes.activeName());
}

void GameController::Notice(const std::string& text) {
    if (!callback) return;
    if (engine().prefs().cannotSave()) callback->text = kCannotSave;
    else if (!text.empty()) callback->text = text;
}

void GameController::BackKey() {
    // One step back: an open dialog closes, a panel goes back, the main menu asks whether to exit.
    PopUp* top = nullptr;
    for (PopUp* dialog : engine().FindObjectsOfType<PopUp>())
        if (!dialog->closing()) top = dialog;
    if (top) {
        top->closePopUp();
        return;
    }
    // The result screen closes only through its own buttons, which pay or decline the rewards.
    if (engine().Find("GameUp Menu")) return;
    GameObject* shown = ShownMenu();
    if (!shown || shown->name == "MainMenu") ShowExitDialog();
    else Back();
}

void GameController::ShowResultPanel() {
    std::string status = engine().prefs().GetString(keys::kGameStatus);
    const Template* panel = nullptr;
    if (status == values::kGameUp) panel = &GameUp;
    else if (status == values::kGameOver) panel = &GameOver;
    if (!panel) return;
    OpenMenu("MainMenu");
    if (!*panel) return;
    // Both results get the same object name, which BackKey looks for to leave the result screen
    // alone.
    engine().Instantiate(*panel, &transform()).name = "GameUp Menu";
}

void GameController::setDefaultGamePrefs() {
    auto& prefs = engine().prefs();
    SeedInt(prefs, keys::kHunt, 0);
    SeedInt(prefs, keys::kTotalGold, values::kDefaultGold);
    SeedInt(prefs, keys::kTotalCash, values::kDefaultCash);
    SeedInt(prefs, keys::kCurrXp, 0);
    SeedInt(prefs, keys::kCurrLvl, values::kDefaultPlayerLevel);
}

// Shared by all the panel lists. A name that matches nothing hides every panel that has a canvas
// group; panels without one are left untouched.
void GameController::ShowOnly(const std::vector<Ref<GameObject>>& panels, const std::string& name) {
    for (const Ref<GameObject>& ref : panels) {
        GameObject* panel = ref.get();
        if (!panel) continue;
        if (auto* group = panel->GetComponent<CanvasGroup>()) group->Show(panel->name == name);
    }
}

void GameController::OpenMenu(const std::string& name) { ShowOnly(Menues, name); }

void GameController::OpenMenu(const std::string& name, const std::string& message, const Value& arg) {
    OpenMenu(name);
    // The message goes out after the switch, so the panel is already the chosen one when it
    // answers.
    for (const Ref<GameObject>& ref : Menues)
        if (GameObject* panel = ref.get(); panel && panel->name == name) panel->SendMessage(message, arg, true);
}

void GameController::OpenTask(const std::string& name) { ShowOnly(Tasks, name); }
void GameController::OpenStore(const std::string& name) { ShowOnly(Store, name); }
void GameController::OpenPopUp(const std::string& name) { ShowOnly(PopUps, name); }

GameObject* GameController::ShownMenu() const {
    for (const Ref<GameObject>& ref : Menues) {
        GameObject* panel = ref.get();
        if (!panel) continue;
        if (auto* group = panel->GetComponent<CanvasGroup>(); group && group->alpha == 1.0f) return panel;
    }
    return nullptr;
}

GameObject* GameController::ShowExitDialog() {
    if (engine().Find(kExitDialog)) return nullptr;
    PopUp* dialog = PopUp::Create(*this, kExitDialog, "Exit", "Do you want to exit?", "Yes", "quit");
    return dialog ? &dialog->gameObject() : nullptr;
}

// Each branch returns right after switching. If the loop went on, it could meet the panel it had
// just opened: from "LevelSelection" it would show "MissionSelection", find that later in the list
// and step on to "MainMenu" in the same call.
void GameController::Back() {
    for (const Ref<GameObject>& ref : Menues) {
        GameObject* panel = ref.get();
        if (!panel) continue;
        auto* group = panel->GetComponent<CanvasGroup>();
        if (!group || group->alpha != 1.0f) continue;
        const std::string& name = panel->name;
        if (name == "MainMenu") {
            // With the dialog already open nothing happens, so the exit event is sent once per
            // dialog request and not on repeated presses.
            if (engine().Find(kExitDialog)) return;
            ShowExitDialog();
            if (AdsManager* ads = AdsManager::Instance(engine())) ads->SetEvent("ExitButton");
            return;
        }
        if (name == "MissionSelection" || name == "Tasks" || name == "GameStore" || name == "Settings") {
            OpenMenu("MainMenu");
            return;
        }
        if (name == "LevelSelection") {
            OpenMenu("MissionSelection");
            return;
        }
        if (name == "GunStore") {
            OpenMenu("LevelSelection");
            return;
        }
        // A shown panel with another name is passed over.
    }
}

void GameController::UpdateCash(int inc) {
    // Nothing paid is nothing to tell: the notice keeps what it said.
    if (inc != 0) Notice("Cash " + std::to_string(inc) + " Added");
    setHeaderUI("cash", inc);
}

void GameController::UpdateGold(int inc) {
    if (inc != 0) Notice("Gold " + std::to_string(inc) + " Added");
    setHeaderUI("gold", inc);
}

void GameController::UpdateXP(int inc) { setHeaderUI("xp", inc); }

void GameController::UpdateLevel(int inc) {
    Notice("Level " + std::to_string(inc) + " Up");
    setHeaderUI("lvl", inc);
}

void GameController::UpdateScore(int inc) { setHeaderUI("score", inc); }

bool GameController::buyFromCash(int cost) {
    if (!AcceptAmount(cost, "price in cash", engine().log())) return false;
    // A balance equal to the cost is enough: 50 cash pays a price of 50 and leaves 0.
    if (engine().prefs().GetInt(keys::kTotalCash) < cost) return false;
    AddToInt(engine().prefs(), keys::kTotalCash, -cost);
    // The balance is already reduced, so 0 is passed just to redraw it.
    setHeaderUI("cash", 0);
    return true;
}

bool GameController::buyFromGold(int cost) {
    if (!AcceptAmount(cost, "price in gold", engine().log())) return false;
    if (engine().prefs().GetInt(keys::kTotalGold) < cost) return false;
    AddToInt(engine().prefs(), keys::kTotalGold, -cost);
    setHeaderUI("gold", 0);
    return true;
}

void GameController::DrawXp() {
    // The target in force changes only here. ReadPlayerLevels fills xpNeeded, and the level-up
    // rule keeps using the old target until the next draw.
    nextTargetXp = xpNeeded;
    if (xpText) xpText->text = std::to_string(currentXp) + "/" + std::to_string(nextTargetXp);
    if (xpBar) {
        // The casts avoid integer division: 30 of 40 gives 0.75, where whole numbers would give 0.
        // Without a positive target the bar is full.
        float fill = nextTargetXp > 0 ? static_cast<float>(currentXp) / static_cast<float>(nextTargetXp) : 1.0f;
        xpBar->fillAmount = std::clamp(fill, 0.0f, 1.0f);
    }
}

void GameController::setHeaderUI(const std::string& type, int value) {
    auto& prefs = engine().prefs();
    // A level-up writes the experience and the level together.
    Prefs::Transaction update(prefs);
    if (type == "lvl") {
        currentLvl = AddToInt(prefs, keys::kCurrLvl, value);
        if (lvlTxt) lvlTxt->text = std::to_string(currentLvl);
    } else if (type == "xp") {
        currentXp = AddToInt(prefs, keys::kCurrXp, value);
        DrawXp();
        ShowOpenSeries();
        // Without a positive target (a level the document does not list) no level is gained and the
        // experience is kept; a target of 0 would otherwise level up forever.
        if (nextTargetXp <= 0) return;
        // Every level gained costs the target in force before the call; the levels and the next
        // target follow once the remainder no longer reaches it. Counted at once, not level by level:
        // a stored two billion would otherwise mean millions of level-ups.
        if (currentXp < nextTargetXp) return;
        int levelsGained = currentXp / nextTargetXp;
        currentXp %= nextTargetXp;
        prefs.SetInt(keys::kCurrXp, currentXp);
        setHeaderUI("lvl", levelsGained);
        ReadPlayerLevels(levelsGained);
        DrawXp();
    } else if (type == "gold") {
        int gold = AddToInt(prefs, keys::kTotalGold, value);
        if (goldTxt) goldTxt->text = std::to_string(gold);
    } else if (type == "cash") {
        int cash = AddToInt(prefs, keys::kTotalCash, value);
        if (cashTxt) cashTxt->text = std::to_string(cash);
    } else if (type == "score") {
        int score = AddToInt(prefs, keys::kPlayerScore, value);
        if (scoreTxt) scoreTxt->text = std::to_string(score);
    }
}

void GameController::Hunt() {
    int total = AddToInt(engine().prefs(), keys::kHunt, 1);
    ++kills;
    Notice("Killed : " + std::to_string(kills));
    gameObject().BroadcastMessage("UpdateKills", Value(total), false);
}

void GameController::LoadDataForPlayMode() {
    if (PM) PM->Load();
}

void GameController::ReadPlayerLevels(int levelsGained) {
    try {
        if (!checkFileExists(kPlayerLevelsDocument, levelsGained))
            readingXmlData(ContentDocument::BuiltIn(engine(), kPlayerLevelsDocument), levelsGained);
    } catch (const std::exception& e) {
        engine().log().Error(std::string("player levels not read: ") + e.what());
    }
}

bool GameController::checkFileExists(const std::string& file, int levelsGained) {
    auto text = ContentDocument::Downloaded(engine(), file);
    return text && readingXmlData(*text, levelsGained);
}

std::string GameController::getPath(const std::string& name) const { return engine().files().PathOf(name); }

std::string GameController::GetiPhoneDocumentsPath() const {
    return ContentDocument::DocumentsPath(engine().files().dataPath());
}

bool GameController::InTable(const std::vector<int>& table, int position, const char* what) {
    if (position >= 0 && static_cast<size_t>(position) < table.size()) return true;
    engine().log().Error("player-level document: position " + std::to_string(position) + " is beyond the menu's " +
                         what + " table of " + std::to_string(table.size()) + "; the reading stops there");
    return false;
}

bool GameController::readingXmlData(const std::string& text, int levelsGained) {
    try {
        ContentDocument doc(text);
        // The levels reached one after another; the highest of them listed sets the numbers, as a
        // reading after each level would.
        long long current = engine().prefs().GetInt(keys::kCurrLvl);
        long long lowest = current - std::max(levelsGained - 1, 0), best = lowest;
        int position = 0;
        for (pugi::xml_node level = doc.list().first_child(); level; level = level.next_sibling(), ++position) {
            std::optional<int> n = LevelOf(level.name());
            if (!n || *n < best || *n > current) continue;
            best = *n;
            if (!InTable(xpNeed, position, "experience")) return false;
            xpNeeded = xpNeed[static_cast<size_t>(position)];
            int fieldPosition = 0;
            for (pugi::xml_node field = level.first_child(); field; field = field.next_sibling(), ++fieldPosition) {
                if (std::string(field.name()) != "player_level") continue;
                if (!InTable(playerLevel, fieldPosition, "level-number")) return false;
                levelNo = playerLevel[static_cast<size_t>(fieldPosition)];
            }
        }
        return true;
    } catch (const std::exception& e) {
        engine().log().Error(std::string("player-level document: ") + e.what());
        return false;
    }
}

}  // namespace game::menus
