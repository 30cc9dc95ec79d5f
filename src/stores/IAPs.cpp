/*
 * Pays a cash or gold pack after a rewarded video. PurchasePack remembers the pack, subscribes to
 * the reward event and asks for the video; the callback looks the pack up in a fixed table, adds
 * its amount to the wallet and unsubscribes. packName is the only link between the two steps, so a
 * later press replaces the pack that will be paid.
 */
#include "stores/IAPs.h"

#include "data/GameConstants.h"
#include "menus/GameController.h"
#include "services/AdsManager.h"

#include "platform/Engine.h"
#include "platform/Prefs.h"
#include "platform/ui/Graphic.h"

#include <array>

namespace game::stores {

using namespace game::data;
using namespace game::menus;

using namespace platform;

namespace {

struct Pack {
    const char* name;
    const char* walletKey;
    int amount;
};

constexpr std::array<Pack, 6> kPacks = {{
    {"cashpack_1", keys::kTotalCash, 1000},
    {"cashpack_2", keys::kTotalCash, 5000},
    {"cashpack_3", keys::kTotalCash, 20000},
    {"goldpack_1", keys::kTotalGold, 50},
    {"goldpack_2", keys::kTotalGold, 150},
    {"goldpack_3", keys::kTotalGold, 500},
}};

constexpr const char* kHandlerName = "CashPack_Instance_Rewarded";

}  // namespace

// The outputs are written only on a match: "goldpack_2" gives the gold key and 150, while an
// unknown name leaves both as the caller set them.
bool IAPs::PackReward(const std::string& name, const char*& walletKey, int& amount) {
    for (const Pack& pack : kPacks) {
        if (name != pack.name) continue;
        walletKey = pack.walletKey;
        amount = pack.amount;
        return true;
    }
    return false;
}

void IAPs::PurchasePack(const std::string& name) {
    AdsManager* ads = AdsManager::Instance(engine());
    if (!ads) return;
    // Set before the video is requested, as is the subscription, so a reward reported at once
    // finds both in place.
    packName = name;
    // Subscribed once however often the button is pressed; the facade pays a watched video once.
    ads->onRewardedVideoCallBack.Subscribe(
        *this, kHandlerName, [this](const Placement& placement) { CashPack_Instance_Rewarded(placement); });
    ads->ShowRewardedAd();
}

void IAPs::CashPack_Instance_Rewarded(const Placement&) {
    auto& prefs = engine().prefs();
    const char* walletKey = nullptr;
    int amount = 0;
    if (PackReward(packName, walletKey, amount)) {
        // Through the wallet, so the header shows the new balance whichever it is.
        Prefs::Transaction reward(prefs);
        GameController* gc = engine().FindObjectOfType<GameController>();
        // Made a std::string so that the text is compared; == on two character pointers would
        // compare addresses.
        bool gold = std::string(walletKey) == keys::kTotalGold;
        if (!gc) AddToInt(prefs, walletKey, amount);
        else if (gold) gc->UpdateGold(amount);
        else gc->UpdateCash(amount);
    }
    if (cashText) cashText->text = std::to_string(prefs.GetInt(keys::kTotalCash));
    if (AdsManager* ads = AdsManager::Instance(engine())) ads->onRewardedVideoCallBack.Unsubscribe(*this, kHandlerName);
}

}  // namespace game::stores
