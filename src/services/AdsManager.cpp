/*
 * Drives adverts through a replaceable Mediation and appends analytics records as lines of JSON.
 * Awake picks the service and gives it a listener, Start asks for the first adverts, Update feeds
 * it real time, and its events come back through the listener. The interstitial path shares the
 * pacing time and the loader overlay; the rewarded path shares two video flags and the list of
 * handlers noted when the video starts. Without a mediation the advert calls show nothing, while
 * events are still recorded.
 */
#include "services/AdsManager.h"

#include "data/GameConstants.h"
#include "services/LocalMediation.h"

#include "platform/Engine.h"
#include "platform/Files.h"
#include "platform/Prefs.h"
#include "platform/Settings.h"

#include <algorithm>
#include <cstdio>
#include <sstream>

namespace game::services {

using namespace game::data;

using namespace platform;

namespace {

constexpr const char* kAnalyticsFile = "analytics.jsonl";

std::string JsonString(const std::string& s) {
    std::string out = "\"";
    for (unsigned char c : s) {
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default:
                if (c < 0x20) {
                    char buf[8];
                    std::snprintf(buf, sizeof buf, "\\u%04x", c);
                    out += buf;
                } else {
                    out += static_cast<char>(c);
                }
        }
    }
    return out + "\"";
}

}  // namespace

// The same fallbacks (5 s, 120 s, "local") are repeated where the settings are read, so a default
// has to change in both places.
std::map<std::string, std::string> AdsDefaultSettings() {
    return {
        {"ads.mediation", "local"},
        {"ads.app_key", ""},
        {"ads.rewarded_seconds", "5"},
        {"ads.interstitial_min_seconds", "120"},
    };
}

double AdsManager::RewardedSeconds() {
    // Longer than any real advert; a countdown of billions of seconds never ends (nor fits its text).
    constexpr double kLongest = 300;
    double asked = engine().settings().GetNumber("ads.rewarded_seconds", 5);
    // A setting of 1000 becomes 300 and one of -4 becomes 0; both then differ from what was asked
    // and are logged.
    double seconds = std::clamp(asked, 0.0, kLongest);
    if (seconds != asked)
        engine().log().Warning("ads: ads.rewarded_seconds '" + engine().settings().Get("ads.rewarded_seconds") +
                               "' is not from 0 to 300; " + std::to_string(static_cast<int>(seconds)) + " s it is");
    return seconds;
}

AdsManager* AdsManager::Instance(Engine& engine) { return engine.FirstInstance<AdsManager>(); }

std::string AdsManager::LevelEventName(const std::string& word, int playerLevel) {
    return word + "_Level_" + (playerLevel < 10 ? "0" : "") + std::to_string(playerLevel);
}

// A later copy returns before primary_ is set, so its Start and Update do nothing even if it
// carries a mediation.
void AdsManager::Awake() {
    if (!engine().KeepFirstInstance(*this)) return;
    primary_ = true;
    engine().DontDestroyOnLoad(gameObject());
    auto& settings = engine().settings();
    if (AppKey.empty()) AppKey = settings.Get("ads.app_key");
    // A negative setting counts as 0, which makes every call due.
    interstitialMinSeconds_ = std::max(0.0, settings.GetNumber("ads.interstitial_min_seconds", 120));
    // A mediation assigned before Awake is kept; the setting decides only when there is none.
    if (!mediation) {
        std::string kind = settings.Get("ads.mediation", "local");
        if (kind == "local") mediation = std::make_unique<LocalMediation>(engine(), RewardedSeconds());
        else if (kind != "none") engine().log().Warning("ads: unknown mediation '" + kind + "'; adverts are off");
    }
    // Comes before the mediation test so that the session is recorded even with adverts off.
    StartAnalytics();
    if (!mediation) return;
    Mediation::Listener listener;
    // The loader only bridges the wait for the advert: once it is on screen the loader has done its
    // work, and it must never stay to take the taps meant for what the advert uncovers.
    listener.interstitialShown = [this] {
        interstitialShowing_ = true;
        RemoveLoader();
        StartRoutine(LoadInterstitialLater());
    };
    listener.interstitialClosed = [this] {
        interstitialShowing_ = false;
        RemoveLoader();
        StartRoutine(LoadInterstitialLater());
    };
    // A failed load goes through the same one-second wait, so a lasting failure does not become a
    // tight loop of requests.
    listener.interstitialLoadFailed = [this] { StartRoutine(LoadInterstitialLater()); };
    listener.rewarded = [this](const Placement& p) { OnRewarded(p); };
    listener.rewardedClosed = [this] { OnRewardedClosed(); };
    mediation->Init(AppKey, std::move(listener));
    engine().log().Info("ads: mediation initialised");
}

void AdsManager::Start() {
    if (primary_ && mediation) StartRoutine(LoadAdsLater());
}

void AdsManager::Update() {
    // Unscaled time keeps a video's countdown running while the game's time scale is 0.
    if (primary_ && mediation) mediation->Tick(engine().time().unscaledDeltaTime);
}

void AdsManager::OnDestroy() {
    if (mediation) mediation->Shutdown();
}

Routine AdsManager::LoadAdsLater() {
    co_await WaitRealSeconds(1);
    mediation->LoadInterstitial();
    mediation->LoadBanner();
}

Routine AdsManager::LoadInterstitialLater() {
    co_await WaitRealSeconds(1);
    if (mediation) mediation->LoadInterstitial();
}

Routine AdsManager::RemoveLoaderLater() {
    co_await WaitRealSeconds(2);  // an advert that never opens
    RemoveLoader();
}

