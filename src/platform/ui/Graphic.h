#pragma once
// Drawn UI elements: images and texts. Each can cross-fade its alpha over time, optionally in real time.
#include "platform/Component.h"
#include "platform/Gui.h"
#include "platform/Texture.h"

#include <string>

namespace platform {

class RectTransform;

class Graphic : public Component {
public:
    Color color = Color::White();
    bool raycastTarget = true;

    /// Fades the extra alpha multiplier to `alpha` over `duration` seconds.
    void CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale);
    /// Extra multiplier set by cross-fades (1 when none ran).
    float fadeAlpha() const { return fadeAlpha_; }
    void SetFadeAlpha(float a) {
        fadeAlpha_ = fadeFrom_ = fadeTo_ = a;
        fadeLeft_ = 0;
    }
    /// Colour alpha x fade alpha x canvas groups.
    float EffectiveAlpha() const;
    /// Below this effective alpha a graphic is neither drawn nor hit by taps.
    static constexpr float kInvisibleAlpha = 0.001f;
    bool Drawn() const { return EffectiveAlpha() > kInvisibleAlpha; }
    RectTransform* rectTransform() const;

    void Update() override;

private:
    float fadeAlpha_ = 1, fadeFrom_ = 1, fadeTo_ = 1;
    double fadeDuration_ = 0, fadeLeft_ = 0;
    bool fadeRealTime_ = false;
};

enum class FillMethod { None, Horizontal, Vertical, Radial360 };

class Image : public Graphic {
public:
    SpritePtr sprite;
    FillMethod fillMethod = FillMethod::None;
    float fillAmount = 1;
    int fillOrigin = 0;  ///< 0 = left/bottom, 1 = right/top
    bool preserveAspect = false;
};

class Text : public Graphic {
public:
    Text() { raycastTarget = false; }
    std::string text;
    int fontSize = 24;
    TextAnchor alignment = TextAnchor::MiddleCenter;
    bool bold = false;
    /// Shrinks the size (down to minSize) until the text fits its rectangle.
    bool bestFit = false;
    int minSize = 10;
    /// Breaks lines at spaces to stay inside the box; off keeps the text on one line (with bestFit
    /// it shrinks to the box's width instead).
    bool wordWrap = true;
};

}  // namespace platform
