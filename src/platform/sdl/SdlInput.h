#pragma once
// Turns SDL input events into the engine's input: fingers as touches by finger id, the left mouse
// button as a touch while no finger is down, keys by lower-case name, mouse motion and wheel.
// Positions become drawable pixels with the origin at the bottom-left, y up.
#include "platform/Math.h"

#include <SDL.h>

#include <string>
#include <vector>

namespace platform {

class Input;

class SdlInput {
public:
    /// The window's size in points and its drawable size in pixels (they differ on high-DPI screens).
    void SetSurface(int windowWidth, int windowHeight, int pixelWidth, int pixelHeight);

    /// Feeds one event into `input`; false when it is not an input event.
    bool Handle(const SDL_Event& event, Input& input);
    /// Lifts every finger and the mouse touch where they are (the app went to the background).
    void ReleaseAll(Input& input);

    /// Lower-case key name ("escape", "space", "a", "1", "left shift"); the Android back key is
    /// "escape". Empty for a key without a name.
    static std::string KeyName(SDL_Keycode key);
    int activeTouches() const { return static_cast<int>(fingers_.size()) + (mouseTouch_ >= 0 ? 1 : 0); }

private:
    struct Finger {
        SDL_TouchID device;
        SDL_FingerID finger;
        int id;
        Vec2 last;
    };
    Vec2 FingerPixels(float nx, float ny) const;
    Vec2 MousePixels(int x, int y) const;
    int FreeId() const;
    Finger* Find(SDL_TouchID device, SDL_FingerID finger);
    void HandleFinger(const SDL_TouchFingerEvent& e, Uint32 type, Input& input);
    void HandleButton(const SDL_MouseButtonEvent& e, bool down, Input& input);

    int windowWidth_ = 1, windowHeight_ = 1;
    int pixelWidth_ = 1, pixelHeight_ = 1;
    std::vector<Finger> fingers_;
    int mouseTouch_ = -1;  ///< touch id of the held left button, -1 when up
    Vec2 mouseLast_{0, 0};
};

}  // namespace platform
