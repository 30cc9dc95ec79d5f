#pragma once
// The application: quit, open an address in the browser or store, hand the player a file or take one
// of theirs, identity, activity indicator, v-sync.
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace platform {

class Engine;

class App {
public:
    explicit App(Engine& engine) : engine_(engine) {}

    void Quit();
    /// Opens an http or https address; anything else is refused and logged. Returns whether it was opened.
    bool OpenURL(const std::string& url);
    std::string identifier() const;
    std::string productName() const;

    void ShowActivityIndicator() { activityIndicator_ = true; }
    void HideActivityIndicator() { activityIndicator_ = false; }
    bool activityIndicator() const { return activityIndicator_; }

    int vSyncCount = 1;
    int targetFrameRate = 60;
    /// While nothing is touched or held, frames a second at most (0: no other cap): a menu has
    /// nothing to move at 60 but what a finger drags.
    int idleFrameRate = 0;
    /// The battery saver: every scene at `kBatterySaverRate` frames a second at most.
    bool batterySaver = false;
    static constexpr int kBatterySaverRate = 30;
    /// The rate the loop paces to now: the target, lowered by the battery saver and while idle.
    int FrameRateCap() const;

    /// Set by the real-time backend to hand addresses to the system browser.
    std::function<bool(const std::string&)> urlOpener;
    /// Offers the file at `path` to the player as a copy to keep, named `name` (the browser's download).
    /// False where the system has no such thing: there the file where it lies is the player's copy.
    bool OfferDownload(const std::string& path, const std::string& name);
    /// Asks the player for a file of their own (the browser's upload). `picked` is called once, at the
    /// start of a later frame, with the path of a copy of at most `maxBytes` + 1 bytes of it (so a
    /// larger file is still seen to be too large), or with an empty path when none was chosen. The
    /// copy is removed when `picked` returns. False, and `picked` never called, where there is no such
    /// choice.
    bool PickUpload(std::size_t maxBytes, std::function<void(const std::string&)> picked);

    /// Set by the browser backend; unset elsewhere.
    std::function<bool(const std::string& path, const std::string& name)> downloadOfferer;
    std::function<bool(std::size_t, std::function<void(const std::string&)>)> uploadPicker;

    /// Every address opened, for tests and scripts.
    const std::vector<std::string>& openedUrls() const { return opened_; }

private:
    Engine& engine_;
    bool activityIndicator_ = false;
    std::vector<std::string> opened_;
};

}  // namespace platform
