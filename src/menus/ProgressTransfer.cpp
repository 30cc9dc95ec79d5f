/*
 * Moves the preference store to and from a file through ProgressFile and reports each outcome with
 * Say, in the log and on the status line. Export saves to the data folder first and then offers
 * that file as a download. Import takes its path from a pick or from the data folder, and both
 * ways meet in ImportFrom, which reloads the scene on success.
 */
#include "menus/ProgressTransfer.h"

#include "data/ProgressFile.h"

#include "platform/App.h"
#include "platform/Engine.h"
#include "platform/Files.h"
#include "platform/Log.h"
#include "platform/Scenes.h"
#include "platform/ui/Graphic.h"

namespace game::menus {

using namespace game::data;

using namespace platform;

std::string ProgressTransfer::FileName() const { return fileName.empty() ? ProgressFile::kDefaultName : fileName; }

std::string ProgressTransfer::FilePath() const { return engine().files().PathOf(FileName()); }

void ProgressTransfer::Say(const std::string& text) {
    engine().log().Info("progress: " + text);
    if (auto* t = status.get()) t->text = text;
}

void ProgressTransfer::Export() {
    ProgressFile::Result r = ProgressFile::Save(engine().files(), engine().prefs(), FilePath());
    if (!r.ok) Say("Not saved: " + r.error);
    else if (engine().app().OfferDownload(FilePath(), FileName())) Say("Progress downloaded as " + FileName());
    else Say("Progress saved to " + FilePath());
}

void ProgressTransfer::Import() {
    // The pick may be answered after this component is gone, so the callback holds a Ref, which it
    // can test, instead of a bare this.
    Ref<ProgressTransfer> self(this);
    bool asked = engine().app().PickUpload(ProgressFile::kMaxBytes, [self](const std::string& path) {
        ProgressTransfer* transfer = self.get();
        if (!transfer) return;  // the menu went while the player chose
        if (path.empty()) transfer->Say("No file chosen: nothing imported");
        else transfer->ImportFrom(path, "the file chosen");
    });
    // When no pick could be started, the file in the data folder is read at once.
    if (asked) Say("Choose the progress file to import");
    else ImportFrom(FilePath(), FilePath());
}

// The loop below runs until `path` no longer occurs in the error, so `path` must not be empty or a
// part of a different `from`. Import turns away an empty path beforehand.
void ProgressTransfer::ImportFrom(const std::string& path, const std::string& from) {
    ProgressFile::Result r = ProgressFile::Load(engine().files(), path, engine().prefs());
    if (!r.ok) {
        engine().log().Warning("progress import refused: " + r.error);
        // The file as the player knows it, not the copy's path in memory.
        for (std::size_t at; path != from && (at = r.error.find(path)) != std::string::npos;)
            r.error.replace(at, path.size(), from);
        Say("Not imported: " + r.error);
        return;
    }
    Say("Progress imported from " + from);
    // Reached only after a successful load; a refused file leaves the menu as it stands.
    engine().scenes().LoadScene(engine().scenes().activeName());
}

}  // namespace game::menus
