/*
 * Fills a dialog, carries out the action its word names, and removes it. Create instantiates the
 * controller's template and passes the texts to setPopUp, which stores the action word;
 * PopUpAction later compares that word to decide what to store, pay, open or resume. Closing goes
 * through closePopUp, which starts one delayed removal however often it is called. StoredDate and
 * DecodeStoredDate convert between a moment and the number written on quitting.
 */
#include "menus/PopUp.h"

#include "data/GameConstants.h"
#include "hunt/GamePlayController.h"
#include "menus/GameController.h"
#include "services/StoreLinks.h"
#include "sound/Effects.h"

#include "platform/App.h"
#include "platform/Clock.h"
#include "platform/Engine.h"
#include "platform/Prefs.h"
#include "platform/ui/Graphic.h"

#include <array>
#include <utility>

namespace game::menus {

using namespace game::data;
using namespace game::sound;
using namespace game::services;
using namespace game::hunt;

using namespace platform;

namespace {

// 0001-01-01 to 1970-01-01 in 100 ns ticks.
constexpr std::int64_t kTicksAtUnixEpoch = 621355968000000000LL;
constexpr std::uint64_t kLocalKindBit = 0x8000000000000000ULL;
// In gold. PurchaseSeason both compares the balance with it and subtracts it.
constexpr int kSeasonPrice = 200;

using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, 10000000>>;

// Action words that pay cash, with their amounts. PopUpAction searches them after its named words.
constexpr std::array<std::pair<const char*, int>, 7> kCashActions = {{
    {"addcash200", 200},
    {"addcash400", 400},
    {"addcash600", 600},
    {"addcash800", 800},
    {"addcash1000", 1000},
    {"addcash1200", 1200},
    {"addcash1400", 1400},
}};

}  // namespace

// Counts ticks from the Unix epoch, shifts them to year 1 and sets the top bit, which makes the
// signed number negative. The epoch itself has 621355968000000000 ticks and is stored as
// "-8602016068854775808".
std::string PopUp::StoredDate(std::chrono::system_clock::time_point moment) {
    std::int64_t ticks = std::chrono::duration_cast<Ticks>(moment.time_since_epoch()).count() + kTicksAtUnixEpoch;
    auto stored = static_cast<std::int64_t>(static_cast<std::uint64_t>(ticks) | kLocalKindBit);
    return std::to_string(stored);
}

// Clears the top bit, so a number decodes alike with or without it, then shifts back to the Unix
// epoch: -8602016068854775808 becomes 621355968000000000 ticks, a difference of 0.
std::optional<std::chrono::system_clock::time_point> PopUp::DecodeStoredDate(std::int64_t stored) {
    auto ticks = static_cast<std::int64_t>(static_cast<std::uint64_t>(stored) & ~kLocalKindBit);
    // Both are from 0 to 2^63: the difference cannot overflow, its nanoseconds could.
    Ticks sinceEpoch(ticks - kTicksAtUnixEpoch);
    // Checked in whole seconds, and before the cast below, which may go to a finer unit and
    // overflow for a far moment.
    if (!Clock::Holds(std::chrono::floor<std::chrono::seconds>(sinceEpoch))) return std::nullopt;
    return std::chrono::system_clock::time_point(
        std::chrono::duration_cast<std::chrono::system_clock::duration>(sinceEpoch));
}

// Also returns null, after logging an error, when the created object carries no PopUp.
PopUp* PopUp::Create(GameController& gc, const std::string& objectName, const std::string& label,
                     const std::string& des, const std::string& btnText, const std::string& act) {
    if (!gc.popup) return nullptr;
    GameObject& dialog = gc.engine().Instantiate(gc.popup, &gc.transform());
    dialog.name = objectName;
    PopUp* popUp = dialog.GetComponentInChildren<PopUp>(true);
    if (!popUp) {
        gc.engine().log().Error("the dialog template '" + gc.popup.name + "' has no PopUp");
        return nullptr;
    }
    popUp->setPopUp(label, des, btnText, act);
    return popUp;
}

// Hidden by default. setPopUp shows the button for "quit", so it has to run after this or an exit
// dialog loses it.
void PopUp::OnEnable() {
    if (rateUsBtn) rateUsBtn->SetActive(false);
}

void PopUp::Start() { Sound(popupSound); }

// Each label is optional: its text is dropped when the label is missing, but the action word is
// stored regardless.
void PopUp::setPopUp(const std::string& label, const std::string& des, const std::string& btnText,
                     const std::string& act) {
    action = act;
    if (title) title->text = label;
    if (msg) msg->text = des;
    if (buttonText) buttonText->text = btnText;
    if (act == "quit" && rateUsBtn) rateUsBtn->SetActive(true);
}

void PopUp::Sound(const AudioClipPtr& clip) { PlayEffect(engine(), clip); }

GameController* PopUp::Controller() const { return engine().FindObjectOfType<GameController>(); }

void PopUp::ResumeHunt() {
    if (auto* hunt = engine().FindObjectOfType<GamePlayController>()) hunt->setPauseStatus(false);
}

// Exactly 200 gold is enough. With less, nothing is spent and a second dialog opens, whose
// "nogold" action leads to the gold packs. Without a controller this returns early and the dialog
// stays open.
void PopUp::PurchaseSeason(const std::string& seasonKey) {
    GameController* gc = Controller();
    if (!gc) return;
    if (engine().prefs().GetInt(keys::kTotalGold) >= kSeasonPrice) {
        // Keeps the payment and the unlock in one transaction, whose scope ends before the dialog
        // closes.
        Prefs::Transaction purchase(engine().prefs());
        gc->UpdateGold(-kSeasonPrice);
        engine().prefs().SetString(seasonKey, values::kUnlocked);
    } else {
        Create(*gc, "NotEnoughGold", "Not Enough Gold", "Do you want to purchase Gold packs?", "YES", "nogold");
    }
    closePopUp();
}

void PopUp::PopUpAction() {
    Sound(clicked);
    auto& prefs = engine().prefs();
    if (action == "quit") {
        prefs.SetString(keys::kNowDate, StoredDate(engine().clock().Now()));
        closePopUp();
        engine().app().Quit();
    } else if (action == "review") {
        prefs.SetString(keys::kReview, values::kDone);
        links::OpenLink(engine(), links::kAppPage);
        closePopUp();
    } else if (action == "RewardedVideo" || action == "energyLowForPlay" || action == "hint" || action == "ok") {
        closePopUp();
    } else if (action == "sens") {
        ResumeHunt();
        closePopUp();
    } else if (action == "nogold" || action == "nocash") {
        if (GameController* gc = Controller())
            gc->OpenMenu("GameStore", "showPack", std::string(action == "nogold" ? "GoldPacks" : "CashPacks"));
        closePopUp();
    } else if (action == "addreward") {
        if (GameController* gc = Controller()) gc->UpdateCash(100);
        closePopUp();
    } else if (action == "purchaseSeasonSpring") {
        PurchaseSeason(keys::kSpringAccess);
    } else if (action == "purchaseSeasonSnow") {
        PurchaseSeason(keys::kSnowAccess);
    } else {
        // Whole words are compared: "addcash600" matches the third entry and pays 600. Without a
        // controller nothing is paid, but the dialog still closes.
        for (auto& [word, amount] : kCashActions) {
            if (action != word) continue;
            if (GameController* gc = Controller()) gc->UpdateCash(amount);
            closePopUp();
            return;
        }
        // Any other word: the dialog stays open and nothing changes.
    }
}

void PopUp::closePopUp() {
    // Stands here as well as in PopUpAction, so a "sens" dialog closed without its action button
    // ends the pause too.
    if (action == "sens") ResumeHunt();
    // A second call during the wait must not start another removal of the same object.
    if (closing_) return;
    closing_ = true;
    StartRoutine(RemoveLater());
}

// Real time: dialogs also close over a paused or frozen hunt, where scaled time stands still.
Routine PopUp::RemoveLater() {
    co_await WaitRealSeconds(0.2);
    engine().Destroy(&gameObject());
}

void PopUp::rateUs() {
    links::OpenLink(engine(), links::kAppPage);
    closePopUp();
}

}  // namespace game::menus
