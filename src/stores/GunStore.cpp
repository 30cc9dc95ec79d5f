/*
 * Draws one gun page at a time and runs its buy/equip button. Thumbnails, tabs, messages and the
 * first showing of the panel all lead to Display, which switches the models, has ShowGun fill the
 * bars, price and button, and stores the series. The button's look is worked out from the
 * preferences: the gun's own status and the name equipped for its series. Buy finds its gun
 * through the name that ShowGun left in CurrentGunName, and reads the cost from the price label
 * beside it.
 */
#include "stores/GunStore.h"

#include "data/GameConstants.h"
#include "menus/GameController.h"
#include "menus/PlayModes.h"
#include "menus/PopUp.h"
#include "sound/Effects.h"

#include "platform/Engine.h"
#include "platform/Prefs.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Selectable.h"

#include <algorithm>
#include <charconv>
#include <stdexcept>

namespace game::stores {

using namespace game::data;
using namespace game::sound;

using namespace platform;

namespace {

float Bar(float value) { return std::clamp(value, 0.0f, 1.0f); }

/// The price text as a whole number; anything else is a scene error.
int PriceOf(const std::string& text) {
    int value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character that does not fit, so the end is compared too: "250"
    // gives 250, while "250 $", an empty text and a number too large for int throw.
    if (ec != std::errc() || end != text.data() + text.size() || text.empty())
        throw std::invalid_argument("the price '" + text + "' is not a whole number");
    return value;
}

}  // namespace

GameController* GunStore::Controller() {
    // Searched again whenever the reference is empty, so a controller that appears after Start is
    // still found. Callers must expect null.
    if (!GC) GC = engine().FindObjectOfType<GameController>();
    return GC.get();
}

void GunStore::Awake() {
    HandleMessage("displayRifleGun", [this](const Value& name) { displayRifleGun(AsString(name)); });
    HandleMessage("displayShotGun", [this](const Value& name) { displayShotGun(AsString(name)); });
}

void GunStore::Start() {
    auto& prefs = engine().prefs();
    auto seed = [&prefs](Guns& gun) {
        // A gun that already has a status is left alone, so a purchase made in an earlier session
        // survives the seeding.
        if (prefs.HasKey(keys::GunStatusKey(gun.name))) return;
        prefs.SetString(keys::GunStatusKey(gun.name), values::kUnpurchased);
        gun.purchased = false;
        gun.equiped = false;
    };
    for (auto& gun : MyRifles) seed(gun);
    for (auto& gun : MyShotgun) seed(gun);
    SeedString(prefs, keys::kCurrentRifle, values::kNoGun);
    SeedString(prefs, keys::kCurrentShotgun, values::kNoGun);
    Controller();
    // Without a panel to wait for, the page is drawn now.
    if (!gameObject().GetComponent<CanvasGroup>()) ShowStoredSeries();
}

void GunStore::LateUpdate() {
    // Drawn the first time the panel is shown, unless a caller already chose what to show: drawing a
    // page stores its series, which must not happen on a mere menu visit.
    if (displayed_) return;
    auto* group = gameObject().GetComponent<CanvasGroup>();
    // The comparison is with exactly 1, so a panel still fading in at 0.9 is not drawn yet.
    if (group && group->alpha == 1.0f) ShowStoredSeries();
}

// Picks the gun a page opens at: the equipped one if listed, else `first` if listed, else the head
// of the list. With nothing equipped and no "M 107" in the list, the rifle page opens at its first
// entry. An empty list gives back `first`, which keeps front() from being called on an empty
// vector.
template <class Entry>
std::string GunStore::PageGun(const std::vector<Entry>& list, const char* equippedKey, const char* first) const {
    auto listed = [&list](const std::string& name) {
        return std::any_of(list.begin(), list.end(), [&](const Entry& e) { return e.name == name; });
    };
    std::string equipped = engine().prefs().GetString(equippedKey);
    if (listed(equipped)) return equipped;
    if (listed(first) || list.empty()) return first;
    return list.front().name;
}

void GunStore::ShowStoredSeries() {
    if (engine().prefs().GetString(keys::kCurrentSeries) == values::kShotgun)
        displayShotGun(PageGun(MyShotgun, keys::kCurrentShotgun, kFirstShotgun));
    else displayRifleGun(PageGun(MyRifles, keys::kCurrentRifle, kFirstRifle));
}

void GunStore::sounds() { PlayEffect(engine(), clicksound); }

void GunStore::SetLook(const SpritePtr& sprite, const char* label) {
    if (!buyBtn) return;
    // A missing sprite keeps the old picture, but the label below still changes, so the text tells
    // the state even without artwork.
    if (auto* image = buyBtn->gameObject().GetComponent<Image>(); image && sprite) image->sprite = sprite;
    if (buyLabel) buyLabel->text = label;
}

void GunStore::ShowGun(const Guns& gun, const char* equippedKey) {
    auto& prefs = engine().prefs();
    if (CurrentGunName) CurrentGunName->text = gun.name;
    if (aim) aim->fillAmount = Bar(static_cast<float>(gun.bullets));
    if (distance) distance->fillAmount = Bar(static_cast<float>(gun.clip_size));
    if (reloadTime) reloadTime->fillAmount = Bar(gun.reload_speed);
    if (damage) damage->fillAmount = Bar(gun.damage);
    if (gun.priceType == "cash" || gun.priceType == "gold") {
        if (priceIcon) priceIcon->sprite = gun.priceType == "cash" ? cashIcon : goldIcon;
        if (CurrentGunPrice) CurrentGunPrice->text = std::to_string(gun.price);
    }
    std::string status = prefs.GetString(keys::GunStatusKey(gun.name));
    if (status == values::kUnpurchased) {
        SetLook(buySprite, kBuyText);
        if (buyBtn) buyBtn->interactable = true;
    } else if (status == values::kPurchased) {
        bool equipped = prefs.GetString(equippedKey) == gun.name;
        SetLook(equipped ? equippedSprite : equipSprite, equipped ? kEquippedText : kEquipText);
        // The button is disabled for the equipped gun, as a press would change nothing, and
        // enabled again when another purchased gun is shown.
        if (buyBtn) buyBtn->interactable = !equipped;
    }
}

template <class Entry>
void GunStore::Display(std::vector<Entry>& list, const std::string& name, bool rifles) {
    const char* equippedKey = rifles ? keys::kCurrentRifle : keys::kCurrentShotgun;
    // The loop does not stop at the match, because the models of the guns after it must be hidden
    // too.
    for (Entry& gun : list) {
        isRifles = rifles;
        if (rifleContent) rifleContent->SetActive(rifles);
        if (shotgunContent) shotgunContent->SetActive(!rifles);
        if (gun.name != name) {
            if (gun.models) gun.models->SetActive(false);
            continue;
        }
        if (gun.models) gun.models->SetActive(true);
        ShowGun(gun, equippedKey);
    }
    // ShowStoredSeries reads this value to decide which page to open, so the series shown last
    // comes back.
    engine().prefs().SetString(keys::kCurrentSeries, rifles ? values::kRifle : values::kShotgun);
    displayed_ = true;
}

void GunStore::displayRifleGun(const std::string& name) { Display(MyRifles, name, true); }
void GunStore::displayShotGun(const std::string& name) { Display(MyShotgun, name, false); }

template <class Entry>
void GunStore::ShowTab(std::vector<Entry>& list, const char* equippedKey, bool rifles) {
    sounds();
    // The check keeps front() off an empty list; the click has sounded by then either way. The
    // head of the list serves as the fallback, so PageGun returns a listed gun here.
    if (!list.empty()) Display(list, PageGun(list, equippedKey, list.front().name.c_str()), rifles);
}

void GunStore::ShowRifleTab() { ShowTab(MyRifles, keys::kCurrentRifle, true); }
void GunStore::ShowShotgunTab() { ShowTab(MyShotgun, keys::kCurrentShotgun, false); }

void GunStore::ShowThumb(const std::string& name, bool rifle) {
    sounds();
    if (rifle) displayRifleGun(name);
    else displayShotGun(name);
}

// Handles one press for the first gun whose name matches the label. The status is read once before
// the branches, so a press either buys or equips, never both: an unpurchased gun takes one press
// to buy and a second to equip.
template <class Entry>
void GunStore::Buy(std::vector<Entry>& list, const char* equippedKey) {
    if (!CurrentGunName) return;
    auto& prefs = engine().prefs();
    for (Entry& gun : list) {
        if (gun.name != CurrentGunName->text) continue;
        bool cash = gun.priceType == "cash";
        // A gun priced in anything but cash or gold is neither sold nor equipped.
        if (!cash && gun.priceType != "gold") return;
        std::string statusKey = keys::GunStatusKey(gun.name);
        std::string status = prefs.GetString(statusKey);
        if (status == values::kUnpurchased) {
            // Parsed before the transaction opens and before the controller is asked for money, so
            // a text that is not a whole number throws with nothing spent.
            int cost = PriceOf(CurrentGunPrice ? CurrentGunPrice->text : "");
            GameController* gc = Controller();
            if (!gc) return;
            // The price and the ownership are stored together.
            Prefs::Transaction purchase(prefs);
            // This result decides the rest: on true the status is stored and the button offers to
            // equip, on false the gun stays unpurchased and a pop-up offers packs of the same
            // currency.
            gun.purchased = cash ? gc->buyFromCash(cost) : gc->buyFromGold(cost);
            if (gun.purchased) {
                // Bought, not yet equipped: the next press equips it.
                SetLook(equipSprite, kEquipText);
                prefs.SetString(statusKey, values::kPurchased);
            } else {
                SetLook(buySprite, kBuyText);
                if (cash)
                    PopUp::Create(*gc, "NotEnoughCash", "Not Enough Cash",
                                  "You have insufficient 'Cash'!\nDo you want to purchase Cash Packs?", "Store",
                                  "nocash");
                else
                    PopUp::Create(*gc, "NotEnoughGold", "Insufficient Gold", "Do you want to purchase Gold Packs?",
                                  "Store", "nogold");
            }
        } else if (status == values::kPurchased) {
            // Storing the name is the whole change of equipment. The gun equipped before needs no
            // write of its own: it no longer matches the name that ShowGun compares with, so its
            // button offers to equip again.
            prefs.SetString(equippedKey, gun.name);
            SetLook(equippedSprite, kEquippedText);
            if (buyBtn) buyBtn->interactable = false;
        }
        return;
    }
}

void GunStore::buy() {
    if (isRifles) Buy(MyRifles, keys::kCurrentRifle);
    else Buy(MyShotgun, keys::kCurrentShotgun);
}

void GunStore::GotoLevelSelection() {
    // Redrawn first, so the panel does not open with old contents. Each step is skipped on its own
    // when its object is absent.
    if (auto* pm = engine().FindObjectOfType<PlayModes>()) pm->Load();
    if (GameController* gc = Controller()) gc->OpenMenu("LevelSelection");
}

}  // namespace game::stores
