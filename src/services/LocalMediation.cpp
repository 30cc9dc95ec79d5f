/*
 * Draws the adverts on one overlay canvas and keeps their state in a few flags. Init stores the
 * listener and builds the overlay; the load, show and close methods change the flags, call Refresh
 * to bring the panels into line, and then report to the listener. Only the rewarded video needs
 * time: Tick counts it down and pays at the end.
 */
#include "services/LocalMediation.h"

#include "platform/Engine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiFactory.h"

#include <cmath>

namespace game::services {

using namespace platform;

namespace {

// Above every scene canvas, so an advert covers menus, HUD and the loading screen.
constexpr int kOverlayOrder = 1000;
constexpr float kBannerHeight = 70;

}  // namespace

LocalMediation::LocalMediation(Engine& engine, double videoSeconds) : engine_(engine), videoSeconds_(videoSeconds) {}

// The overlay's buttons hold a bare pointer to this object, so the overlay has to go with it.
LocalMediation::~LocalMediation() { Shutdown(); }

void LocalMediation::Init(const std::string&, Listener listener) {
    listener_ = std::move(listener);
    BuildOverlay();
}

void LocalMediation::BuildOverlay() {
    Engine::BuildScope scope(engine_);
    Canvas& canvas = ui::MakeCanvas(engine_, "AdsOverlay", kOverlayOrder);
    GameObject& root = canvas.gameObject();
    // The overlay has to outlast scene changes, since Init builds it once and the references below
    // point into it.
    engine_.DontDestroyOnLoad(root);
    overlay_ = &root;

    CanvasGroup& inter = ui::MakePanel(root, "HouseInterstitial", {0.05f, 0.08f, 0.05f, 1});
    ui::MakeText(inter.gameObject(), "interstitialTxt", "New seasons are waiting in the hills", {0.5f, 0.5f}, {0, 80},
                 {1000, 120}, 52);
    Button& closeInter = ui::MakeButton(inter.gameObject(), "interstitialClose", "Close", {1, 1}, {-110, -60},
                                        {180, 80}, {0.5f, 0.1f, 0.1f, 1});
    closeInter.onClick.AddListener([this] { CloseInterstitial(); });
    interstitial_ = &inter;

    CanvasGroup& video = ui::MakePanel(root, "RewardedVideo", {0.02f, 0.02f, 0.06f, 1});
    ui::MakeText(video.gameObject(), "rewardedTxt", "Watch to the end for your reward", {0.5f, 0.5f}, {0, 120},
                 {1000, 100}, 44);
    countdown_ = &ui::MakeText(video.gameObject(), "rewardedCountdownTxt", "", {0.5f, 0.5f}, {0, -20}, {300, 140}, 96);
    Button& closeVideo = ui::MakeButton(video.gameObject(), "rewardedClose", "Close", {1, 1}, {-110, -60}, {180, 80},
                                        {0.5f, 0.1f, 0.1f, 1});
    closeVideo.onClick.AddListener([this] { CloseVideo(); });
    video_ = &video;

    // At the top edge: the hunt's controls and radar sit at the bottom and sides, its texts below it.
    GameObject& strip = ui::MakeRect(root, "BannerStrip", {0.5f, 1}, {0, 0}, {728, kBannerHeight});
    strip.AddComponent<Image>()->color = {0.95f, 0.85f, 0.3f, 1};
    ui::MakeText(strip, "bannerTxt", "Hunt: try the assault series", {0.5f, 0.5f}, {0, 0}, {700, 60}, 30,
                 TextAnchor::MiddleCenter, {0.1f, 0.1f, 0.1f, 1});
    // Gives the strip the same Show switch as the two panels, so Refresh can treat all three
    // alike.
    banner_ = strip.AddComponent<CanvasGroup>();
    Refresh();
}

// Derives everything visible from the flags. Each reference is tested, so a call before Init or
// after Shutdown changes flags without touching the screen. The countdown rounds up: 4.2 s left
// reads 5 and 0.3 s reads 1, so 0 appears only when the time is used up.
void LocalMediation::Refresh() {
    if (auto* g = interstitial_.get()) g->Show(interstitialShowing_);
    if (auto* g = video_.get()) g->Show(videoShowing_);
    if (auto* g = banner_.get()) g->Show(bannerShowing());
    if (auto* t = countdown_.get()) t->text = std::to_string(static_cast<int>(std::ceil(std::max(0.0, videoLeft_))));
}

void LocalMediation::LoadInterstitial() { interstitialReady_ = true; }

// Showing uses up the loaded advert; another needs a new LoadInterstitial. The flags are settled
// before the listener runs, so it sees the finished state.
void LocalMediation::ShowInterstitial() {
    if (!interstitialReady_) return;
    interstitialReady_ = false;
    interstitialShowing_ = true;
    Refresh();
    if (listener_.interstitialShown) listener_.interstitialShown();
}

void LocalMediation::CloseInterstitial() {
    // A second tap on the button reports nothing more.
    if (!interstitialShowing_) return;
    interstitialShowing_ = false;
    Refresh();
    if (listener_.interstitialClosed) listener_.interstitialClosed();
}

// The banner needs both flags, so loading and ShowBanner may come in either order, and HideBanner
// keeps it loaded.
void LocalMediation::LoadBanner() {
    bannerLoaded_ = true;
    Refresh();
}

void LocalMediation::ShowBanner() {
    bannerWanted_ = true;
    Refresh();
}

void LocalMediation::HideBanner() {
    bannerWanted_ = false;
    Refresh();
}

void LocalMediation::ShowRewardedVideo() {
    if (videoShowing_) return;
    videoShowing_ = true;
    // Each video starts from the full length, whatever an earlier one closed early had left. A
    // length of 0 still waits for the next Tick to pay.
    videoLeft_ = videoSeconds_;
    Refresh();
}

// Only the closed event is sent, which is how the listener knows that no reward is due.
void LocalMediation::CloseVideo() {
    if (!videoShowing_) return;
    videoShowing_ = false;
    Refresh();
    if (listener_.rewardedClosed) listener_.rewardedClosed();
}

void LocalMediation::Tick(double realSeconds) {
    if (!videoShowing_) return;
    videoLeft_ -= realSeconds;
    if (videoLeft_ > 0) {
        Refresh();
        return;
    }
    // Watched to the end: hide first so a handler that asks for another video gets a fresh one.
    videoShowing_ = false;
    videoLeft_ = 0;
    Refresh();
    if (listener_.rewarded) listener_.rewarded(Placement{});
    // The reward goes first because the facade drops its unpaid handlers on the closed event.
    if (listener_.rewardedClosed) listener_.rewardedClosed();
}

// Clearing the reference makes a second call harmless, as when the owner shuts the service down
// and the destructor follows.
void LocalMediation::Shutdown() {
    if (auto* o = overlay_.get()) engine_.Destroy(o);
    overlay_ = nullptr;
}

}  // namespace game::services
