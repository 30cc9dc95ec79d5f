#pragma once
// The player's progress as a file to keep or carry to another device: every value of the preference
// store, one a line. An import is outside input: it is read whole and checked (size, format, types and
// ranges of the values the game knows) before anything changes, then it replaces the store in one
// transaction, so a bad file changes nothing and a good one leaves no old value behind.
//
//   hunt-progress<TAB>1
//   int<TAB>total_cash<TAB>3000
//   string<TAB>MK 11_status<TAB>purchased
//
// Keys and texts escape a tab, a line break and a backslash as \t, \n and \\.
#include <cstddef>
#include <string>

namespace platform {
class Files;
class Prefs;
}  // namespace platform

namespace game::data {

class ProgressFile {
public:
    static constexpr const char* kHeader = "hunt-progress\t1";
    /// Larger files are refused unread: a store of every level and task is a few kilobytes.
    static constexpr std::size_t kMaxBytes = 256 * 1024;
    static constexpr std::size_t kMaxEntries = 4096;
    static constexpr std::size_t kMaxKeyBytes = 128;
    static constexpr std::size_t kMaxTextBytes = 1024;
    /// The file name the settings panel writes and reads in the data folder.
    static constexpr const char* kDefaultName = "progress-export.txt";

    struct Result {
        bool ok = false;
        std::size_t values = 0;  ///< values written or imported
        std::string error;       ///< why nothing was imported ("line 3: ...")
    };

    /// The whole store as the file's text.
    static std::string Export(const platform::Prefs& prefs);
    /// Checks `text` and, when all of it is sound, replaces the store with it in one transaction.
    static Result Import(const std::string& text, platform::Prefs& prefs);
    /// Export written to the file at `path` (through a temporary file, renamed into place).
    static Result Save(const platform::Files& files, const platform::Prefs& prefs, const std::string& path);
    /// Import of the file at `path`, read only when it is a regular file within the size limit.
    static Result Load(const platform::Files& files, const std::string& path, platform::Prefs& prefs);
};

}  // namespace game::data
