#pragma once
// The season catalogue ("CustomData/GameData"): seasons, each with its series, each with its levels.
#include "platform/Component.h"

#include <string>
#include <vector>

namespace game::data {

/// One level of the catalogue; every field is 0 or empty when its element is absent.
struct Levels {
    int levelNo = 0;
    std::string Objective;
    int GoldReward = 0;
    int CashReward = 0;
    std::string Gun;
    std::string Weather;
    int Xp = 0;
    int Deers = 0;
    int Bears = 0;
    int Rhinos = 0;
    int Rabits = 0;
    float LevelTime = 0;
};

struct Series {
    std::string Name;
    std::vector<Levels> listOfLevels;
    /// listOfLevels[id], by position from 0; throws std::out_of_range.
    const Levels& getLevelsWithId(int id) const;
};

struct Seasons {
    std::string Name;
    std::vector<Series> listOfSeries;
    /// listOfSeries[id], by position from 0; throws std::out_of_range.
    const Series& getSeriesWithID(int id) const;
};

/// Reads the catalogue when it is created (on the scene object that carries it).
class GameDataReader : public platform::Component {
public:
    std::vector<Seasons> AllSeason;
    /// The loaded text resource.
    std::string Data;

    void Awake() override;
    /// Parses `text` into a new AllSeason. A malformed number ends the pass (throws); the seasons read
    /// before it stay.
    void ReadingSeason(const std::string& text);
};

}  // namespace game::data
