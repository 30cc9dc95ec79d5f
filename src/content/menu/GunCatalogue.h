#pragma once
// The guns of the store, both series. A gun's name is also the name of its object in the hunt scene
// and the stem of its preference key ("MK 11_status"), so the hunt's weapon holder must use these.
#include <string>
#include <vector>

namespace content::menu {

struct GunEntry {
    std::string name;
    bool rifle;  ///< sniper series (else assault)
    int bullets;
    float reload_speed;
    int clip_size;
    float damage;
    std::string priceType;  ///< "cash" or "gold"
    int price;
};

/// Sniper series first ("M 107", "M4A1", "MK 11"), then the assault series ("AK 47", "HK MP5", "M 16").
inline std::vector<GunEntry> GunCatalogue() {
    return {
        {"M 107", true, 1, 0.35f, 1, 1.0f, "gold", 150},    {"M4A1", true, 1, 0.75f, 1, 0.6f, "cash", 2500},
        {"MK 11", true, 1, 0.55f, 1, 0.75f, "cash", 1000},  {"AK 47", false, 0, 0.6f, 1, 0.7f, "cash", 1200},
        {"HK MP5", false, 0, 0.9f, 0, 0.45f, "cash", 2000}, {"M 16", false, 1, 0.7f, 1, 0.6f, "gold", 120},
    };
}

}  // namespace content::menu
