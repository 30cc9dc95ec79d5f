#pragma once
// The one gateway from game code to advertising and analytics. The first instance survives scene
// loads and is reached through Instance(); later copies destroy themselves. Callers go on without
// adverts and events when there is no instance.
#include "services/Mediation.h"
#include "services/RewardedVideoEvent.h"

#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/Ref.h"
#include "platform/Template.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {
class Engine;
}

namespace game::services {

class AdsManager : public platform::Component {
public:
    /// The analytics file is moved aside to "analytics.jsonl.1" (replacing an older one) before it
    /// would grow past this many bytes, so the records take at most twice this on the device.
    static constexpr std::uintmax_t kAnalyticsFileLimit = 1024 * 1024;

    /// The mediation's app key; empty = the setting "ads.app_key". Never logged.
    std::string AppKey;
    /// Template of the overlay shown while an interstitial opens.
    platform::Template AdLoader;
    /// The service behind the facade; null = chosen by the setting "ads.mediation" ("local" or "none").
    std::unique_ptr<Mediation> mediation;
    RewardedVideoEvent onRewardedVideoCallBack;

    /// The surviving instance, or null.
    static AdsManager* Instance(platform::Engine& engine);
    /// "Fail", 7 -> "Fail_Level_07"; "Fail", 12 -> "Fail_Level_12".
    static std::string LevelEventName(const std::string& word, int playerLevel);

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void SetCanvas(platform::GameObject* root) { CanvasObj = root; }
    platform::GameObject* GetCanvas() const { return CanvasObj.get(); }
    void ShowBanner();
    void HideBanner();
    /// Shows an interstitial when one is ready and none was shown within the setting
    /// "ads.interstitial_min_seconds" (real time; 0 shows one at every call). Unless it is a scene
    /// switch, the loader overlay is placed under the canvas first; it goes when the advert shows or
    /// closes, and at the latest 2 s of real time later.
    void ShowInterstitial(bool isSceneSwitch);
    /// Whether the pacing rule lets an interstitial show now.
    bool InterstitialDue() const;
    /// Shows a rewarded video for the handlers subscribed now. Each watched video pays each of them
    /// once; a video closed early, or none being available, drops them unpaid.
    void ShowRewardedAd();
    /// Logs an analytics event.
    void SetEvent(const std::string& name);
    /// The word, then its level event for the stored player level ("curr_lvl").
    void SetEventPair(const std::string& word);

    /// Every analytics record of this run, newest last (event names, "login" first).
    const std::vector<std::string>& events() const { return events_; }
    bool rewardedVideoShowing() const { return videoShowing_; }
    /// Whether an interstitial or a rewarded video covers the screen; the hunt's time stands still then.
    bool AdvertShowing() const { return interstitialShowing_ || videoShowing_; }
    platform::GameObject* LoaderObj() const { return loaderObj_.get(); }
    /// Where analytics records are appended, one JSON object a line.
    std::string AnalyticsPath() const;
    /// Whether records go to the file: the player's "Analytics" setting, on unless switched off.
    bool AnalyticsOn() const;

private:
    void StartAnalytics();
    /// The local rewarded video's length from the settings, brought into 0 to 300 s (logged).
    double RewardedSeconds();
    void WriteRecord(const std::vector<std::pair<std::string, std::string>>& fields);
    void OnRewarded(const Placement& placement);
    void OnRewardedClosed();
    platform::Routine LoadAdsLater();
    platform::Routine LoadInterstitialLater();
    platform::Routine RemoveLoaderLater();
    void RemoveLoader();

    platform::Ref<platform::GameObject> CanvasObj;
    platform::Ref<platform::GameObject> loaderObj_;
    bool primary_ = false;
    bool interstitialShowing_ = false;
    double interstitialMinSeconds_ = 120;
    std::optional<double> lastInterstitial_;
    std::vector<std::string> events_;
    // The rewarded video on screen and the handlers it pays.
    bool videoShowing_ = false;
    bool videoPaid_ = false;
    std::vector<RewardedVideoEvent::Key> videoHandlers_;
};

/// A second object kept alive across scenes the same way, that does nothing else.
class AllAds : public platform::Component {
public:
    /// Whether the surviving instance exists.
    static bool isLoaded(platform::Engine& engine);
    void Awake() override;
};

/// The settings the facade reads, with their defaults.
std::map<std::string, std::string> AdsDefaultSettings();

}  // namespace game::services
