/*
 * Picks the row of the experience table that fits the player's stored level. Start tries the
 * downloaded copy through checkFileExists, which also parses it, and turns to the built-in text
 * when there is none to use; either way readingData fills the two fields.
 */
#include "data/PlayerLevels.h"

#include "data/ContentDocument.h"
#include "data/GameConstants.h"
#include "platform/Engine.h"
#include "platform/Files.h"
#include "platform/Prefs.h"

#include <cstring>

namespace game::data {

void PlayerLevels::Start() {
    if (!checkFileExists("PlayerLevels")) readingData(ContentDocument::BuiltIn(engine(), "PlayerLevels"));
}

void PlayerLevels::readingData(const std::string& text) {
    ContentDocument doc(text);
    for (auto entry = doc.list().first_child(); entry; entry = entry.next_sibling()) {
        // With 3 stored as the current level, only "xp_3" matches. The fields do not follow a
        // later change of the stored level; that takes another read.
        std::string wanted = "xp_" + std::to_string(engine().prefs().GetInt(keys::kCurrLvl));
        if (wanted != entry.name()) continue;
        for (auto field = entry.first_child(); field; field = field.next_sibling()) {
            if (std::strcmp(field.name(), "xp_need") == 0) xpNeeded = ParseIntField(field);
            else if (std::strcmp(field.name(), "player_level") == 0) levelNo = ParseIntField(field);
        }
    }
}

bool PlayerLevels::checkFileExists(const std::string& file) {
    auto text = ContentDocument::Downloaded(engine(), file);
    if (!text) return false;
    readingData(*text);
    return true;
}

std::string PlayerLevels::getPath(const std::string& name) const { return engine().files().PathOf(name); }

std::string PlayerLevels::GetiPhoneDocumentsPath() const {
    return ContentDocument::DocumentsPath(engine().files().dataPath());
}

}  // namespace game::data
