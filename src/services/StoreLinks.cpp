/*
 * Turns a link's key into an address and opens it. OpenLink asks Address, which reads the settings
 * with the built-in table as the fallback; with no address it logs a warning and opens nothing.
 */
#include "services/StoreLinks.h"

#include "platform/App.h"
#include "platform/Engine.h"
#include "platform/Settings.h"

namespace game::services::links {

std::map<std::string, std::string> StoreLinkDefaults() {
    return {
        {kAppPage, "https://play.google.com/store/apps/details?id=com.example.hunt"},
        // No developer page is published yet: nothing opens until one is configured.
        {kDeveloperPage, ""},
        {kLink1, "https://play.google.com/store/apps/details?id=com.example.hunt.safari"},
        {kLink2, "https://play.google.com/store/apps/details?id=com.example.hunt.arctic"},
        {kLink3, "https://play.google.com/store/apps/details?id=com.example.hunt.duck"},
    };
}

std::string Address(platform::Engine& engine, const std::string& key) {
    // Held in a local because the table is returned by value and the iterator below points into
    // it.
    const auto defaults = StoreLinkDefaults();
    auto fallback = defaults.find(key);
    // A key outside the table falls back to an empty address, which OpenLink refuses.
    return engine.settings().Get(key, fallback == defaults.end() ? "" : fallback->second);
}

bool OpenLink(platform::Engine& engine, const std::string& key) {
    std::string url = Address(engine, key);
    if (url.empty()) {
        engine.log().Warning("no address is set for '" + key + "'");
        return false;
    }
    return engine.app().OpenURL(url);
}

}  // namespace game::services::links
