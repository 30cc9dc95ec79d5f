#pragma once
// A mediation the test drives by hand: it records what the facade asked for and reports events
// when told to.
#include "services/Mediation.h"

#include <string>
#include <vector>

struct FakeMediation : game::services::Mediation {
    Listener listener;
    std::string appKey;
    bool interstitialReady = false;
    bool videoAvailable = true;
    int interstitialLoads = 0, interstitialShows = 0, videoShows = 0, shutdowns = 0;
    bool bannerLoaded = false, bannerShown = false;

    void Init(const std::string& key, Listener l) override {
        appKey = key;
        listener = std::move(l);
    }
    void LoadInterstitial() override {
        ++interstitialLoads;
        interstitialReady = true;
    }
    bool IsInterstitialReady() const override { return interstitialReady; }
    void ShowInterstitial() override {
        ++interstitialShows;
        interstitialReady = false;
        if (!opensLate) listener.interstitialShown();
    }
    /// An interstitial that takes its time to open: it reports itself shown on `OpenLate()` only.
    bool opensLate = false;
    void OpenLate() { listener.interstitialShown(); }
    void LoadBanner() override { bannerLoaded = true; }
    void ShowBanner() override { bannerShown = true; }
    void HideBanner() override { bannerShown = false; }
    bool IsRewardedVideoAvailable() const override { return videoAvailable; }
    void ShowRewardedVideo() override { ++videoShows; }
    void Tick(double) override {}
    void Shutdown() override { ++shutdowns; }

    void WatchToTheEnd() {
        listener.rewarded(game::services::Placement{});
        listener.rewardedClosed();
    }
    void CloseEarly() { listener.rewardedClosed(); }
};
