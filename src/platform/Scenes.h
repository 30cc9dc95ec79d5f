#pragma once
// The build list of scenes and loading: blocking (at the end of the current frame) or in the
// background with progress, polled each frame.
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform {

class Engine;

struct AsyncOperation {
    float progress = 0;  ///< 0..1
    bool isDone = false;
    bool failed = false;
};

class SceneLoader {
public:
    using Builder = std::function<void(Engine&)>;
    explicit SceneLoader(Engine& engine) : engine_(engine) {}

    /// Appends a scene to the build list; its index is its position.
    void Add(const std::string& name, Builder builder);
    int IndexOf(const std::string& name) const;
    int count() const { return static_cast<int>(scenes_.size()); }
    const std::string& NameAt(int index) const { return scenes_.at(static_cast<size_t>(index)).name; }

    /// Replaces the current scene at the end of this frame. An unknown scene is logged and ignored.
    bool LoadScene(const std::string& name);
    bool LoadScene(int index);
    /// Loads over several frames; the returned operation reports progress and completion.
    std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
    std::shared_ptr<AsyncOperation> LoadSceneAsync(int index);
    /// Builds a scene right now (start-up, tests).
    bool LoadImmediately(const std::string& name);

    const std::string& activeName() const { return activeName_; }
    int activeIndex() const { return activeIndex_; }
    bool loading() const { return pending_ >= 0; }

    /// Called by the engine once per frame, after LateUpdate.
    void Advance();
    /// Frames a background load takes before the scene is switched (simulated read time).
    int backgroundFrames = 8;

private:
    void Build(int index);
    std::shared_ptr<AsyncOperation> Fail(const std::string& what);

    Engine& engine_;
    struct Entry {
        std::string name;
        Builder builder;
    };
    std::vector<Entry> scenes_;
    std::string activeName_;
    int activeIndex_ = -1;
    int pending_ = -1;
    int framesLeft_ = 0;
    int framesTotal_ = 0;
    std::shared_ptr<AsyncOperation> operation_;
};

}  // namespace platform
