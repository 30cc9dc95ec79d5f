/*
 * Fades a graphic's alpha over time and multiplies it with its colour's alpha and that of the
 * canvas groups above it.
 */
#include "platform/ui/Graphic.h"

#include "platform/Engine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace platform {

void Graphic::CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale) {
    // Starts from the current alpha, so a new fade can interrupt a running one without a jump.
    fadeFrom_ = fadeAlpha_;
    fadeTo_ = alpha;
    fadeRealTime_ = ignoreTimeScale;
    if (duration <= 0) {
        SetFadeAlpha(alpha);
        return;
    }
    fadeDuration_ = fadeLeft_ = duration;
}

void Graphic::Update() {
    if (fadeLeft_ <= 0) return;
    double dt = fadeRealTime_ ? engine().time().unscaledDeltaTime : engine().time().deltaTime;
    fadeLeft_ -= dt;
    if (fadeLeft_ <= 0) {
        fadeAlpha_ = fadeTo_;
        fadeLeft_ = 0;
        return;
    }
    // Fading from 1 to 0 over 2 seconds with 0.5 left gives 1 - 0.75 = 0.25.
    fadeAlpha_ = fadeFrom_ + (fadeTo_ - fadeFrom_) * float(1 - fadeLeft_ / fadeDuration_);
}

float Graphic::EffectiveAlpha() const { return color.a * fadeAlpha_ * GroupStateOf(gameObject()).alpha; }

RectTransform* Graphic::rectTransform() const { return gameObject().GetComponent<RectTransform>(); }

}  // namespace platform
