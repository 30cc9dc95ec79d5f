#pragma once
// One record per gun kind: everything the store, the hunt's rig and the two painters need of a gun.
// A new gun is one entry of GunKinds() (plus the level documents that hand it out). Its name is also
// its object's name in the hunt and the stem of its ownership key ("MK 11_status"), so a name, once
// shipped, never changes.
#include "platform/Math.h"

#include <string>
#include <vector>

namespace game::data {

/// The store card's bars, display values only.
struct GunCard {
    int bullets;        ///< bar "aim"; 1 or more is a full bar
    float reloadSpeed;  ///< bar "reloadTime", 0..1
    int clipSize;       ///< bar "distance"; 1 or more is a full bar
    float damage;       ///< bar "damage", 0..1
};

/// What the gun does in the hunt.
struct GunRig {
    int damage;      ///< per bullet
    float fireRate;  ///< seconds between shots
    float cooldown;  ///< bolt action: seconds before the bolt is worked
    float kick;
    int clipSize;
    int spread;          ///< thousandths
    float boltLength;    ///< seconds of the bolt clip
    float reloadLength;  ///< seconds of the reload clip
    int zoomSteps;
    float muzzleSpeed;  ///< metres a second
    float zeroRange;    ///< metres at which the sight's centre meets the bullet's path
    /// Metres a shot carries to an animal of keen hearing (its kind's share of it is the animal's
    /// reach): an assault gun's burst carries further than a rifle's single shot.
    float hearing;
};

/// What it looks like: the parts both painters draw, the hunt model's sizes (metres) and the menu
/// picture's (pixels of its 320 x 120 card). The menu's metal is lighter, to read on the dark cards.
struct GunLooks {
    bool scope = false;
    bool bipod = false;
    bool brake = false;
    bool carryHandle = false;
    bool curvedMag = false;
    bool shortBody = false;
    bool wood = false;
    float modelBarrel = 0.5f;
    platform::Color modelMetal{0.3f, 0.31f, 0.33f, 1};
    float pictureBarrel = 90;
    float pictureMagazine = 34;
    platform::Color pictureMetal{0.42f, 0.44f, 0.46f, 1};
};

struct GunKind {
    std::string name;
    bool rifle;             ///< sniper series (else assault)
    std::string priceType;  ///< "cash" or "gold"
    int price;
    GunCard card;
    GunRig rig;
    GunLooks looks;
};

/// Every gun, in store and holder order: the sniper series first, then the assault series.
const std::vector<GunKind>& GunKinds();
/// The kind named `name`, or null.
const GunKind* FindGunKind(const std::string& name);

}  // namespace game::data
