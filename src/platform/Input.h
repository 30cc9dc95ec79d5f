#pragma once
// Input state for one frame. Backends queue raw events; BeginFrame turns them into this frame's
// touches (in the order they went down), key transitions and axes. Screen coordinates are pixels with
// the origin at the bottom-left, y up.
#include "platform/Math.h"

#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vec2 position{0, 0};
    Vec2 deltaPosition{0, 0};
    TouchPhase phase = TouchPhase::Began;
};

class Input {
public:
    // --- raw events from a backend or the automation driver
    void QueueTouchDown(int id, Vec2 position);
    void QueueTouchMove(int id, Vec2 position);
    void QueueTouchUp(int id, Vec2 position);
    /// The system took the touch away (the app left the foreground): it ends as Canceled, never a tap.
    void QueueTouchCancel(int id);
    /// Key names are lower case: "escape", "space", "left shift", "a", "1", "up", "mouse 0".
    void QueueKeyDown(const std::string& key);
    void QueueKeyUp(const std::string& key);
    void QueueMouseMotion(Vec2 delta) { mouseDelta_ += delta; }
    void QueueScroll(float amount) { scroll_ += amount; }
    void SetMousePosition(Vec2 p) { mousePosition_ = p; }

    /// Applies the queued events: at most one phase change per touch per frame, so a touch that goes
    /// down and up within one frame is seen as Began, then Ended on the next frame.
    void BeginFrame();

    // --- what game code reads
    int touchCount() const { return static_cast<int>(touches_.size()); }
    const Touch& GetTouch(int index) const { return touches_.at(static_cast<size_t>(index)); }
    const std::vector<Touch>& touches() const { return touches_; }
    bool GetKey(std::string_view key) const { return held_.count(key) != 0; }
    bool GetKeyDown(std::string_view key) const { return pressed_.count(key) != 0; }
    bool GetKeyUp(std::string_view key) const { return released_.count(key) != 0; }
    /// The back key (Escape on desktop, the device back key on phones).
    bool backPressed() const { return GetKeyDown("escape"); }
    /// "Mouse X", "Mouse Y", "Mouse ScrollWheel", "Horizontal", "Vertical".
    float GetAxis(std::string_view axis) const;
    /// "Fire1", "Fire2", "Jump".
    bool GetButton(std::string_view button) const;
    bool GetButtonDown(std::string_view button) const;
    Vec2 mousePosition() const { return mousePosition_; }
    /// No finger down, no key or button held and no wheel turned this frame.
    bool idle() const { return touches_.empty() && held_.empty() && frameScroll_ == 0; }
    /// Scales mouse motion into the "Mouse X"/"Mouse Y" axes.
    float mouseAxisScale = 0.1f;

    // --- gyroscope. Backends say whether the device has one and, while game code wants it, feed its
    // latest reading; the headless backend has none unless a test or script gives it one.
    void SetGyroAvailable(bool available);
    void SetGyroRate(Vec3 radiansPerSecond) { gyroRate_ = radiansPerSecond; }
    bool gyroAvailable() const { return gyroAvailable_; }
    /// Game code asks for the sensor (it costs battery); backends keep it open only while asked.
    void EnableGyro(bool on) { gyroWanted_ = on; }
    bool gyroWanted() const { return gyroWanted_; }
    /// The device's turn rate about the screen's axes (x right, y up, z toward the viewer), radians
    /// per second, right-handed; zero without a sensor or while nobody asks for it.
    Vec3 gyroRate() const { return gyroAvailable_ && gyroWanted_ ? gyroRate_ : Vec3{0, 0, 0}; }

private:
    struct Event {
        enum class Kind { Down, Move, Up, Cancel } kind;
        int id;
        Vec2 position;
    };
    std::vector<Event> queue_;
    std::vector<std::pair<std::string, bool>> keyQueue_;
    std::vector<Touch> touches_;
    // Transparent, so that a key named by a literal is looked up without making a string of it.
    std::set<std::string, std::less<>> held_, pressed_, released_;
    Vec2 mouseDelta_{0, 0}, frameMouseDelta_{0, 0}, mousePosition_{0, 0};
    float scroll_ = 0, frameScroll_ = 0;
    bool gyroAvailable_ = false, gyroWanted_ = false;
    Vec3 gyroRate_{0, 0, 0};
};

}  // namespace platform
