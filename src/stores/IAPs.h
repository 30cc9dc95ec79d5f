#pragma once
// The pack buttons of the currency store: each pack is earned by watching a rewarded video; the
// pack's cash or gold is added when the video reports its reward.
#include "platform/Component.h"
#include "platform/Ref.h"

#include <string>

namespace platform {
class Text;
}

namespace game::services {
struct Placement;
}  // namespace game::services

namespace game::stores {

using namespace game::services;

class IAPs : public platform::Component {
public:
    /// The pack asked for last.
    std::string packName;
    /// Shows the cash balance.
    platform::Ref<platform::Text> cashText;

    /// A pack button: asks the advertising service for a rewarded video that pays `name`. Without
    /// the service nothing happens.
    void PurchasePack(const std::string& name);
    /// The reward: adds the pack asked for last to the wallet and shows the cash balance.
    void CashPack_Instance_Rewarded(const Placement& placement);

    /// The wallet key and amount of a pack; false for a name that is not a pack.
    static bool PackReward(const std::string& name, const char*& walletKey, int& amount);
};

}  // namespace game::stores
