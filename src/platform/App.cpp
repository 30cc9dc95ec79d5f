/*
 * Passes the application's requests on: quitting goes to the engine, identity comes from the
 * settings, and addresses, downloads and uploads go to callbacks a backend may have set. Without
 * its callback a download or upload reports false, while a valid address still counts as opened.
 */
#include "platform/App.h"

#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/Settings.h"

#include <algorithm>
#include <cctype>
#include <utility>

namespace platform {

void App::Quit() { engine_.Quit(); }

int App::FrameRateCap() const {
    // A rate of 0 or less counts as no limit, so the cap replaces it: target 0 with the battery
    // saver gives 30, and an idle rate of 10 then gives 10.
    auto lower = [](int fps, int cap) { return fps > 0 ? std::min(fps, cap) : cap; };
    int fps = targetFrameRate;
    if (batterySaver) fps = lower(fps, kBatterySaverRate);
    if (idleFrameRate > 0 && engine_.input().idle()) fps = lower(fps, idleFrameRate);
    return fps;
}

bool App::OpenURL(const std::string& url) {
    std::string lower = url;
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    bool web = lower.rfind("http://", 0) == 0 || lower.rfind("https://", 0) == 0;
    bool clean = std::none_of(url.begin(), url.end(), [](unsigned char c) { return c < 0x21 || c == 0x7f; });
    if (!web || !clean || url.size() <= 8) {
        engine_.log().Warning("refused to open '" + url + "': only http and https addresses are opened");
        return false;
    }
    // Recorded before the opener runs, so the address stays listed even when the opener returns
    // false.
    opened_.push_back(url);
    engine_.log().Info("open " + url);
    if (urlOpener) return urlOpener(url);
    return true;
}

bool App::OfferDownload(const std::string& path, const std::string& name) {
    if (!downloadOfferer) return false;
    engine_.log().Info("download " + name + " from " + path);
    return downloadOfferer(path, name);
}

bool App::PickUpload(std::size_t maxBytes, std::function<void(const std::string&)> picked) {
    return uploadPicker && uploadPicker(maxBytes, std::move(picked));
}

std::string App::identifier() const { return engine_.settings().Get("app.identifier", "com.example.hunt"); }
std::string App::productName() const { return engine_.settings().Get("app.product_name", "Hunt"); }

}  // namespace platform
