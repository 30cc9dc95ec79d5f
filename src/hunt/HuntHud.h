#pragma once
// The hunt's level clock and head-up texts: the time left, the remaining target, the score, the
// head-shot banner, the hit marker and the points of a kill.
#include "platform/Math.h"
#include "platform/Ref.h"
#include "platform/Routine.h"

#include <string>

namespace platform {
class Component;
class Image;
class Text;
}  // namespace platform

namespace game::hunt {

class HuntHud {
public:
    /// Seconds left on the level clock, and whether it runs.
    float time = 0;
    bool isGameStarted = false;
    int targetKilled = 0;
    int targetKilledShotgun = 0;
    int myScore = 0;

    platform::Ref<platform::Text> GameTimerTxt;
    /// The clock's colour, and the colour of its last seconds.
    platform::Color clockColor = platform::Color::White();
    platform::Color warningColor{1, 0.3f, 0.25f, 1};
    /// Seconds left from which the clock shows in `warningColor`.
    static constexpr float kWarningSeconds = 10;
    platform::Ref<platform::Text> targetText;
    /// The label beside the remaining count.
    platform::Ref<platform::Text> progressTxt;
    platform::Ref<platform::Text> scoreTxt;
    platform::Ref<platform::Text> hitText;
    /// Flashes at the screen's centre on every strike of an animal.
    platform::Ref<platform::Image> hitMarker;
    /// "+50" rising from the centre on a kill.
    platform::Ref<platform::Text> pointsTxt;

    /// "1:30" for 90 seconds.
    static std::string ClockText(float seconds);
    /// The label of the remaining count in `series`.
    static const char* TargetLabel(const std::string& series);

    void ShowClock();
    /// Runs the clock by `dt`; true when it ran out (under 1 s: it then reads 0:00 and stops).
    bool Tick(float dt);
    void ShowTarget(int remaining, const std::string& series);
    /// Adds a kill's points, shows them rising and the new score.
    void AddScore(platform::Component& owner, int score);
    /// Flashes the marker and names the zone struck ("Head Shot"); a body strike in the frame of a
    /// head strike keeps the head's name.
    void HitPoint(platform::Component& owner, const std::string& name, long frame);

private:
    platform::Routine HideHitText();
    platform::Routine HideHitMarker();
    platform::Routine HidePoints();

    /// The frame of the last head report, so a body strike of the same shot does not rename it.
    long headFrame_ = -1;
};

}  // namespace game::hunt
