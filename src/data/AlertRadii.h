#pragma once
// How far a level's animals notice the hunter, as shares of what their kinds and the guns give:
// a still valley where shots carry, a gusty one where noses fail. A level document may set them.
namespace game::data {

struct AlertRadii {
    /// Share of every gun's hearing radius.
    float hearing = 1;
    /// Share of every kind's scent reach.
    float scent = 1;
};

}  // namespace game::data
