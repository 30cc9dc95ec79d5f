#pragma once
// The settings panel's export and import of progress: the whole store written to a file in the data
// folder, and read back from it (checked as any file from outside, applied in one transaction). In a
// browser the export is also downloaded and the import is a file the player uploads. After an import
// the menu is built again from the store, so everything it shows is the imported progress.
#include "platform/Component.h"
#include "platform/Ref.h"

#include <string>

namespace platform {
class Text;
}

namespace game::menus {

class ProgressTransfer : public platform::Component {
public:
    /// One line telling the player what the last export or import did.
    platform::Ref<platform::Text> status;
    /// The file's name in the data folder.
    std::string fileName;

    void Export();
    /// From the player's pick where the system lets them choose a file (the browser), otherwise from
    /// the file in the data folder.
    void Import();
    std::string FilePath() const;

private:
    /// `from`: the file as the player knows it, for the line they read.
    void ImportFrom(const std::string& path, const std::string& from);
    std::string FileName() const;
    void Say(const std::string& text);
};

}  // namespace game::menus
