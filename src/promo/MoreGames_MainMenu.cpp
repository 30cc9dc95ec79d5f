/*
 * Shows one randomly picked game in the main menu and keeps the widget's note and button in step
 * with the catalogue's state. Build waits until the catalogue is ready, creates a hidden item for
 * each game whose icon has arrived, and ShowItems reveals one. gamesList and slots_ grow together,
 * so an item's position leads back to its catalogue slot. The button opens the promotion screen,
 * or a store page when there is no catalogue.
 */
#include "promo/MoreGames_MainMenu.h"

#include "promo/MoreGameData.h"
#include "promo/MoreGamesList.h"
#include "services/AdsManager.h"
#include "services/StoreLinks.h"

#include "platform/App.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Settings.h"
#include "platform/Texture.h"
#include "platform/ui/Graphic.h"

#include <algorithm>
#include <cctype>

namespace game::promo {

using namespace game::services;

using namespace platform;

void MoreGames_MainMenu::Start() { StartRoutine(Build()); }

void MoreGames_MainMenu::Update() {
    MoreGameData* data = MoreGameData::Instance(engine());
    // Polled every frame because the catalogue's answer may come long after the menu has opened.
    bool unavailable = !data || data->Unavailable();
    if (unavailableNote) {
        if (unavailableNote->activeSelf() != unavailable) unavailableNote->SetActive(unavailable);
        if (auto* note = unavailableNote->GetComponent<Text>())
            note->text = data && data->Offline() ? "Offline:\nno games\nto show" : "No games\nto show";
    }
    if (moreGamesButton) {
        // The button stays as long as it can lead somewhere: to the promotion screen, or to the
        // developer page when the catalogue is unavailable.
        bool useful = !unavailable || !links::Address(engine(), links::kDeveloperPage).empty();
        if (moreGamesButton->activeSelf() != useful) moreGamesButton->SetActive(useful);
    }
}

void MoreGames_MainMenu::OpenMoreGames() {
    MoreGameData* data = MoreGameData::Instance(engine());
    if (data && !data->Unavailable()) data->ShowMoreGamesInterstitial();
    else DownloadGameButton();
}

Routine MoreGames_MainMenu::Build() {
    if (!MoreGameData::Instance(engine())) co_return;
    co_await WaitUntil([this] {
        MoreGameData* data = MoreGameData::Instance(engine());
        return data && data->IsReady();
    });
    MoreGameData* data = MoreGameData::Instance(engine());
    if (!data) co_return;
    gamesList.clear();
    slots_.clear();
    for (int i = 0; i < data->ElementLength && i < static_cast<int>(data->Icons.size()); ++i) {
        auto slot = static_cast<std::size_t>(i);
        // Skips games whose icon is not here yet, and the blank slot left by this app's own entry.
        if (!data->Icons[slot]) continue;
        // Passes the catalogue slot to Create, whose parameters do not carry it. If slot 1 of
        // three has no icon, slots_ becomes {0, 2}, and the second item still leads to slot 2.
        creatingSlot_ = i;
        Create(data->GameName[slot], data->Icons[slot], data->PlayStoreLink[slot]);
    }
    creatingSlot_ = -1;
    ShowItems();
}

void MoreGames_MainMenu::Create(const std::string& name, const std::shared_ptr<Texture>& icon,
                                const std::string& link) {
    // Returning before anything is stored keeps gamesList and slots_ the same length.
    if (name.empty() || !itemPrefab) return;
    GameObject& item = itemsParent ? engine().Instantiate(itemPrefab, &itemsParent->transform())
                                   : engine().Instantiate(itemPrefab, Vec3{0, 0, 0}, Identity());
    item.transform().localScale = {1, 1, 1};
    if (auto* entry = item.GetComponent<MoreGamesList>()) {
        entry->myData = {name, MakeSprite(icon), link};
        entry->hasData = true;
        entry->SetDetail();
    }
    item.name = name;
    // Each item starts hidden; ShowItems turns on the one it draws.
    item.SetActive(false);
    gamesList.emplace_back(&item);
    slots_.push_back(creatingSlot_);
    currentGame = &item;
}

void MoreGames_MainMenu::ShowItems() {
    currentRandomGame = engine().random().Range(0, static_cast<int>(gamesList.size()));
    if (gamesList.empty()) {
        engine().log().Info("Games Not Available");
        return;
    }
    if (GameObject* item = gamesList[static_cast<std::size_t>(currentRandomGame)].get()) item->SetActive(true);
    if (AdsManager* ads = AdsManager::Instance(engine())) ads->SetEvent("moregames_impression");
}

// The identifier is joined to the address unescaped, so only letters, digits, dots, underscores
// and hyphens pass: "com.example.game" is appended, while "a&b" gives an empty string. The
// unsigned char parameter matters because isalnum is undefined for negative values.
std::string MoreGames_MainMenu::DetailsPage(const std::string& page, const std::string& bundleId) {
    bool plain = !bundleId.empty() && std::all_of(bundleId.begin(), bundleId.end(), [](unsigned char c) {
        return std::isalnum(c) || c == '.' || c == '_' || c == '-';
    });
    return plain ? page + bundleId : std::string();
}

void MoreGames_MainMenu::DownloadGameButton() {
    MoreGameData* data = MoreGameData::Instance(engine());
    std::string address;
    if (data && !gamesList.empty() && currentRandomGame < static_cast<int>(slots_.size())) {
        // Translates the shown item's position into its catalogue slot, as the two differ once a
        // game was skipped.
        int slot = slots_[static_cast<std::size_t>(currentRandomGame)];
        if (slot >= 0 && slot < static_cast<int>(data->GameBundleIds.size())) {
            std::string page =
                engine().settings().Get("promo.app_details_page", PromoDefaultSettings().at("promo.app_details_page"));
            address = DetailsPage(page, data->GameBundleIds[static_cast<std::size_t>(slot)]);
            if (address.empty()) engine().log().Warning("more games: unusable store identifier in the catalogue");
        }
    }
    // Reached without an address when there is no catalogue, no item or no usable identifier; the
    // developer page then stands in.
    if (address.empty()) links::OpenLink(engine(), links::kDeveloperPage);
    else engine().app().OpenURL(address);
}

}  // namespace game::promo
