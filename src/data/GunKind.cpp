/*
 * Holds the fixed table of guns and finds an entry by its name. Both functions work on one static
 * vector, built at the first call of GunKinds and constant from then on, so pointers and
 * references into it may be kept while the program runs.
 */
#include "data/GunKind.h"

namespace game {

// Card and rig numbers are positional, so swapping two fields of one type in GunCard or GunRig
// shifts values without a compile error. For example, HK MP5's card {0, 0.9, 0, 0.45} means empty
// aim and distance bars and a reload bar at 90 percent. Looks are named, and one left out keeps
// its GunLooks default: M4A1 sets no pictureMagazine and gets 34. A new gun belongs at the end of
// its own series, since callers receive the entries in this order.
const std::vector<GunKind>& GunKinds() {
    // Card: aim, reload, distance, damage. Rig: damage, fire rate, cooldown, kick, clip, spread, bolt
    // clip, reload clip, zoom steps.
    static const std::vector<GunKind> kinds = {
        {"M 107",
         true,
         "gold",
         150,
         {1, 0.35f, 1, 1.0f},
         {150, 0.2f, 0.6f, 14, 5, 0, 1.0f, 2.4f, 3},
         {.scope = true,
          .bipod = true,
          .brake = true,
          .modelBarrel = 0.75f,
          .modelMetal = {0.55f, 0.49f, 0.34f, 1},
          .pictureBarrel = 104,
          .pictureMagazine = 26,
          .pictureMetal = {0.6f, 0.54f, 0.38f, 1}}},
        {"M4A1",
         true,
         "cash",
         2500,
         {1, 0.75f, 1, 0.6f},
         {90, 0.2f, 0.35f, 8, 8, 0, 0.7f, 1.8f, 3},
         {.scope = true,
          .modelBarrel = 0.45f,
          .modelMetal = {0.3f, 0.32f, 0.35f, 1},
          .pictureBarrel = 70,
          .pictureMetal = {0.4f, 0.42f, 0.45f, 1}}},
        {"MK 11",
         true,
         "cash",
         1000,
         {1, 0.55f, 1, 0.75f},
         {100, 0.2f, 0.5f, 10, 6, 0, 0.9f, 2.0f, 3},
         {.scope = true,
          .bipod = true,
          .modelBarrel = 0.65f,
          .modelMetal = {0.42f, 0.44f, 0.37f, 1},
          .pictureBarrel = 92,
          .pictureMagazine = 24,
          .pictureMetal = {0.5f, 0.52f, 0.44f, 1}}},
        {"AK 47",
         false,
         "cash",
         1200,
         {0, 0.6f, 1, 0.7f},
         {45, 0.12f, 0, 5, 30, 6, 0.6f, 1.7f, 1},
         {.curvedMag = true,
          .wood = true,
          .modelBarrel = 0.45f,
          .modelMetal = {0.3f, 0.31f, 0.33f, 1},
          .pictureBarrel = 76,
          .pictureMagazine = 40,
          .pictureMetal = {0.4f, 0.41f, 0.43f, 1}}},
        {"HK MP5",
         false,
         "cash",
         2000,
         {0, 0.9f, 0, 0.45f},
         {30, 0.08f, 0, 3, 30, 10, 0.5f, 1.4f, 1},
         {.curvedMag = true,
          .shortBody = true,
          .modelBarrel = 0.16f,
          .modelMetal = {0.24f, 0.26f, 0.3f, 1},
          .pictureBarrel = 30,
          .pictureMagazine = 36,
          .pictureMetal = {0.36f, 0.38f, 0.42f, 1}}},
        {"M 16",
         false,
         "gold",
         120,
         {1, 0.7f, 1, 0.6f},
         {40, 0.1f, 0, 4, 30, 4, 0.6f, 1.6f, 1},
         {.carryHandle = true,
          .modelBarrel = 0.52f,
          .modelMetal = {0.22f, 0.24f, 0.22f, 1},
          .pictureBarrel = 84,
          .pictureMetal = {0.34f, 0.36f, 0.34f, 1}}},
    };
    return kinds;
}

// Compares the whole name, case and spaces included: "MK 11" is found, "MK11" gives null.
const GunKind* FindGunKind(const std::string& name) {
    for (const GunKind& kind : GunKinds())
        if (kind.name == name) return &kind;
    return nullptr;
}

}  // namespace game
