#pragma once
// The player's language and text size, as the settings panel stores them. The language is the system's
// at the first start, stored then so that it stays what the player last saw; the text size scales the
// menus' and the hunt's texts.
#include <array>
#include <string>

namespace platform {
class Engine;
class Prefs;
}  // namespace platform

namespace game::data {

struct TextOptions {
    struct Size {
        float scale;
        const char* name;
    };
    /// The sizes the settings offer, smallest first; the normal one is 1.
    static constexpr std::array<Size, 4> kSizes{{{0.85f, "Small"}, {1, "Normal"}, {1.15f, "Large"}, {1.3f, "Largest"}}};

    /// Loads the game's string table and applies the stored language and text size; at the first start
    /// the language of the system's preferred locales, which is then stored.
    static void Apply(platform::Engine& engine);
    /// Shows and stores `code` (a language of the table; anything else is English).
    static void SetLanguage(platform::Engine& engine, const std::string& code);
    /// Shows and stores a text size (brought into the range of kSizes).
    static void SetTextSize(platform::Engine& engine, float scale);
    /// The stored text size in the range of kSizes; 1 when none is stored.
    static float StoredTextSize(const platform::Prefs& prefs);
};

}  // namespace game::data
