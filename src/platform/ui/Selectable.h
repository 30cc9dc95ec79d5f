#pragma once
// Interactive UI elements: buttons, sliders and toggles. The event system routes touches to them.
#include "platform/Component.h"
#include "platform/Math.h"

#include <functional>
#include <vector>

namespace platform {

class Graphic;
class Image;
class RectTransform;

/// A list of listeners, called in the order they were added.
template <class... Args>
class Event {
public:
    void AddListener(std::function<void(Args...)> f) { listeners_.push_back(std::move(f)); }
    void RemoveAllListeners() { listeners_.clear(); }
    void Invoke(Args... args) {
        auto copy = listeners_;  // a listener may add or remove listeners
        for (auto& f : copy) f(args...);
    }
    size_t size() const { return listeners_.size(); }

private:
    std::vector<std::function<void(Args...)>> listeners_;
};

class Selectable : public Component {
public:
    bool interactable = true;
    Graphic* targetGraphic = nullptr;
    Color normalColor = Color::White();
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.6f, 0.6f, 0.6f, 0.6f};

    /// Interactable itself and under canvas groups that allow interaction, on an active object.
    bool IsInteractable() const;
    bool pressed() const { return pressed_; }

    virtual void OnPointerDown(Vec2 screen) {
        pressed_ = true;
        (void)screen;
    }
    virtual void OnDrag(Vec2 screen) { (void)screen; }
    virtual void OnPointerUp(Vec2 screen, bool inside) {
        pressed_ = false;
        (void)screen;
        (void)inside;
    }
    /// The tint the renderer applies to the target graphic.
    Color CurrentTint() const;

protected:
    bool pressed_ = false;
};

class Button : public Selectable {
public:
    Event<> onClick;
    void OnPointerUp(Vec2 screen, bool inside) override;
    /// Same as a tap (scripts, keyboard).
    void Click() {
        if (IsInteractable()) onClick.Invoke();
    }
};

class Slider : public Selectable {
public:
    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;
    bool vertical = false;
    /// Shows the value as its fill amount; kept in step however the value is set.
    Ref<Image> fill;
    /// A knob centred on the value along the track (its anchors move); kept in step as the fill is.
    Ref<RectTransform> handle;
    Event<float> onValueChanged;

    float value() const { return value_; }
    /// Clamps, rounds when whole numbers, and notifies on a change.
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    float normalizedValue() const;

    void Start() override { ShowValue(); }
    void OnPointerDown(Vec2 screen) override;
    void OnDrag(Vec2 screen) override;

private:
    void SetFromScreen(Vec2 screen);
    float Clamp(float v) const;
    void ShowValue();
    float value_ = 0;
};

class Toggle : public Selectable {
public:
    Graphic* graphic = nullptr;  ///< the check mark, shown while on
    Event<bool> onValueChanged;

    bool isOn() const { return isOn_; }
    /// Notifies only when the value changes.
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on) { isOn_ = on; }
    void OnPointerUp(Vec2 screen, bool inside) override;

private:
    bool isOn_ = false;
};

}  // namespace platform
