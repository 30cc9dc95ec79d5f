/*
 * Handle sorts SDL events by type, converts their positions and queues the result on Input.
 * Fingers and the held left button share one set of touch ids, kept in fingers_ and mouseTouch_,
 * so game code sees a single kind of touch. SDL's synthetic events, a mouse reported as a finger
 * or a finger as a mouse, are dropped so that nothing counts twice. SetSurface has to follow every
 * change of window size, since the conversions use the sizes it stored.
 */
#include "platform/sdl/SdlInput.h"

#include "platform/Input.h"

#include <algorithm>
#include <cctype>

namespace platform {

// Sizes are held at 1 or more because the mouse conversion divides by the window's size.
void SdlInput::SetSurface(int windowWidth, int windowHeight, int pixelWidth, int pixelHeight) {
    windowWidth_ = std::max(1, windowWidth);
    windowHeight_ = std::max(1, windowHeight);
    pixelWidth_ = std::max(1, pixelWidth);
    pixelHeight_ = std::max(1, pixelHeight);
}

std::string SdlInput::KeyName(SDL_Keycode key) {
    if (key == SDLK_AC_BACK) return "escape";  // the phone's back key is the game's back key
    const char* name = SDL_GetKeyName(key);
    std::string out = name ? name : "";
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

Vec2 SdlInput::FingerPixels(float nx, float ny) const {
    // SDL gives 0..1 of the window with y down.
    return {nx * float(pixelWidth_), (1.0f - ny) * float(pixelHeight_)};
}

// In an 800 x 600 window with a 1600 x 1200 drawable, the point (100, 50) is scaled by 2 and
// flipped to (200, 1100).
Vec2 SdlInput::MousePixels(int x, int y) const {
    float sx = float(pixelWidth_) / float(windowWidth_), sy = float(pixelHeight_) / float(windowHeight_);
    return {float(x) * sx, float(pixelHeight_) - float(y) * sy};
}

// Gives the smallest id held by neither a finger nor the mouse touch: with 0 and 2 in use it
// returns 1. Ids are therefore reused once a touch ends.
int SdlInput::FreeId() const {
    for (int id = 0;; ++id) {
        bool used = id == mouseTouch_ ||
                    std::any_of(fingers_.begin(), fingers_.end(), [&](const Finger& f) { return f.id == id; });
        if (!used) return id;
    }
}

// The pointer leads into fingers_ and is good only until an element is added or erased.
SdlInput::Finger* SdlInput::Find(SDL_TouchID device, SDL_FingerID finger) {
    for (auto& f : fingers_)
        if (f.device == device && f.finger == finger) return &f;
    return nullptr;
}

void SdlInput::HandleFinger(const SDL_TouchFingerEvent& e, Uint32 type, Input& input) {
    if (e.touchId == SDL_MOUSE_TOUCHID) return;  // a mouse pretending to be a finger
    Vec2 p = FingerPixels(e.x, e.y);
    Finger* f = Find(e.touchId, e.fingerId);
    if (type == SDL_FINGERDOWN) {
        if (f) return;           // already down: the device repeated itself
        if (mouseTouch_ >= 0) {  // a finger takes over from the mouse
            // The mouse touch ends at its last known place before the finger gets an id, so the
            // finger may take over the same id with the up already queued ahead of its down.
            input.QueueTouchUp(mouseTouch_, mouseLast_);
            mouseTouch_ = -1;
        }
        Finger added{e.touchId, e.fingerId, FreeId(), p};
        fingers_.push_back(added);
        input.QueueTouchDown(added.id, p);
    } else if (type == SDL_FINGERMOTION) {
        if (!f) return;
        f->last = p;
        input.QueueTouchMove(f->id, p);
    } else if (f) {
        input.QueueTouchUp(f->id, p);
        // The pointer's distance from the start of the array is the element's index. The id is
        // read above, before the element goes.
        fingers_.erase(fingers_.begin() + (f - fingers_.data()));
    }
}

void SdlInput::HandleButton(const SDL_MouseButtonEvent& e, bool down, Input& input) {
    if (e.which == SDL_TOUCH_MOUSEID) return;  // a finger pretending to be a mouse
    const char* key = e.button == SDL_BUTTON_LEFT     ? "mouse 0"
                      : e.button == SDL_BUTTON_RIGHT  ? "mouse 1"
                      : e.button == SDL_BUTTON_MIDDLE ? "mouse 2"
                                                      : nullptr;
    // The button is reported as a key even when no touch comes of it, for instance while fingers
    // are down.
    if (key) {
        if (down) input.QueueKeyDown(key);
        else input.QueueKeyUp(key);
    }
    // Other buttons end here: they neither make a touch nor set the mouse position.
    if (e.button != SDL_BUTTON_LEFT) return;
    Vec2 p = MousePixels(e.x, e.y);
    input.SetMousePosition(p);
    if (down) {
        if (mouseTouch_ >= 0 || !fingers_.empty()) return;  // fingers in use: the mouse is not a finger
        mouseTouch_ = FreeId();
        mouseLast_ = p;
        input.QueueTouchDown(mouseTouch_, p);
    } else if (mouseTouch_ >= 0) {
        input.QueueTouchUp(mouseTouch_, p);
        mouseTouch_ = -1;
    }
}

bool SdlInput::Handle(const SDL_Event& event, Input& input) {
    switch (event.type) {
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: HandleFinger(event.tfinger, event.type, input); return true;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: HandleButton(event.button, event.type == SDL_MOUSEBUTTONDOWN, input); return true;
        case SDL_MOUSEMOTION: {
            const auto& m = event.motion;
            if (m.which == SDL_TOUCH_MOUSEID) return true;
            Vec2 p = MousePixels(m.x, m.y);
            float sx = float(pixelWidth_) / float(windowWidth_), sy = float(pixelHeight_) / float(windowHeight_);
            input.SetMousePosition(p);
            // A movement is only scaled and its y negated; the drawable's height plays no part as
            // it does for a position.
            input.QueueMouseMotion({float(m.xrel) * sx, -float(m.yrel) * sy});
            if (mouseTouch_ >= 0 && (m.state & SDL_BUTTON_LMASK)) {
                mouseLast_ = p;
                input.QueueTouchMove(mouseTouch_, p);
            }
            return true;
        }
        case SDL_MOUSEWHEEL: {
            const auto& w = event.wheel;
            if (w.which == SDL_TOUCH_MOUSEID) return true;
            float amount = float(w.y);
            if (w.direction == SDL_MOUSEWHEEL_FLIPPED) amount = -amount;
            input.QueueScroll(amount);
            return true;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            if (event.key.repeat) return true;  // held keys stay held; repeats are not presses
            std::string name = KeyName(event.key.keysym.sym);
            if (name.empty()) return true;
            if (event.type == SDL_KEYDOWN) input.QueueKeyDown(name);
            else input.QueueKeyUp(name);
            return true;
        }
        default: return false;
    }
}

// Both records are emptied, so a finger's late motion or up event finds no entry and is ignored.
// Held keys and mouse buttons are not released here.
void SdlInput::ReleaseAll(Input& input) {
    for (const auto& f : fingers_) input.QueueTouchCancel(f.id);
    fingers_.clear();
    if (mouseTouch_ >= 0) input.QueueTouchCancel(mouseTouch_);
    mouseTouch_ = -1;
}

}  // namespace platform
