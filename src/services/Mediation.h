#pragma once
// What the advertising facade needs from an ad-mediation service: interstitials, a banner and
// rewarded videos, with their events reported through a listener.
#include <functional>
#include <string>

namespace game::services {

/// The placement a rewarded video was shown for, handed to the reward handlers.
struct Placement {
    std::string placementName = "DefaultRewardedVideo";
    std::string rewardName = "Reward";
    int rewardAmount = 1;
};

class Mediation {
public:
    /// Events of the service. An interstitial reports `interstitialShown` when it covers the screen and
    /// `interstitialClosed` when it is closed. For a rewarded video the service reports `rewarded` (when it was watched
    /// to the end) before `rewardedClosed`; a video closed early reports only `rewardedClosed`.
    struct Listener {
        std::function<void()> interstitialShown;
        std::function<void()> interstitialClosed;
        std::function<void()> interstitialLoadFailed;
        std::function<void(const Placement&)> rewarded;
        std::function<void()> rewardedClosed;
    };

    virtual ~Mediation() = default;
    /// `appKey` identifies the app to the service; it is a secret of the account and is never logged.
    virtual void Init(const std::string& appKey, Listener listener) = 0;
    virtual void LoadInterstitial() = 0;
    virtual bool IsInterstitialReady() const = 0;
    virtual void ShowInterstitial() = 0;
    /// A standard banner at the top edge of the screen; shown once loaded if ShowBanner came first.
    virtual void LoadBanner() = 0;
    virtual void ShowBanner() = 0;
    virtual void HideBanner() = 0;
    virtual bool IsRewardedVideoAvailable() const = 0;
    virtual void ShowRewardedVideo() = 0;
    /// Once per frame with the real seconds that passed.
    virtual void Tick(double realSeconds) = 0;
    /// Removes whatever the service put on screen.
    virtual void Shutdown() = 0;
};

}  // namespace game::services
