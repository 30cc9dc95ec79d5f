#pragma once
// Keeps the hunt's kill distances and shows the last kill's result line for a second: the zone that
// killed and the distance ("Heart shot, 212 m"), or the distance alone when no zone was named.
#include "platform/Component.h"
#include "platform/Gui.h"

#include <optional>
#include <string>

namespace game::wildlife {

class ScoreManager : public platform::Component {
public:
    /// Text style of the distance label; font size, alignment and colour are overridden.
    std::optional<platform::GuiStyle> skin;
    /// Running distance-weighted total; nothing reads it.
    int Score = 0;
    float BestDistance = 0;
    /// Distance of the last kill.
    float lastestDistance = 0;
    /// Game time of the last kill.
    float timeTemp = 0;
    bool showdistance = false;
    int scorePlus = 0;
    int kills = 0;
    std::string HitName;

    /// Books a kill of `score` points made from `distance` away and shows the distance.
    void AddScore(int score, float distance);
    void DetectHitPoint(const std::string& name) { HitName = name; }

    /// "1234 m." for 1234.7.
    static std::string DistanceText(float distance);
    /// "Heart shot, 212 m" for "Heart" and 212.6.
    static std::string ResultLine(const std::string& zone, float distance);
    /// The distance multiplier of the running total: 10 above 1500, 5 above 1000, 2 above 500, else 1.
    static int DistanceMultiplier(float distance);

    void Update() override;
    void OnGUI() override;
};

}  // namespace game::wildlife
