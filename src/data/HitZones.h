#pragma once
// The zones of an animal a bullet can strike, known by the hit kind (`Suffix`) a zone passes with its
// damage: the body, the head, and the vital organs of the chest. A strike on the heart or the lungs
// kills at once and earns the clean-kill bonus; a strike elsewhere that leaves the animal standing
// wounds it.
#include <optional>
#include <string>

namespace game::data {

inline constexpr int kBodyHit = 0;
inline constexpr int kHeadHit = 2;
inline constexpr int kHeartHit = 3;
inline constexpr int kLungsHit = 4;

/// Whether a strike of this kind kills at once, whatever its damage.
constexpr bool IsVital(int suffix) { return suffix == kHeartHit || suffix == kLungsHit; }

/// The word the hunt shows for a strike of this kind ("Heart" in "Heart Shot", "Heart shot, 212 m").
inline const char* ZoneWord(int suffix) {
    switch (suffix) {
        case kHeadHit: return "Head";
        case kHeartHit: return "Heart";
        case kLungsHit: return "Lung";
        default: return "Body";
    }
}

/// The hit kind a script names ("head", "heart", "lungs", "body"), or none.
inline std::optional<int> ZoneOfName(const std::string& name) {
    if (name == "body") return kBodyHit;
    if (name == "head") return kHeadHit;
    if (name == "heart") return kHeartHit;
    if (name == "lungs") return kLungsHit;
    return std::nullopt;
}

}  // namespace game::data
