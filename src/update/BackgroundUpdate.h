#pragma once
// The part of the start-up content update that did not finish in the time the start allows: it goes
// on behind the menu, one file at a time, and keeps each newer, usable document beside the stored copy.
// The next start puts it in place before anything reads it, so content never changes under a running
// game. Its object survives scene loads and goes when the last file is handled.
#include "data/ContentCheck.h"

#include "platform/Component.h"
#include "platform/Routine.h"
#include "platform/http/HttpClient.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace platform {
class Engine;
class Files;
}  // namespace platform

namespace game::update {

using namespace game::data;

class BackgroundUpdate : public platform::Component {
public:
    struct File {
        std::string name, url;
        /// The request already under way when the start handed the file over; null: not asked yet.
        platform::HttpRequestHandle request;
    };
    std::vector<File> files;
    std::size_t maxBytes = ContentCheck::kMaxBytes;

    void Awake() override;
    void Start() override;

    /// Where a late copy of the document `name` waits for the next start; nothing for an unsafe name.
    static std::optional<std::string> WaitingPath(const platform::Files& files, const std::string& name);
    /// At a start: puts the waiting copy of `name` in place and stores its version. A copy that is no
    /// longer usable is deleted (logged). Returns whether one was put in place.
    static bool PutInPlace(platform::Engine& engine, const std::string& name);

private:
    platform::Routine Run();
    void Keep(const File& file, const platform::HttpRequest& answer);
};

}  // namespace game::update
