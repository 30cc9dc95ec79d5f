#pragma once
// Store pages and links to other titles are settings, so a build can point them elsewhere without a
// code change. Opening one goes through the app, which opens only http and https addresses.
#include <map>
#include <string>

namespace platform {
class Engine;
}

namespace game::services::links {

/// The game's own store page (rate us, review).
inline constexpr const char* kAppPage = "store.app_page";
/// The developer's page in the store.
inline constexpr const char* kDeveloperPage = "store.developer_page";
/// Store pages of other titles, one per menu link.
inline constexpr const char* kLink1 = "store.link1";
inline constexpr const char* kLink2 = "store.link2";
inline constexpr const char* kLink3 = "store.link3";

/// The built-in addresses, used when a setting is absent.
std::map<std::string, std::string> StoreLinkDefaults();
/// The address held by the setting `key` (or its default); empty when none is configured.
std::string Address(platform::Engine& engine, const std::string& key);
/// Opens the address held by the setting `key`; returns false when it is missing or refused.
bool OpenLink(platform::Engine& engine, const std::string& key);

}  // namespace game::services::links
