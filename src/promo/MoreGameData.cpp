/*
 * Loads a list of games over HTTP, keeps it in parallel arrays that share one slot index, and
 * places promotion overlays on the ads canvas. Start runs the catalogue request, ReadCatalogue
 * fills the slots, and one routine per icon address then fills Icons. Screens poll IsReady, which
 * depends on gameIndex, so SetGameIndex may turn it false again until the newly drawn game's icon
 * arrives. A failed load sets unavailable_, and Icons then holds nothing for IsReady to find.
 */
#include "promo/MoreGameData.h"

#include "services/AdsManager.h"

#include "platform/App.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Settings.h"
#include "platform/http/HttpSystem.h"

#include <pugixml.hpp>

#include <algorithm>

namespace game::promo {

using namespace game::services;

using namespace platform;

std::map<std::string, std::string> PromoDefaultSettings() {
    return {
        {"promo.catalogue_url", "http://127.0.0.1:8080/catalogue.xml"},
        // The store's app-details page; a game's store identifier is appended.
        {"promo.app_details_page", "https://play.google.com/store/apps/details?id="},
        // Opened by the promotion screen's download button before a game is shown; none is known
        // until one is configured, and then the button opens nothing.
        {"promo.fallback_url", ""},
    };
}

MoreGameData* MoreGameData::Instance(Engine& engine) { return engine.FirstInstance<MoreGameData>(); }

void MoreGameData::Awake() {
    // A later copy leaves here with primary_ still false, so its Start requests nothing.
    if (!engine().KeepFirstInstance(*this)) return;
    primary_ = true;
    engine().DontDestroyOnLoad(gameObject());
    if (URL.empty())
        URL = engine().settings().Get("promo.catalogue_url", PromoDefaultSettings().at("promo.catalogue_url"));
}

void MoreGameData::Start() {
    if (primary_) StartRoutine(LoadCatalogue());
}

Routine MoreGameData::LoadCatalogue() {
    // The handle stays in the routine for the whole wait because r points at the request it holds.
    HttpRequestHandle request = engine().Service<HttpSystem>().GetText(URL);
    const HttpRequest* r = request.get();
    co_await WaitUntil([r] { return r->done; });
    // The HTTP service has logged why; the catalogue stays empty and the widget says so.
    if (!r->succeeded() || !ReadCatalogue(r->text) || ElementLength == 0) {
        unavailable_ = true;
        // Separates an unreachable server from one that answered with nothing usable; the main
        // menu words its note by this.
        offline_ = r->unreachable;
        co_return;
    }
    // The icons load side by side, each in its own routine. Slots without an address are passed
    // over and keep a null icon.
    for (int i = 0; i < static_cast<int>(GameIcon.size()); ++i)
        if (!GameIcon[static_cast<std::size_t>(i)].empty()) StartRoutine(LoadIcon(i));
}

bool MoreGameData::ReadCatalogue(const std::string& text) {
    // Checked before parsing, so an oversized text never costs the memory of a document tree.
    if (text.size() > maxCatalogueBytes) {
        engine().log().Warning("more games: the catalogue is larger than " + std::to_string(maxCatalogueBytes) +
                               " bytes");
        return false;
    }
    pugi::xml_document doc;
    pugi::xml_parse_result parsed = doc.load_buffer(text.data(), text.size());
    if (!parsed) {
        engine().log().Warning(std::string("more games: the catalogue is not XML: ") + parsed.description());
        return false;
    }
    std::vector<pugi::xml_node> games;
    for (pugi::xpath_node n : doc.select_nodes("MoreGames/Game")) {
        if (static_cast<int>(games.size()) >= maxGames) break;
        games.push_back(n.node());
    }
    // Every array gets the same length, so one slot index is valid in all of them. This app's own
    // entry is counted here but skipped below: five games including this one give ElementLength 5
    // and count 4, with slot 4 left blank at the end.
    const auto slots = games.size();
    GameBundleIds.assign(slots, "");
    GameIcon.assign(slots, "");
    PlayStoreLink.assign(slots, "");
    GameName.assign(slots, "");
    Icons.assign(slots, nullptr);
    ElementLength = static_cast<int>(slots);
    count = 0;
    const std::string self = engine().app().identifier();
    for (const pugi::xml_node& game : games) {
        const char* fields[] = {"bundleid", "GameIcon", "PlayStoreLink", "GameName"};
        for (const char* f : fields) {
            if (!game.child(f)) {
                engine().log().Warning(std::string("more games: a game without '") + f + "' ends the catalogue");
                // Slots filled by earlier games keep their text, but the false result makes
                // LoadCatalogue start no icon routines.
                return false;
            }
        }
        std::string bundle = game.child("bundleid").text().get();
        // Skipping without advancing count packs the other games from slot 0 with no gap between
        // them.
        if (bundle == self) continue;
        auto slot = static_cast<std::size_t>(count);
        GameBundleIds[slot] = bundle;
        GameIcon[slot] = game.child("GameIcon").text().get();
        PlayStoreLink[slot] = game.child("PlayStoreLink").text().get();
        GameName[slot] = game.child("GameName").text().get();
        ++count;
    }
    return true;
}

Routine MoreGameData::LoadIcon(int index) {
    HttpRequestHandle request = engine().Service<HttpSystem>().GetImage(GameIcon[static_cast<std::size_t>(index)],
                                                                        {maxIconSide, maxIconBytes, maxIconPixels});
    const HttpRequest* r = request.get();
    co_await WaitUntil([r] { return r->done; });
    auto slot = static_cast<std::size_t>(index);
    // The slot arrays may have been resized by another ReadCatalogue during the wait, so the index
    // is checked again.
    if (slot >= Icons.size()) co_return;
    std::shared_ptr<Texture> icon = r->succeeded() ? r->texture : nullptr;
    // The budget is spent in the order answers arrive, not in slot order. An icon that does not
    // fit is not counted, so a smaller one arriving later can still be kept.
    if (icon && iconBytes_ + icon->pixels.size() > iconBudgetBytes) {
        engine().log().Warning("more games: icon " + std::to_string(index) +
                               " would pass the icons' memory budget of " + std::to_string(iconBudgetBytes) +
                               " bytes; a placeholder stands in");
        icon = nullptr;
    }
    if (icon) iconBytes_ += icon->pixels.size();
    // A failed icon still fills its slot, so one bad address does not hold the screens back.
    Icons[slot] = icon ? icon : Texture::Solid("icon-placeholder", {0.5f, 0.5f, 0.5f, 1});
}

// Before the catalogue is read Icons is empty, so the range check alone answers false for the
// initial index 0.
bool MoreGameData::IsReady() const {
    return gameIndex >= 0 && gameIndex < static_cast<int>(Icons.size()) &&
           Icons[static_cast<std::size_t>(gameIndex)] != nullptr;
}

// Compares position by position, case included, up to the shorter length: "Deer Hunt" and "Deer
// Hill" share the first six characters, so the result is 6.
int MoreGameData::SameCharacters(const std::string& a, const std::string& b) {
    int same = 0;
    for (std::size_t i = 0; i < std::min(a.size(), b.size()); ++i)
        if (a[i] == b[i]) ++same;
    return same;
}

// Redraws while more than 10 characters match, at most 30 times after the first draw; the last
// draw then stands, so a list of lookalike names cannot loop forever. When either name has 10
// characters or fewer, the first draw is kept.
void MoreGameData::SetGameIndex() {
    gameIndex = 0;
    gameRandomCount = 0;
    const std::string self = engine().app().productName();
    auto draw = [&] {
        gameIndex = engine().random().Range(0, count);
        std::size_t slot = static_cast<std::size_t>(gameIndex);
        return slot < GameName.size() ? SameCharacters(self, GameName[slot]) : 0;
    };
    int same = draw();
    while (same > 10 && gameRandomCount < 30) {
        ++gameRandomCount;
        same = draw();
    }
}

// A slot outside the arrays leaves title and link empty, and a missing icon leaves the sprite
// null.
MoreGameData::Data MoreGameData::LoadingData() const {
    Data d;
    d.account = AccountTitle;
    auto slot = static_cast<std::size_t>(gameIndex);
    if (slot < GameName.size()) {
        d.title = GameName[slot];
        d.downnloadLink = PlayStoreLink[slot];
    }
    if (slot < Icons.size() && Icons[slot]) d.icon = MakeSprite(Icons[slot]);
    return d;
}

GameObject* MoreGameData::PlaceOverlay(const Template& top, const Template& bottom) {
    AdsManager* ads = AdsManager::Instance(engine());
    GameObject* root = ads ? ads->GetCanvas() : nullptr;
    if (!root) return nullptr;
    // The canvas object decides the form: the top template is used when it carries the AdsManager
    // itself, the bottom one otherwise. Without an ads manager, a canvas or a filled template no
    // overlay appears.
    const Template& tmpl = root->GetComponent<AdsManager>() ? top : bottom;
    if (!tmpl) return nullptr;
    GameObject& overlay = engine().Instantiate(tmpl, &root->transform());
    overlay.SetActive(true);
    return &overlay;
}

void MoreGameData::ShowMoreGamesInterstitial() {
    if (IsIntertitial) return;
    IsIntertitial = true;
    if (!tempInterstitial_) tempInterstitial_ = PlaceOverlay(InterstitialTop, InterstitialBottom);
}

void MoreGameData::HideMoreGamesInterstitial() {
    IsIntertitial = false;
    if (tempInterstitial_) engine().Destroy(tempInterstitial_.get());
    // Dropping the reference lets the next show place a fresh overlay.
    tempInterstitial_ = nullptr;
}

void MoreGameData::ShowMoreGamesBanner() {
    if (IsBanner) return;
    IsBanner = true;
    // No banner is placed while an interstitial stands, though IsBanner is set all the same.
    if (!tempBanner_ && !tempInterstitial_) tempBanner_ = PlaceOverlay(BannerTop, BannerBottom);
}

void MoreGameData::HideMoreGamesBanner() {
    IsBanner = false;
    if (tempBanner_) engine().Destroy(tempBanner_.get());
    tempBanner_ = nullptr;
}

void MoreGameData::OpenUrl(const std::string& address) { engine().app().OpenURL(address); }

}  // namespace game::promo
