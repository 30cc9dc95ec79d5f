#pragma once
// The maker's other games, fetched once per launch for cross-promotion: the catalogue from the
// setting "promo.catalogue_url", then every listed icon. The first instance survives scene loads and
// is reached through Instance(); later copies destroy themselves. The catalogue is outside data: it
// is size-capped, and its addresses are only ever fetched or opened as http(s) by the platform.
#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/Ref.h"
#include "platform/Routine.h"
#include "platform/Template.h"
#include "platform/Texture.h"

#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace platform {
class Engine;
}

namespace game::promo {

class MoreGameData : public platform::Component {
public:
    /// The catalogue address; empty = the setting "promo.catalogue_url".
    std::string URL;
    std::vector<std::string> GameBundleIds, GameIcon, PlayStoreLink, GameName;
    /// Downloaded icons, same index; null until the icon's answer arrives.
    std::vector<std::shared_ptr<platform::Texture>> Icons;
    /// "Game" elements in the catalogue, this app's own entry included.
    int ElementLength = 0;
    /// Slots filled.
    int count = 0;
    int gameIndex = 0;
    int gameRandomCount = 0;
    /// Caption of the promotion record; nothing in the catalogue sets it.
    std::string AccountTitle;

    platform::Template InterstitialTop, InterstitialBottom, BannerTop, BannerBottom;
    bool IsIntertitial = false;
    bool IsBanner = false;

    /// Larger catalogues are refused; later "Game" elements beyond the cap are ignored.
    std::size_t maxCatalogueBytes = 256u << 10;
    int maxGames = 64;
    /// Icons are scaled down to this long side as they are decoded; a larger answer is refused.
    int maxIconSide = 256;
    std::size_t maxIconBytes = 1u << 20;
    /// A picture of more pixels is refused from its header, before it is decoded: it would cost its
    /// full size in memory and time only to be scaled down to `maxIconSide`.
    long long maxIconPixels = 1024LL * 1024LL;
    /// The pixels of all icons together stay within this; later icons get a placeholder.
    std::size_t iconBudgetBytes = 8u << 20;

    /// What a promotion screen shows for one game.
    struct Data {
        std::string account;
        std::string title;
        platform::SpritePtr icon;
        platform::SpritePtr splash;  ///< the catalogue has no screenshots: stays null
        std::string downnloadLink;
        float rateValue = 1;  ///< five-star bar fill; the catalogue has no ratings
    };

    static MoreGameData* Instance(platform::Engine& engine);

    void Awake() override;
    void Start() override;

    /// The chosen game's icon has arrived.
    bool IsReady() const;
    /// The catalogue could not be had (no connection, or nothing usable in it): no game will show.
    bool Unavailable() const { return unavailable_; }
    /// The catalogue's server could not be reached at all (as opposed to answering without one).
    bool Offline() const { return offline_; }
    /// Draws the game to promote, avoiding names too close to this app's own.
    void SetGameIndex();
    Data LoadingData() const;
    /// Parses a catalogue text into the slots (step 2 and 3 of a load); false when it is unusable.
    bool ReadCatalogue(const std::string& text);

    void ShowMoreGamesInterstitial();
    void HideMoreGamesInterstitial();
    void ShowMoreGamesBanner();
    void HideMoreGamesBanner();
    void OpenUrl(const std::string& address);

    platform::GameObject* tempInterstitial() const { return tempInterstitial_.get(); }
    platform::GameObject* tempBanner() const { return tempBanner_.get(); }
    /// Positions at which two names hold the same character.
    static int SameCharacters(const std::string& a, const std::string& b);

private:
    platform::Routine LoadCatalogue();
    platform::Routine LoadIcon(int index);
    platform::GameObject* PlaceOverlay(const platform::Template& top, const platform::Template& bottom);

    platform::Ref<platform::GameObject> tempInterstitial_;
    platform::Ref<platform::GameObject> tempBanner_;
    bool primary_ = false;
    std::size_t iconBytes_ = 0;  // pixels of the icons kept so far
    bool unavailable_ = false;
    bool offline_ = false;
};

/// The settings the catalogue and its screens read, with their defaults.
std::map<std::string, std::string> PromoDefaultSettings();

}  // namespace game::promo
