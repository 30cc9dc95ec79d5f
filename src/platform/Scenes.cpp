/*
 * Switches scenes in two stages. A load request only records a pending index and a frame count;
 * Advance counts the frames down and then runs Build, which unloads the old objects and calls the
 * scene's builder. LoadImmediately goes straight to Build. One load can be pending at a time, and
 * a newer valid request replaces it.
 */
#include "platform/Scenes.h"

#include "platform/Engine.h"

namespace platform {

void SceneLoader::Add(const std::string& name, Builder builder) { scenes_.push_back({name, std::move(builder)}); }

int SceneLoader::IndexOf(const std::string& name) const {
    for (size_t i = 0; i < scenes_.size(); ++i)
        if (scenes_[i].name == name) return static_cast<int>(i);
    return -1;
}

// The failed operation is separate from operation_, so a load already pending goes on.
std::shared_ptr<AsyncOperation> SceneLoader::Fail(const std::string& what) {
    engine_.log().Error("scene load failed: " + what + "; the current scene goes on");
    auto op = std::make_shared<AsyncOperation>();
    op->failed = true;
    return op;
}

bool SceneLoader::LoadScene(const std::string& name) {
    // The countdown is cleared only if the request was accepted; the next Advance then builds at
    // once.
    return !LoadSceneAsync(name)->failed && (framesLeft_ = 0, true);
}

bool SceneLoader::LoadScene(int index) { return !LoadSceneAsync(index)->failed && (framesLeft_ = 0, true); }

std::shared_ptr<AsyncOperation> SceneLoader::LoadSceneAsync(const std::string& name) {
    int index = IndexOf(name);
    if (index < 0) return Fail("no scene named '" + name + "' in the build list");
    return LoadSceneAsync(index);
}

std::shared_ptr<AsyncOperation> SceneLoader::LoadSceneAsync(int index) {
    if (index < 0 || index >= count()) return Fail("no scene at build index " + std::to_string(index));
    if (operation_ && !operation_->isDone) operation_->failed = true;  // superseded
    pending_ = index;
    framesTotal_ = framesLeft_ = std::max(0, backgroundFrames);
    operation_ = std::make_shared<AsyncOperation>();
    return operation_;
}

bool SceneLoader::LoadImmediately(const std::string& name) {
    int index = IndexOf(name);
    if (index < 0) {
        Fail("no scene named '" + name + "' in the build list");
        return false;
    }
    Build(index);
    return true;
}

void SceneLoader::Advance() {
    if (pending_ < 0) return;
    if (framesLeft_ > 0) {
        --framesLeft_;
        // With 8 frames this climbs from 0.1125 to 0.9, and the ninth call builds. A total of 0
        // never reaches the division.
        operation_->progress = 0.9f * float(framesTotal_ - framesLeft_) / float(framesTotal_);
        return;
    }
    int index = pending_;
    auto op = operation_;
    // Cleared before Build, with the operation held in op, so that a scene requested by the
    // builder itself stays pending.
    pending_ = -1;
    Build(index);
    op->progress = 1;
    op->isDone = true;
}

void SceneLoader::Build(int index) {
    engine_.UnloadSceneObjects();
    activeIndex_ = index;
    activeName_ = scenes_[static_cast<size_t>(index)].name;
    engine_.ResetLevelTime();
    engine_.log().Info("scene '" + activeName_ + "' loaded");
    Engine::BuildScope scope(engine_);
    // A builder that throws is only logged: the new scene stays the active one and Advance still
    // marks the load done.
    try {
        if (scenes_[static_cast<size_t>(index)].builder) scenes_[static_cast<size_t>(index)].builder(engine_);
    } catch (const std::exception& e) {
        engine_.log().Error("building scene '" + activeName_ + "' failed: " + e.what());
    }
}

}  // namespace platform
