#pragma once
// The settings' language and text size rows.
namespace platform {
class GameObject;
}

namespace content::menu {

class SettingsColumn;

/// Adds the language and text size buttons to `column`, wired to a `game::menus::TextSettings` on `panel`.
void BuildTextRows(SettingsColumn& column, platform::GameObject& panel);

}  // namespace content::menu
