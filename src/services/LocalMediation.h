#pragma once
// The built-in mediation: house adverts drawn by the game itself, over every scene. An interstitial is
// a full-screen advert with a close button; a rewarded video is a full-screen countdown that grants
// the reward when it runs out and nothing when closed early; the banner is a strip at the top edge.
#include "services/Mediation.h"

#include "platform/Object.h"
#include "platform/Ref.h"

namespace platform {
class CanvasGroup;
class Engine;
class Text;
}  // namespace platform

namespace game::services {

class LocalMediation : public Mediation {
public:
    /// `videoSeconds`: how long a rewarded video runs before it pays.
    LocalMediation(platform::Engine& engine, double videoSeconds);
    ~LocalMediation() override;

    void Init(const std::string& appKey, Listener listener) override;
    void LoadInterstitial() override;
    bool IsInterstitialReady() const override { return interstitialReady_; }
    void ShowInterstitial() override;
    void LoadBanner() override;
    void ShowBanner() override;
    void HideBanner() override;
    bool IsRewardedVideoAvailable() const override { return !videoShowing_; }
    void ShowRewardedVideo() override;
    void Tick(double realSeconds) override;
    void Shutdown() override;

    bool interstitialShowing() const { return interstitialShowing_; }
    bool videoShowing() const { return videoShowing_; }
    bool bannerShowing() const { return bannerLoaded_ && bannerWanted_; }
    /// The close buttons, as a player taps them.
    void CloseInterstitial();
    void CloseVideo();

private:
    void BuildOverlay();
    void Refresh();

    platform::Engine& engine_;
    double videoSeconds_;
    Listener listener_;
    platform::Ref<platform::GameObject> overlay_;
    platform::Ref<platform::CanvasGroup> interstitial_, video_, banner_;
    platform::Ref<platform::Text> countdown_;
    bool interstitialReady_ = false;
    bool interstitialShowing_ = false;
    bool videoShowing_ = false;
    double videoLeft_ = 0;
    bool bannerLoaded_ = false;
    bool bannerWanted_ = false;
};

}  // namespace game::services