// The shown event, the closed event and the timer all come here; whichever is late finds no
// object. Clearing the reference lets ShowInterstitial make the next loader.
void AdsManager::RemoveLoader() {
    if (auto* o = loaderObj_.get()) engine().Destroy(o);
    loaderObj_ = nullptr;
}

void AdsManager::ShowBanner() {
    if (mediation) mediation->ShowBanner();
}

void AdsManager::HideBanner() {
    if (mediation) mediation->HideBanner();
}

bool AdsManager::InterstitialDue() const {
    // With 120 s and the last advert at 30 s, a call at 149 s is refused and one at 150 s passes.
    // Before the first advert there is no time to compare, so it is due.
    return !lastInterstitial_ || engine().time().realtimeSinceStartup - *lastInterstitial_ >= interstitialMinSeconds_;
}

void AdsManager::ShowInterstitial(bool isSceneSwitch) {
    if (!mediation || !mediation->IsInterstitialReady()) return;
    // Every interstitial goes through one pacing rule: none within the setting's seconds of the last.
    if (!InterstitialDue()) return;
    // Stamped when the advert is requested, so one that never opens still uses up the interval.
    // The returns above leave the stamp alone.
    lastInterstitial_ = engine().time().realtimeSinceStartup;
    if (!isSceneSwitch) {
        // The loader must exist before the mediation is called: LocalMediation reports
        // interstitialShown from inside ShowInterstitial, and a loader made afterwards would miss
        // that removal and stay until the timer.
        if (!loaderObj_ && AdLoader && CanvasObj) {
            loaderObj_ = &engine().Instantiate(AdLoader, &CanvasObj->transform());
            StartRoutine(RemoveLoaderLater());
        }
    }
    mediation->ShowInterstitial();
}

void AdsManager::ShowRewardedAd() {
    if (videoShowing_) return;  // the video on screen already pays what was subscribed for it
    if (!mediation || !mediation->IsRewardedVideoAvailable()) {
        // Nothing to watch: the request is abandoned, so a later video must not pay it.
        onRewardedVideoCallBack.Drop(onRewardedVideoCallBack.Keys());
        engine().log().Info("ads: no rewarded video available");
        return;
    }
    // Set before the call because both reward events are ignored while videoShowing_ is false. The
    // keys are a snapshot, so a handler subscribed under a new key during the video waits for a
    // later one.
    videoShowing_ = true;
    videoPaid_ = false;
    videoHandlers_ = onRewardedVideoCallBack.Keys();
    mediation->ShowRewardedVideo();
}

void AdsManager::OnRewarded(const Placement& placement) {
    if (!videoShowing_ || videoPaid_) return;  // one reward per watched video
    videoPaid_ = true;
    int ran = 0;
    // ShowRewardedAd returns early while videoShowing_ is set, so a handler that asks for another
    // video cannot change this list during the loop.
    for (auto& key : videoHandlers_) {
        // Taken out before it runs, so it is paid once at most even if it throws, and it may
        // subscribe itself again under the same name.
        auto handler = onRewardedVideoCallBack.Take(key);
        if (!handler) continue;
        ++ran;
        try {
            handler(placement);
        } catch (const std::exception& e) {
            engine().log().Error(std::string("Reward not given: ") + e.what());
        } catch (...) {
            engine().log().Error("Reward not given");
        }
    }
    if (ran == 0) engine().log().Warning("Reward not given: no handler subscribed");
    videoHandlers_.clear();
}

void AdsManager::OnRewardedClosed() {
    if (!videoShowing_) return;
    // After a reward OnRewarded has already taken the handlers, so only an unpaid video has any to
    // drop.
    if (!videoPaid_) onRewardedVideoCallBack.Drop(videoHandlers_);
    videoHandlers_.clear();
    videoShowing_ = false;
}

std::string AdsManager::AnalyticsPath() const { return engine().files().PathOf(kAnalyticsFile); }

bool AdsManager::AnalyticsOn() const { return IsOn(engine().prefs(), keys::kAnalytics, true); }

// Keys are quoted here but values are written as they come, so a caller passes ready JSON:
// JsonString("login") for text, a bare 10 or true otherwise. An event at 12.5 s gives
// {"t":12.5,"event":"login"}.
void AdsManager::WriteRecord(const std::vector<std::pair<std::string, std::string>>& fields) {
    if (!AnalyticsOn()) return;  // read at every record, so the switch applies to the next one
    std::ostringstream line;
    line << "{\"t\":" << engine().time().realtimeSinceStartup;
    for (auto& [k, v] : fields) line << "," << JsonString(k) << ":" << v;
    line << "}\n";
    engine().files().AppendText(AnalyticsPath(), line.str(), kAnalyticsFileLimit);
}

void AdsManager::StartAnalytics() {
    WriteRecord({{"analytics", "true"}, {"minimum_session_seconds", "10"}, {"idle_timeout_seconds", "1800"}});
    WriteRecord({{"user_property", JsonString("sign_up_method")}, {"value", JsonString("Google")}});
    SetEvent("login");
}

void AdsManager::SetEvent(const std::string& name) {
    // Kept in memory even when the analytics switch stops the file record.
    events_.push_back(name);
    WriteRecord({{"event", JsonString(name)}});
}

void AdsManager::SetEventPair(const std::string& word) {
    SetEvent(word);
    SetEvent(LevelEventName(word, engine().prefs().GetInt(keys::kCurrLvl)));
}

bool AllAds::isLoaded(Engine& engine) { return engine.FirstInstance<AllAds>() != nullptr; }

void AllAds::Awake() {
    if (engine().KeepFirstInstance(*this)) engine().DontDestroyOnLoad(gameObject());
}

}  // namespace game::services
