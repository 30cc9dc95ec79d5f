#pragma once
// The hunt's level reader: the records of a series' level document, one per level, and the record of
// the level being played. A record counts each kind under the kind's document field.
#include "data/AlertRadii.h"
#include "data/AnimalKind.h"
#include "data/HuntWind.h"

#include <optional>
#include <string>
#include <vector>

namespace platform {
class Random;
}  // namespace platform

namespace game::hunt {

using namespace game::data;

/// One level of a series' level document; every count defaults to 0.
struct HuntLevel {
    KindCounts animals;
    float timer = 0;
    /// Rounds every gun carries into this level ("rounds"); 0 = three for each animal.
    int rounds = 0;
    /// The level's own wind: the bearing it blows toward ("wind_dir", degrees) and its speed
    /// ("wind_speed", m/s). What a level leaves out is drawn for each hunt.
    std::optional<float> windToward, windSpeed;
    /// How far its animals hear and scent ("hearing", "scent"), as shares of their own reach.
    AlertRadii senses;
};

class HuntLevels {
public:
    /// Number of level records read.
    int size = 0;
    std::vector<HuntLevel> mylevel;

    /// The records of a level document (throws std::runtime_error or std::invalid_argument).
    static std::vector<HuntLevel> Parse(const std::string& xml);
    /// The kill target of a level record in `series`.
    static int TargetOf(const HuntLevel& record, const std::string& series) { return record.animals.target(series); }

    /// The wind of a hunt of `record`: the level's own, what it leaves out drawn from `random`
    /// (any bearing, a modest breeze).
    static HuntWind WindFor(const HuntLevel& record, platform::Random& random);

    void Take(std::vector<HuntLevel> records);
    /// The record of series level `level`, from 1 (throws std::out_of_range outside 1..size).
    const HuntLevel& record(int level) const;
};

}  // namespace game::hunt
