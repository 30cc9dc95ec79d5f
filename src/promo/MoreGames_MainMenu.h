#pragma once
// The main menu's more-games widget: once the catalogue is ready it makes one hidden item per game
// with an icon and shows one of them at random.
#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/Ref.h"
#include "platform/Routine.h"
#include "platform/Template.h"

#include <memory>
#include <string>
#include <vector>

namespace platform {
struct Texture;
}

namespace game::promo {

class MoreGamesList;

class MoreGames_MainMenu : public platform::Component {
public:
    /// Item template; its root carries a MoreGamesList.
    platform::Template itemPrefab;
    platform::Ref<platform::GameObject> itemsParent;
    std::vector<platform::Ref<platform::GameObject>> gamesList;
    platform::Ref<platform::GameObject> currentGame;
    int currentRandomGame = 0;
    /// Shown instead of an empty frame while no game can be shown (offline, no catalogue).
    platform::GameObject* unavailableNote = nullptr;
    /// The MORE GAMES button; hidden while it could open nothing (no catalogue, no developer page).
    platform::GameObject* moreGamesButton = nullptr;

    void Start() override;
    void Update() override;
    /// The widget's MORE GAMES button: the full promotion screen, or the developer's page while no
    /// catalogue can be had.
    void OpenMoreGames();

    /// Makes a hidden item for one game; a game without a name is skipped.
    void Create(const std::string& name, const std::shared_ptr<platform::Texture>& icon, const std::string& link);
    void ShowItems();
    /// Opens the shown game's store page, or the developer's page while there is none.
    void DownloadGameButton();

    /// The store's app-details page of a catalogue store identifier; empty when the identifier is not a
    /// plain package name (it comes from the network and goes into an address).
    static std::string DetailsPage(const std::string& page, const std::string& bundleId);

private:
    platform::Routine Build();
    // Catalogue slot of each item: items are made only for games whose icon has arrived, so an item's
    // position need not be its slot.
    std::vector<int> slots_;
    int creatingSlot_ = -1;
};

}  // namespace game::promo
