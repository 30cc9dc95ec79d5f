/*
 * Turns raw events queued between frames into one steady picture per frame. The Queue calls
 * append, and touches and keys change when BeginFrame replays the queues in order. An event that
 * would give a touch or key a second change in the same frame goes back in the queue for the next
 * one. The axis and button lookups read the key sets and the mouse and scroll totals that
 * BeginFrame leaves behind.
 */
#include "platform/Input.h"

#include <algorithm>

namespace platform {

void Input::QueueTouchDown(int id, Vec2 p) { queue_.push_back({Event::Kind::Down, id, p}); }
void Input::QueueTouchMove(int id, Vec2 p) { queue_.push_back({Event::Kind::Move, id, p}); }
void Input::QueueTouchUp(int id, Vec2 p) { queue_.push_back({Event::Kind::Up, id, p}); }
// The zero position is a filler: BeginFrame leaves a cancelled touch where it last was.
void Input::QueueTouchCancel(int id) { queue_.push_back({Event::Kind::Cancel, id, {0, 0}}); }
void Input::QueueKeyDown(const std::string& key) { keyQueue_.push_back({key, true}); }
void Input::QueueKeyUp(const std::string& key) { keyQueue_.push_back({key, false}); }

void Input::SetGyroAvailable(bool available) {
    gyroAvailable_ = available;
    // An old reading would otherwise show again if the sensor came back before a new one was fed.
    if (!available) gyroRate_ = {0, 0, 0};
}

void Input::BeginFrame() {
    // Touches that ended last frame leave; the rest are stationary until an event says otherwise.
    touches_.erase(
        std::remove_if(touches_.begin(), touches_.end(),
                       [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; }),
        touches_.end());
    for (auto& t : touches_) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = {0, 0};
    }
    std::vector<int> changed;  // one phase change per touch per frame
    std::vector<Event> later;
    for (const Event& e : queue_) {
        bool busy = std::find(changed.begin(), changed.end(), e.id) != changed.end();
        auto it = std::find_if(touches_.begin(), touches_.end(), [&](const Touch& t) { return t.fingerId == e.id; });
        if (e.kind == Event::Kind::Down) {
            // A down for a finger still listed waits, so an id is never in touches_ twice. Down,
            // up, down in one frame plays out as Began, Ended, Began over three frames.
            if (busy || it != touches_.end()) {
                later.push_back(e);
                continue;
            }
            touches_.push_back({e.id, e.position, {0, 0}, TouchPhase::Began});
            changed.push_back(e.id);
        } else if (e.kind == Event::Kind::Move) {
            if (it == touches_.end()) continue;
            // Moves merge while the phase is Moved: steps of 3 and 4 pixels give one delta of 7.
            // After Began the move waits, so the first frame of a touch keeps a zero delta.
            if (busy && it->phase != TouchPhase::Moved) {
                later.push_back(e);
                continue;
            }
            it->deltaPosition += e.position - it->position;
            it->position = e.position;
            if (it->phase != TouchPhase::Began) it->phase = TouchPhase::Moved;
            if (!busy) changed.push_back(e.id);
        } else {
            if (it == touches_.end()) continue;
            if (busy) {
                later.push_back(e);
                continue;
            }
            if (e.kind == Event::Kind::Cancel) {
                it->phase = TouchPhase::Canceled;
            } else {
                it->deltaPosition += e.position - it->position;
                it->position = e.position;
                it->phase = TouchPhase::Ended;
            }
            changed.push_back(e.id);
        }
    }
    queue_ = std::move(later);

    pressed_.clear();
    released_.clear();
    std::vector<std::pair<std::string, bool>> laterKeys;
    std::set<std::string> keyChanged;
    for (auto& [key, down] : keyQueue_) {
        if (keyChanged.count(key)) {  // a press and release in one frame are seen over two frames
            laterKeys.push_back({key, down});
            continue;
        }
        // A down for a key already held, as key repeat sends, matches neither branch and is
        // dropped without using up the key's change for this frame.
        if (down && !held_.count(key)) {
            held_.insert(key);
            pressed_.insert(key);
            keyChanged.insert(key);
        } else if (!down && held_.count(key)) {
            held_.erase(key);
            released_.insert(key);
            keyChanged.insert(key);
        }
    }
    keyQueue_ = std::move(laterKeys);
    // Motion adds up between frames, is handed over whole and restarts from zero, so none is
    // counted twice.
    frameMouseDelta_ = mouseDelta_;
    mouseDelta_ = {0, 0};
    frameScroll_ = scroll_;
    scroll_ = 0;
}

float Input::GetAxis(std::string_view axis) const {
    // Each side counts once however many of its keys are held: "a" with "left" gives -1, "a" with
    // "d" gives 0.
    auto keyAxis = [&](std::initializer_list<const char*> neg, std::initializer_list<const char*> pos) {
        float v = 0;
        for (auto k : neg)
            if (GetKey(k)) {
                v -= 1;
                break;
            }
        for (auto k : pos)
            if (GetKey(k)) {
                v += 1;
                break;
            }
        return v;
    };
    if (axis == "Mouse X") return frameMouseDelta_.x * mouseAxisScale;
    if (axis == "Mouse Y") return frameMouseDelta_.y * mouseAxisScale;
    if (axis == "Mouse ScrollWheel") return frameScroll_ * 0.1f;
    if (axis == "Horizontal") return keyAxis({"a", "left"}, {"d", "right"});
    if (axis == "Vertical") return keyAxis({"s", "down"}, {"w", "up"});
    return 0;
}

bool Input::GetButton(std::string_view button) const {
    if (button == "Fire1") return GetKey("mouse 0") || GetKey("left ctrl");
    if (button == "Fire2") return GetKey("mouse 1") || GetKey("left alt");
    if (button == "Jump") return GetKey("space");
    return false;
}

// Either key going down counts, even while the other is already held.
bool Input::GetButtonDown(std::string_view button) const {
    if (button == "Fire1") return GetKeyDown("mouse 0") || GetKeyDown("left ctrl");
    if (button == "Fire2") return GetKeyDown("mouse 1") || GetKeyDown("left alt");
    if (button == "Jump") return GetKeyDown("space");
    return false;
}

}  // namespace platform
