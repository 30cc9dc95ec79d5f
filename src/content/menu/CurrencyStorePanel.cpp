/*
 * Builds the store panel where packs of cash and gold are earned: two tabs, each over a page of
 * three pack cards whose buttons start a purchase. The InappStore, IAPs and TabFaces components
 * sit on the panel itself, and the button callbacks hold plain pointers to the first two, so they
 * are valid for as long as the panel is. The tabs keep no state of their own but ask the store
 * which page is shown. Pages are gathered in the caller's vector and handed to the store once both
 * exist.
 */
#include "content/menu/MenuPanels.h"

#include "content/menu/MenuBuild.h"
#include "content/menu/TabFaces.h"
#include "platform/Object.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiFactory.h"
#include "stores/IAPs.h"
#include "stores/InappStore.h"

namespace content::menu {

using namespace platform;

namespace {

namespace currency_at {
const Place kHint{kCentre, {0, 125}, {800, 36}};
// The CASH and GOLD tabs side by side over their pages.
const float kCashTabX = -110, kGoldTabX = 110, kTabY = 180;
const Vec2 kTabSize{200, 60};
// A page holds three pack cards in a row; the bigger the pack, the bigger its icon.
const float kFirstCardX = -340, kCardStep = 340, kCardY = -50;
const Vec2 kCardSize{300, 300};
const int kPacksPerPage = 3;
const float kIconTop = -18, kIconSize = 84, kIconGrowth = 10;
const Place kAmount{kCentre, {0, -12}, {260, 52}};
const Place kUnit{kCentre, {0, -54}, {260, 28}};
const Place kWatchButton{{0.5f, 0}, {0, 14}, {250, 62}};
}  // namespace currency_at

// One tab with its page. `name` becomes the page object's name and is also what showPack receives
// and the lit test compares, so the three uses must stay equal. `x` places the tab, not the page.
struct PackPage {
    const char* name;
    const char* tab;
    const char* prefix;
    const char* unit;
    SpritePtr icon;
    float x;
};

/// Pack `i` (from 1) of a page: its icon, amount and unit, and the button that plays its video.
void BuildPackCard(MenuBuild& m, GameObject& page, const PackPage& p, int i, game::stores::InappStore* store,
                   game::stores::IAPs* packs) {
    using namespace currency_at;
    // With prefix "cashpack_" and i = 2 this gives "cashpack_2", the id used for both the reward
    // lookup and the purchase, so the amount printed belongs to the pack bought.
    std::string pack = p.prefix + std::to_string(i);
    const char* key = nullptr;
    int amount = 0;
    game::stores::IAPs::PackReward(pack, key, amount);
    // Counting from 1 puts the cards at -340, 0 and 340; at 300 wide they stand 40 apart.
    float x = kFirstCardX + kCardStep * (i - 1);
    GameObject& card = Card(m.Art(), page, pack + "Card", {kCentre, {x, kCardY}, kCardSize});
    // The icon's side comes to 94, 104 and 114 for packs 1 to 3.
    float icon = kIconSize + kIconGrowth * i;
    Picture(card, pack + "Icon", p.icon, {{0.5f, 1}, {0, kIconTop}, {icon, icon}});
    Label(card, pack + "Amount", std::to_string(amount), kAmount, 44, TextAnchor::MiddleCenter, kInk, true);
    Label(card, pack + "Unit", p.unit, kUnit, 22, TextAnchor::MiddleCenter, kDim);
    // `pack` is captured by value because the click comes long after this local string is gone.
    FaceButton(m.Art(), card, pack, "WATCH VIDEO", kWatchButton, {Look::Orange, 26}, [store, packs, pack] {
        store->sounds();
        packs->PurchasePack(pack);
    });
}

}  // namespace

GameObject& BuildCurrencyStore(MenuBuild& m, std::vector<Ref<GameObject>>& pages) {
    using namespace currency_at;
    GameObject& panel = MenuPanel(*m.root, "GameStore").gameObject();
    PanelTitle(panel, "gameStoreTitle", "Store");
    auto* store = panel.AddComponent<game::stores::InappStore>();
    store->clicksound = m.clips.click;
    auto* packs = panel.AddComponent<game::stores::IAPs>();
    Label(panel, "storeHint", "Watch a short video to earn a pack", kHint, 24, TextAnchor::MiddleCenter, kDim);
    PackPage list[] = {{"CashPacks", "CASH", "cashpack_", "CASH", m.Art().cash, kCashTabX},
                       {"GoldPacks", "GOLD", "goldpack_", "GOLD", m.Art().gold, kGoldTabX}};
    auto* packTabs = panel.AddComponent<TabFaces>();
    for (PackPage& p : list) {
        std::string name = p.name;
        Button& tab = FaceButton(m.Art(), panel, name + "Tab", p.tab, {kCentre, {p.x, kTabY}, kTabSize},
                                 {Look::TabNormal, 28}, [store, name] {
                                     store->sounds();
                                     store->showPack(name);
                                 });
        // The null test comes first so that a tab is simply unlit while no page is shown.
        AddTab(m.Art(), *packTabs, tab, [store, name] {
            GameObject* shown = store->ShownPack();
            return shown && shown->name == name;
        });
        CanvasGroup& page = ui::MakePanel(panel, name);
        pages.push_back(&page.gameObject());
        for (int i = 1; i <= kPacksPerPage; ++i) BuildPackCard(m, page.gameObject(), p, i, store, packs);
    }
    // Must follow the loop, which is what fills `pages`.
    store->packs = pages;
    m.BackButton(panel);
    return panel;
}

}  // namespace content::menu
