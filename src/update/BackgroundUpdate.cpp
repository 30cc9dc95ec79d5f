/*
 * Fetches the files left over from the start one after another and parks each usable, changed
 * document as a waiting copy. Run awaits each answer, Keep judges it, and the object is destroyed
 * after the last. The static half belongs to a later start: PutInPlace checks the waiting copy
 * again, renames it to the stored document's path and records its version.
 */
#include "update/BackgroundUpdate.h"

#include "data/ContentDocument.h"
#include "data/GameConstants.h"

#include "platform/Engine.h"
#include "platform/Files.h"
#include "platform/Log.h"
#include "platform/Object.h"
#include "platform/Prefs.h"
#include "platform/http/HttpSystem.h"

namespace game::update {

using namespace platform;

std::optional<std::string> BackgroundUpdate::WaitingPath(const Files& files, const std::string& name) {
    // The name is checked before it becomes part of a path; "RifleLevels" then waits in
    // RifleLevels.next.xml.
    if (!Files::IsSafeFileName(name)) return std::nullopt;
    return files.PathOf(name + ".next.xml");
}

bool BackgroundUpdate::PutInPlace(Engine& engine, const std::string& name) {
    Files& files = engine.files();
    auto waiting = WaitingPath(files, name);
    auto path = ContentDocument::DownloadedPath(files, name);
    if (!waiting || !path || !files.Exists(*waiting)) return false;
    std::optional<std::string> text = files.ReadAllText(*waiting);
    std::string why;
    std::optional<int> version = text ? ContentCheck::Version(*text, ContentCheck::kMaxBytes, why) : std::nullopt;
    // Runs only when a version was read without complaint. A non-empty `why` refuses the copy even
    // if a version came back.
    if (version && why.empty()) why = ContentCheck::Problem(name, *text);
    if (!version || !why.empty()) {
        engine.log().Warning("content update: the copy of '" + name + "' kept for this start is passed over: " +
                             (text ? why : std::string("it cannot be read")));
        files.Remove(*waiting);
        return false;
    }
    // The version is recorded only after the rename, so the number does not run ahead of the file
    // in place.
    if (!files.Rename(*waiting, *path)) return false;
    engine.prefs().SetInt(data::keys::VersionKey(name), *version);
    engine.log().Info("content update: '" + name + "' version " + std::to_string(*version) +
                      ", fetched after the last start, is in use");
    return true;
}

void BackgroundUpdate::Awake() { engine().DontDestroyOnLoad(gameObject()); }

void BackgroundUpdate::Start() { StartRoutine(Run()); }

Routine BackgroundUpdate::Run() {
    for (File& file : files) {
        // A request handed over under way is awaited as it is; the others are asked for only when
        // their turn comes.
        if (!file.request) file.request = engine().Service<HttpSystem>().GetText(file.url);
        // This pointer looks into the request, so the handle may be reset only after Keep has used
        // the answer. The loop also holds a reference into `files` across the wait, so the vector
        // must not be resized meanwhile.
        const HttpRequest* answer = file.request.get();
        co_await WaitUntil([answer] { return answer->done; });
        Keep(file, *answer);
        file.request.reset();
    }
    engine().Destroy(&gameObject());
}

void BackgroundUpdate::Keep(const File& file, const HttpRequest& answer) {
    // The HTTP service has logged a failure; the file waits for the next start's own update.
    if (!answer.succeeded()) return;
    std::string why;
    std::optional<int> version = ContentCheck::Version(answer.text, maxBytes, why);
    if (version && why.empty()) why = ContentCheck::Problem(file.name, answer.text, maxBytes);
    if (!version || !why.empty()) {
        engine().log().Warning("content update of '" + file.name + "' failed: unusable content from " + file.url +
                               ": " + why);
        return;
    }
    auto path = ContentDocument::DownloadedPath(engine().files(), file.name);
    bool stored = path && engine().files().Exists(*path);
    // Any difference counts, not only a higher number: with version 3 stored, a fetched 3 is
    // dropped and a 4 or a 2 is kept. Without a stored document the answer is kept whatever its
    // version.
    if (stored && *version == engine().prefs().GetInt(data::keys::VersionKey(file.name), 1)) return;  // nothing new
    auto waiting = WaitingPath(engine().files(), file.name);
    if (waiting && engine().files().WriteAllText(*waiting, answer.text))
        engine().log().Info("content update: '" + file.name + "' version " + std::to_string(*version) +
                            " arrived after the start; it is used from the next start");
}

}  // namespace game::update
