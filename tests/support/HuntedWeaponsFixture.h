#pragma once
// The weapons fixture over a real hunt controller and its texts (HuntTest), for what the hunt makes
// of the weapons and for the scene's own rig.
#include "WeaponsFixture.h"
#include "hunt/HuntFixture.h"

namespace weapons_test {

struct HuntedWeaponsTest : WeaponsFixture<HuntTest> {
    /// A long hunt of `series` whose five stand-in deer (no zones) keep a kill from ending it.
    void Hunt(const std::string& series = "rifle") {
        BuildWithDocument(series, 1, LevelDocument({{5, 0, 0, 5, 0, 900}}));
        Step(10);  // spawned
    }
};

}  // namespace weapons_test
