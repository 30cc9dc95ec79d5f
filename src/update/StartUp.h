#pragma once
// The first screen after the splash: brings the downloadable content documents up to the server's
// versions, one file at a time, then loads the main menu. A failed or unusable download leaves the
// old copy and version in place and the walk goes on; the screen's button retries while it is up.
// A server that cannot be reached ends the walk at once; a walk past its short time budget loads the
// menu and leaves the rest to a BackgroundUpdate, whose copies the next start puts in place.
#include "data/ContentCheck.h"
#include "update/BackgroundUpdate.h"

#include "platform/Component.h"
#include "platform/Routine.h"

#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace platform {
struct AsyncOperation;
class GameObject;
class Image;
class Text;
}  // namespace platform

namespace game::update {

using namespace game::data;

class StartUp : public platform::Component {
public:
    /// Content file names, in walking order; each names its local copy and its "_version" key.
    std::vector<std::string> files;
    /// Download address of each file, same order as `files`.
    std::vector<std::string> url;
    std::vector<std::string> tips;
    platform::Text* tipText = nullptr;
    platform::Text* progress = nullptr;
    platform::Image* bar = nullptr;
    int counter = 0;
    std::string fileName, fileURL, filePath;
    /// What the button does: "refresh" (walk again) or "next" (load the main menu).
    std::string action;
    platform::GameObject* LoadingBarObj = nullptr;
    platform::Image* loadingBar = nullptr;
    std::shared_ptr<platform::AsyncOperation> op;
    /// A longer answer is not taken as a content document.
    std::size_t maxBytes = ContentCheck::kMaxBytes;
    /// How long a failure of a server that answered stays on the progress line before the next file
    /// (real time, within the budget). A server that cannot be reached ends the walk at once instead.
    float failureHoldSeconds = 0.5f;
    /// Real time the walk may hold the start, so the menu comes within 2 s of the splash whatever the
    /// network does. Then the main menu loads, and a request still running and the files not yet
    /// handled go on behind it (BackgroundUpdate), for the next start.
    float budgetSeconds = 1.25f;

    void Awake() override;
    void Start() override;
    void Update() override;

    void chkFile();
    void checkFileExists(const std::string& file);
    void BtnAction();
    std::string getPath(const std::string& name);

private:
    enum class Kind { Check, FirstDownload, Update };
    platform::Routine Fetch(Kind kind, std::string name, std::string address, int walk);
    void ShowLine(const std::string& message);
    void FillBar();
    void Failed(const std::string& name, const std::string& cause);
    /// Hands the request under way (if any) and the files not yet asked for to a BackgroundUpdate.
    void HandOver(BackgroundUpdate::File inFlight);
    /// Ends the walk early: says so once and loads the main menu.
    void GiveUp(const std::string& cause);
    double BudgetLeft() const;
    bool Install(const std::string& name, const std::string& text, int version);
    /// Names that are not plain file names are left out of the walk (they would point elsewhere).
    void DropUnsafeNames();

    int walk_ = 0;         // a retry starts a new walk; answers of an older one are dropped
    double deadline_ = 0;  // unscaled time at which the walk's budget is spent
};

/// The settings the updater reads, with their defaults.
std::map<std::string, std::string> UpdaterDefaultSettings();
/// The file list of the setting "content.update_files" (comma-separated) and their addresses under
/// "content.server_url".
std::vector<std::string> UpdateFileNames(const std::string& list);
std::string UpdateFileUrl(const std::string& server, const std::string& name);

}  // namespace game::update
