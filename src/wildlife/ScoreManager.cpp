/*
 * Turns each kill into a weighted score and a label that stays up for kShowSeconds. AddScore
 * stores the distance and the time and raises showdistance; Update lowers it again, and OnGUI
 * draws only while it is up. The zone's name is read when drawing, so DetectHitPoint may come
 * before or after AddScore in the same frame's update.
 */
#include "wildlife/ScoreManager.h"

#include "platform/Engine.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>

namespace game::wildlife {

using namespace platform;

namespace {

constexpr float kShowSeconds = 1;
constexpr int kLabelFontSize = 50;
constexpr float kLabelWidth = 300;
constexpr float kLabelHeight = 100;
constexpr float kLineWidth = 700;

}  // namespace

// The bounds are exclusive: exactly 500 still gives 1, and exactly 1000 gives 2.
int ScoreManager::DistanceMultiplier(float distance) {
    if (distance > 1500) return 10;
    if (distance > 1000) return 5;
    if (distance > 500) return 2;
    return 1;
}

std::string ScoreManager::DistanceText(float distance) {
    return std::to_string(static_cast<long long>(std::floor(distance))) + " m.";
}

std::string ScoreManager::ResultLine(const std::string& zone, float distance) {
    return zone + " shot, " + std::to_string(static_cast<long long>(std::floor(distance))) + " m";
}

void ScoreManager::AddScore(int score, float distance) {
    lastestDistance = distance;
    BestDistance = std::max(BestDistance, distance);
    ++kills;
    timeTemp = static_cast<float>(engine().time().time);
    showdistance = true;
    // Wide arithmetic and a cap: a long hunt of far kills must not wrap the total round.
    auto step = static_cast<std::int64_t>(std::floor(distance * 0.1f) + 1) * score * DistanceMultiplier(distance);
    // For 10 points at 612.5 the step is (floor(61.25) + 1) * 10 * 2 = 1240. The sum is clamped in
    // 64 bits before the cast, since int could not hold a total beyond its range.
    Score = static_cast<int>(std::clamp<std::int64_t>(std::int64_t{Score} + step, INT_MIN, INT_MAX));
}

void ScoreManager::Update() {
    if (showdistance && engine().time().time - timeTemp >= kShowSeconds) showdistance = false;
}

void ScoreManager::OnGUI() {
    if (!showdistance) return;
    // A copy, so the overrides below leave skin as it was set; with no skin a default style is
    // used.
    GuiStyle style = skin.value_or(GuiStyle{});
    style.textColor = Color::White();
    style.fontSize = kLabelFontSize;
    style.alignment = TextAnchor::MiddleCenter;
    const auto& screen = engine().screen();
    if (HitName.empty()) {
        Rect r{screen.width * 0.5f, screen.height * 0.5f - 50, kLabelWidth, kLabelHeight};
        return engine().gui().Label(r, DistanceText(lastestDistance), style);
    }
    // The result line is longer: centred on the screen, under the crosshair's height.
    Rect r{screen.width * 0.5f - kLineWidth * 0.5f, screen.height * 0.5f - 50, kLineWidth, kLabelHeight};
    engine().gui().Label(r, ResultLine(HitName, lastestDistance), style);
}

}  // namespace game::wildlife
