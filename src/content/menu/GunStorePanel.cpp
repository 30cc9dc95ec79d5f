/*
 * Builds the gun store panel: series tabs, a page of thumbnails for each series, and the name,
 * price, buy button and stat bars of the gun on display. The GunStore component on the panel is
 * the shared state: the builders create widgets and store references to them in its fields, while
 * the callbacks only forward clicks to it. The component therefore has to be added before any
 * builder runs. The gun list given by the caller decides the thumbnails, and its order is their
 * order on the page.
 */
#include "content/menu/MenuPanels.h"

#include "content/menu/MenuBuild.h"
#include "content/menu/TabFaces.h"
#include "data/GunKind.h"
#include "platform/Object.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiFactory.h"
#include "stores/GunStore.h"

namespace content::menu {

using namespace platform;

namespace {

// The gun store's layout, from the panel's centre on the 1280 x 720 reference screen.
// The series tabs sit in the title row, 48 units clear of the header (which takes touches); under them
// up to four thumbnails a series, 100 apart, the last 48 units clear of BACK, so each reaches 96 units
// (48 CSS pixels at 640 x 360) without meeting another's touch area.
const Place kRifleTab{kCentre, {-515, 268}, {146, 56}};
const Place kShotgunTab{kCentre, {-365, 268}, {146, 56}};
const Place kGunList{kCentre, {-440, -30}, {300, 340}};
// Measured from the centre of a gun page, not of the panel, because the stages are children of the
// pages. The page centre is at (-440, -30), so the stage lands at (0, 80) on the panel, above the
// gun's name. Moving kGunList moves the models too.
const Place kModelStage{kCentre, {440, 110}, {480, 180}};
// Also measured from the page's centre: four thumbnails fall at 182, 82, -18 and -118. At 92 tall
// and 100 apart they leave a gap of 8.
const float kThumbTop = 182, kThumbStep = 100;
const Vec2 kThumbSize{300, 92};
// On a thumbnail: the gun's picture, and its name at the bottom left.
const Place kThumbPicture{kCentre, {0, 8}, {220, 80}};
const Place kThumbName{{0, 0}, {12, 4}, {200, 30}};
const Place kGunName{kCentre, {0, -45}, {480, 56}};
const Place kPriceIcon{kCentre, {-70, -115}, {48, 48}};
const Place kPrice{kCentre, {40, -115}, {160, 48}};
const Place kBuyButton{kCentre, {0, -190}, {280, 80}};
const Place kStatsCard{kCentre, {440, 5}, {320, 300}};
// Each figure on the card: its caption over its bar, from the figure's line.
const float kStatX = 440, kStatCaptionAbove = 22, kStatBarBelow = 8;
const Vec2 kStatCaption{260, 30}, kStatBar{260, 20};

Button& Tab(MenuBuild& m, GameObject& panel, const std::string& name, const std::string& label, const Place& place,
            std::function<void()> onClick) {
    return FaceButton(m.Art(), panel, name, label, place, {Look::TabNormal, 24}, std::move(onClick));
}

/// The SNIPER and ASSAULT tabs over the two gun pages.
void BuildGunStoreTabs(MenuBuild& m, GameObject& panel, game::stores::GunStore* store) {
    Button& rifleTab = Tab(m, panel, "rifleTab", "SNIPER", kRifleTab, [store] { store->ShowRifleTab(); });
    Button& shotgunTab = Tab(m, panel, "shotgunTab", "ASSAULT", kShotgunTab, [store] { store->ShowShotgunTab(); });
    auto* storeTabs = panel.AddComponent<TabFaces>();
    // The two tests are opposites of one flag, so exactly one tab counts as selected at any moment
    // and no second flag has to be kept in step.
    AddTab(m.Art(), *storeTabs, rifleTab, [store] { return store->isRifles; });
    AddTab(m.Art(), *storeTabs, shotgunTab, [store] { return !store->isRifles; });
}

/// One page of thumbnails a series, and each gun's display model on the page's stage.
void BuildGunList(MenuBuild& m, GameObject& panel, game::stores::GunStore* store,
                  const std::vector<game::data::GunKind>& guns) {
    // Both pages take the same rectangle, since they are alternatives: the store gets a reference
    // to each so that it can switch between them.
    GameObject& rifles = ui::MakeRect(panel, "rifleContent", kGunList.anchor, kGunList.pos, kGunList.size);
    GameObject& shotguns = ui::MakeRect(panel, "shotgunContent", kGunList.anchor, kGunList.pos, kGunList.size);
    store->rifleContent = &rifles;
    store->shotgunContent = &shotguns;
    // Each page carries its guns' models, so only the page shown shows a model.
    GameObject& sniperGuns = ui::MakeRect(rifles, "SniperGuns", kModelStage.anchor, kModelStage.pos, kModelStage.size);
    GameObject& assaultGuns =
        ui::MakeRect(shotguns, "Assaultguns", kModelStage.anchor, kModelStage.pos, kModelStage.size);
    // A counter for each series, so each page fills from its own top. For a sniper, an assault and
    // another sniper gun the heights are 182, 182 and 82.
    int rifleIndex = 0, shotgunIndex = 0;
    for (const game::data::GunKind& gun : guns) {
        GameObject& page = gun.rifle ? rifles : shotguns;
        // A reference, so the increment on the next line advances the counter of this gun's series
        // rather than a copy.
        int& index = gun.rifle ? rifleIndex : shotgunIndex;
        float y = kThumbTop - kThumbStep * static_cast<float>(index++);
        // Copies for the click callback, which outlives this loop and must not refer to the
        // caller's list.
        std::string name = gun.name;
        bool rifle = gun.rifle;
        Button& thumb = ui::MakeButton(page, name, "", kCentre, {0, y}, kThumbSize, Color::White());
        thumb.gameObject().GetComponent<Image>()->sprite = m.Art().Card(kThumbSize, {0.1f, 0.16f, 0.12f, 0.92f});
        thumb.onClick.AddListener([store, name, rifle] { store->ShowThumb(name, rifle); });
        Picture(thumb.gameObject(), name + "Thumb", m.Art().Gun(name), kThumbPicture);
        Label(thumb.gameObject(), name + "Label", name, kThumbName, 22, TextAnchor::MiddleLeft, kInk, true);
        // The display model is the same gun picture as the thumbnail, at stage size. All models of
        // a series overlap on one stage, so each starts hidden and waits to be switched on through
        // the `models` reference stored below.
        Image& model = Picture(rifle ? sniperGuns : assaultGuns, name + "Model", m.Art().Gun(name), kCentre, {0, 0},
                               kModelStage.size);
        model.gameObject().SetActive(false);
        // Filled by position, so the values must follow the declaration order of the fields in
        // Guns. Swapping two numeric fields there could still compile and would mix up the
        // figures.
        game::stores::Guns entry{name,
                                 gun.card.bullets,
                                 gun.card.reloadSpeed,
                                 gun.card.clipSize,
                                 gun.card.damage,
                                 gun.priceType,
                                 gun.price,
                                 false,
                                 false};
        if (rifle) {
            game::stores::Rifles r;
            // Assigns just the base part of the entry: the fields shared by both series are copied
            // in one go, and `models`, which belongs to the derived type, is set separately. It
            // has to be set before push_back, which stores a copy.
            static_cast<game::stores::Guns&>(r) = entry;
            r.models = &model.gameObject();
            store->MyRifles.push_back(r);
        } else {
            game::stores::Shotguns s;
            static_cast<game::stores::Guns&>(s) = entry;
            s.models = &model.gameObject();
            store->MyShotgun.push_back(s);
        }
    }
}

/// The displayed gun's name, price and the buy/equip button.
void BuildGunDetails(MenuBuild& m, GameObject& panel, game::stores::GunStore* store) {
    // Name and price start empty because no gun is on display yet; the store keeps the references
    // so the texts can be set later.
    store->CurrentGunName = &Label(panel, "CurrentGunName", "", kGunName.anchor, kGunName.pos, kGunName.size, 40,
                                   TextAnchor::MiddleCenter, kAccent, true);
    store->priceIcon = &Picture(panel, "priceIcon", m.Art().cash, kPriceIcon.anchor, kPriceIcon.pos, kPriceIcon.size);
    store->CurrentGunPrice = &Label(panel, "CurrentGunPrice", "", kPrice.anchor, kPrice.pos, kPrice.size, 34,
                                    TextAnchor::MiddleLeft, kInk, true);
    store->buyBtn =
        &FaceButton(m.Art(), panel, "buyBtn", game::stores::GunStore::kBuyText, kBuyButton, {Look::Green, 34}, [store] {
            store->sounds();
            store->buy();
        });
    // The label is found by the button's name plus "Label", so renaming "buyBtn" means changing
    // this string too. The result is dereferenced at once and must exist. The rename on the next
    // line has to come after the lookup.
    store->buyLabel = store->buyBtn->gameObject().transform().Find("buyBtnLabel")->gameObject().GetComponent<Text>();
    store->buyLabel->gameObject().name = "buyLabel";
}

/// The four bars of the displayed gun's figures on their card.
void BuildGunStats(MenuBuild& m, GameObject& panel, game::stores::GunStore* store) {
    // `field` points at the store's own reference, which lets one loop create each bar and put it
    // in the right member. A new figure needs a row here and a matching Image reference in
    // GunStore.
    struct Stat {
        const char* name;
        const char* caption;
        Ref<Image>* field;
        float y;
    };
    Stat stats[] = {{"aim", "AIM", &store->aim, 110},
                    {"distance", "RANGE", &store->distance, 40},
                    {"reloadTime", "RELOAD", &store->reloadTime, -30},
                    {"damage", "DAMAGE", &store->damage, -100}};
    Card(m.Art(), panel, "statsCard", kStatsCard.anchor, kStatsCard.pos, kStatsCard.size);
    for (Stat& stat : stats) {
        Label(panel, std::string(stat.name) + "Caption", stat.caption,
              {kCentre, {kStatX, stat.y + kStatCaptionAbove}, kStatCaption}, 22, TextAnchor::MiddleLeft, kDim);
        *stat.field =
            &Bar(panel, stat.name, {kCentre, {kStatX, stat.y - kStatBarBelow}, kStatBar}, {0.3f, 0.75f, 0.35f, 1});
    }
}

}  // namespace

GameObject& BuildGunStore(MenuBuild& m, const std::vector<game::data::GunKind>& guns) {
    GameObject& panel = MenuPanel(*m.root, "GunStore").gameObject();
    PanelTitle(panel, "gunStoreTitle", "Gun Store");
    auto* store = panel.AddComponent<game::stores::GunStore>();
    store->clicksound = m.clips.click;
    store->cashIcon = m.Art().cash;
    store->goldIcon = m.Art().gold;
    // The three faces are made at the buy button's own size, so exchanging one for another does
    // not stretch the picture.
    store->buySprite = m.Art().Button(Look::Green, kBuyButton.size);
    store->equipSprite = m.Art().Button(Look::Blue, kBuyButton.size);
    store->equippedSprite = m.Art().Button(Look::Grey, kBuyButton.size);

    BuildGunStoreTabs(m, panel, store);
    BuildGunList(m, panel, store, guns);
    BuildGunDetails(m, panel, store);
    BuildGunStats(m, panel, store);
    FaceButton(m.Art(), panel, "GotoLevelSelection", "PLAY", kPlayButton, {Look::Green, 44}, [store] {
        store->sounds();
        store->GotoLevelSelection();
    });
    m.BackButton(panel);
    return panel;
}

}  // namespace content::menu
