#pragma once
// The gun store panel: the guns of both series with their stat bars and prices, bought with cash or
// gold and equipped one per series. Ownership is "<name>_status"; the equipped guns are
// "current_rifle" and "current_shotgun". Showing a gun of a series makes that series current.
#include "platform/Audio.h"
#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Texture.h"

#include <string>
#include <vector>

namespace platform {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace platform

namespace game::menus {
class GameController;
}  // namespace game::menus

namespace game::stores {

using namespace game::menus;

/// A catalogue entry. The bars are display values only.
struct Guns {
    std::string name;
    /// Bar "aim"; 1 or more shows a full bar.
    int bullets = 0;
    /// Bar "reloadTime", 0..1.
    float reload_speed = 0;
    /// Bar "distance"; 1 or more shows a full bar.
    int clip_size = 0;
    /// Bar "damage", 0..1.
    float damage = 0;
    /// "cash" or "gold".
    std::string priceType;
    int price = 0;
    /// The outcome of the last purchase attempt.
    bool purchased = false;
    bool equiped = false;
};

struct Rifles : Guns {
    /// The gun's display model, shown only while the gun is displayed.
    platform::Ref<platform::GameObject> models;
};

struct Shotguns : Guns {
    platform::Ref<platform::GameObject> models;
};

class GunStore : public platform::Component {
public:
    platform::AudioClipPtr clicksound;
    std::vector<Rifles> MyRifles;
    std::vector<Shotguns> MyShotgun;
    /// The rifle page is shown.
    bool isRifles = false;
    platform::Ref<platform::Text> CurrentGunName;
    platform::Ref<platform::Text> CurrentGunPrice;
    platform::Ref<platform::Image> priceIcon;
    platform::SpritePtr cashIcon, goldIcon;
    platform::Ref<platform::Button> buyBtn;
    platform::SpritePtr buySprite, equipSprite, equippedSprite;
    /// The button's label; it follows the button's look ("BUY", "EQUIP", "EQUIPPED").
    platform::Ref<platform::Text> buyLabel;
    platform::Ref<platform::GameObject> rifleContent;
    platform::Ref<platform::GameObject> shotgunContent;
    platform::Ref<GameController> GC;
    platform::Ref<platform::Image> aim;
    platform::Ref<platform::Image> distance;
    platform::Ref<platform::Image> reloadTime;
    platform::Ref<platform::Image> damage;

    /// Answers the main menu's open-panel messages (displayRifleGun, displayShotGun).
    void Awake() override;
    void Start() override;
    void LateUpdate() override;

    /// The page of the stored series ("CurrentSeries"), opened at its equipped gun, else at the
    /// series' first gun of the start-up ("M 107", "AK 47").
    void ShowStoredSeries();

    /// A rifle thumbnail: shows the rifle page with `name` displayed; stores "CurrentSeries" "rifle".
    void displayRifleGun(const std::string& name);
    /// An assault thumbnail: the same over the assault list; stores "shotgun".
    void displayShotGun(const std::string& name);
    /// The SNIPER tab: the click, then the equipped rifle ("current_rifle") when the store lists it,
    /// else the first rifle; nothing when the store lists none.
    void ShowRifleTab();
    /// The ASSAULT tab: the same over the assault list and "current_shotgun".
    void ShowShotgunTab();
    /// A gun's thumbnail: the click, then the gun displayed on its series' page.
    void ShowThumb(const std::string& name, bool rifle);
    /// The buy/equip button, for the displayed gun.
    void buy();
    /// The play button: redraws the series panel and opens it.
    void GotoLevelSelection();
    void sounds();

    /// The labels of the button's three looks.
    static constexpr const char* kBuyText = "BUY";
    static constexpr const char* kEquipText = "EQUIP";
    static constexpr const char* kEquippedText = "EQUIPPED";
    /// The guns each page opens at when none of the series is equipped.
    static constexpr const char* kFirstRifle = "M 107";
    static constexpr const char* kFirstShotgun = "AK 47";

private:
    template <class Entry>
    void Display(std::vector<Entry>& list, const std::string& name, bool rifles);
    template <class Entry>
    void ShowTab(std::vector<Entry>& list, const char* equippedKey, bool rifles);
    template <class Entry>
    std::string PageGun(const std::vector<Entry>& list, const char* equippedKey, const char* first) const;
    template <class Entry>
    void Buy(std::vector<Entry>& list, const char* equippedKey);
    void ShowGun(const Guns& gun, const char* equippedKey);
    void SetLook(const platform::SpritePtr& sprite, const char* label);
    GameController* Controller();

    bool displayed_ = false;
};

}  // namespace game::stores
