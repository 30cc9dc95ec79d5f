#include "menus/ProgressTransfer.h"

#include "data/ProgressFile.h"

#include "platform/Engine.h"
#include "platform/Files.h"
#include "platform/Log.h"
#include "platform/Scenes.h"
#include "platform/ui/Graphic.h"

namespace game {

using namespace platform;

std::string ProgressTransfer::FilePath() const {
    return engine().files().PathOf(fileName.empty() ? ProgressFile::kDefaultName : fileName);
}

void ProgressTransfer::Say(const std::string& text) {
    engine().log().Info("progress: " + text);
    if (auto* t = status.get()) t->text = text;
}

void ProgressTransfer::Export() {
    ProgressFile::Result r = ProgressFile::Save(engine().files(), engine().prefs(), FilePath());
    Say(r.ok ? "Progress saved to " + FilePath() : "Not saved: " + r.error);
}

void ProgressTransfer::Import() {
    ProgressFile::Result r = ProgressFile::Load(engine().files(), FilePath(), engine().prefs());
    if (!r.ok) {
        engine().log().Warning("progress import refused: " + r.error);
        Say("Not imported: " + r.error);
        return;
    }
    Say("Progress imported from " + FilePath());
    engine().scenes().LoadScene(engine().scenes().activeName());
}

}  // namespace game
