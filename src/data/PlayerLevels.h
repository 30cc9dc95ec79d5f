#pragma once
// The player-level table ("CustomData/PlayerLevels"): the experience the current player level needs.
#include "platform/Component.h"

#include <string>

namespace game::data {

class PlayerLevels : public platform::Component {
public:
    /// Experience needed to complete the current level ("xp_need").
    int xpNeeded = 0;
    /// The level's number ("player_level").
    int levelNo = 0;

    /// Reads the content update's copy when it is usable, else the built-in document.
    void Start() override;
    /// Parses the table: the element named "xp_" + the stored "curr_lvl" sets both fields; a later
    /// match overwrites an earlier one; no match leaves them as they were. A malformed number ends
    /// the pass (throws).
    void readingData(const std::string& text);
    /// Reads the content update's copy of `file` when it exists and passes ContentCheck; returns
    /// whether it did.
    bool checkFileExists(const std::string& file);
    /// The per-user data directory followed by `name`.
    std::string getPath(const std::string& name) const;
    std::string GetiPhoneDocumentsPath() const;
};

}  // namespace game::data
