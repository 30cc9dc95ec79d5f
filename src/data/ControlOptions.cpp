/*
 * Builds the control options from stored preferences, replacing missing or unusable values so that
 * the controls get workable numbers.
 */
#include "data/ControlOptions.h"

#include "data/GameConstants.h"

#include "platform/Prefs.h"

#include <algorithm>
#include <cmath>

namespace game::data {

namespace {

// NaN would pass through std::clamp unchanged, so non-finite values take the fallback instead.
float InRange(float v, float lo, float hi, float fallback) {
    return std::isfinite(v) ? std::clamp(v, lo, hi) : fallback;
}

}  // namespace

ControlOptions ControlOptions::Load(const platform::Prefs& prefs) {
    ControlOptions o;
    o.leftHanded = IsOn(prefs, keys::kLeftHanded);
    o.controlSize = InRange(prefs.GetFloat(keys::kControlSize, 1), kMinSize, kMaxSize, 1);
    o.controlOpacity = InRange(prefs.GetFloat(keys::kControlOpacity, 1), kMinOpacity, kMaxOpacity, 1);
    o.lookSensitivity = prefs.GetFloat(keys::kSens, values::kDefaultSens);
    // Needs lookSensitivity read first. The upper bound rises with it: with a look value of 1.5
    // and no scoped key, the result is 1.5, not 1.
    o.scopedSensitivity = InRange(prefs.GetFloat(keys::kScopeSens, o.lookSensitivity), kMinScopeSens,
                                  std::max(kMaxScopeSens, o.lookSensitivity), o.lookSensitivity);
    o.fireOnRelease = IsOn(prefs, keys::kFireOnRelease);
    o.gyro = IsOn(prefs, keys::kGyro);
    return o;
}

}  // namespace game::data
