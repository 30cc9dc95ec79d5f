#pragma once
// The currency store panel ("GameStore"): pack pages (such as "CashPacks" and "GoldPacks"), one shown
// at a time. The packs themselves are earned by rewarded videos (IAPs).
#include "platform/Audio.h"
#include "platform/Component.h"
#include "platform/Ref.h"

#include <string>
#include <vector>

namespace platform {
class GameObject;
class Text;
}  // namespace platform

namespace game::menus {
class GameController;
}  // namespace game::menus

namespace game::stores {

using namespace game::menus;

class InappStore : public platform::Component {
public:
    /// A label pair of a pack catalogue (declared for one; the pages' texts are set in the scene).
    struct PackUI {
        platform::Ref<platform::Text> UI_value;
        platform::Ref<platform::Text> UI_price;
    };
    /// A pack catalogue record (declared for one; not read).
    struct PackRecord {
        std::string _id, _value, _price;
    };

    int total_packs = 0;
    int total_cash_packs = 0;
    int total_featured_packs = 0;
    int total_offer_packs = 0;
    int total_gold_packs = 0;
    platform::Ref<GameController> GC;
    /// The pack pages; each page's object name is its page name.
    std::vector<platform::Ref<platform::GameObject>> packs;
    platform::AudioClipPtr clicksound;
    std::vector<PackUI> CashUI, GoldUI, OfferUI, FeaturedUI;
    std::vector<PackRecord> cash, gold, offer, featured;

    /// Answers the main menu's open-panel messages (showPack).
    void Awake() override;
    void Start() override;
    /// Shows the page named `name` and hides all others.
    void showPack(const std::string& name);
    void sounds();
    /// The page shown, or null.
    platform::GameObject* ShownPack() const;
};

}  // namespace game::stores
