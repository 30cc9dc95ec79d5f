#pragma once
// The engine: owns the objects of the running scene, the clocks, the services and the frame loop.
// There is one per program (and one per test); nothing in the engine layer is global.
#include "platform/Clock.h"
#include "platform/Log.h"
#include "platform/Math.h"
#include "platform/Object.h"
#include "platform/Resources.h"
#include "platform/System.h"
#include "platform/Template.h"
#include "platform/Time.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace platform {

class App;
class AudioDevice;
class Files;
class Gui;
class Input;
class Prefs;
class DataLock;
class Random;
class Resources;
class SceneLoader;
class Settings;
struct RoutineRunner;

/// Edges of the screen in pixels that a notch, rounded corners or the system's bars may cover.
struct Insets {
    float left = 0, bottom = 0, right = 0, top = 0;
};

struct Screen {
    int width = 1280;
    int height = 720;
    float dpi = 160;
    Insets safeInsets;  ///< canvases keep their content inside these (Canvas::coversInsets)
};

struct EngineOptions {
    std::string dataDir;  ///< per-user data directory; empty = a fresh temporary one
    unsigned seed = 1;
    int screenWidth = 1280;
    int screenHeight = 720;
    bool echoLog = true;
    /// Built-in resources the game hands to the engine (its documents); the fonts are the engine's own.
    std::span<const ResourceFile> resources;
};

class Engine {
public:
    explicit Engine(EngineOptions options = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    Time& time() { return time_; }
    /// The date and time of day; game code reads it here, never from the system clock.
    Clock& clock() { return clock_; }
    Log& log() { return log_; }
    Screen& screen() { return screen_; }
    Input& input() { return *input_; }
    Prefs& prefs() { return *prefs_; }
    /// Another copy of the game holds the data directory: the store was opened read-only, and the
    /// app should say so and play nothing.
    bool dataDirInUse() const;
    SceneLoader& scenes() { return *scenes_; }
    Random& random() { return *random_; }
    App& app() { return *app_; }
    Settings& settings() { return *settings_; }
    Files& files() { return *files_; }
    Resources& resources() { return *resources_; }
    Gui& gui() { return *gui_; }
    AudioDevice& audio() { return *audio_; }
    void SetAudioDevice(std::unique_ptr<AudioDevice> device);

    // --- objects
    GameObject& CreateObject(const std::string& name, Transform* parent = nullptr);
    GameObject& Instantiate(const Template& tmpl, Vec3 position, Quat rotation);
    /// Under `parent`, keeping the template's local layout.
    GameObject& Instantiate(const Template& tmpl, Transform* parent);
    /// Destroys the object and its children now (delay 0, at the end of this step) or after `delay`
    /// seconds of scaled time.
    void Destroy(GameObject* object, double delay = 0);
    void Destroy(Component* component);
    /// Keeps a root object across scene loads.
    void DontDestroyOnLoad(GameObject& object);
    /// For components of which only the first instance may live (facades that survive scene loads):
    /// returns true for the first; for a later copy destroys its object and returns false.
    template <class T>
    bool KeepFirstInstance(T& component) {
        return KeepFirst(std::type_index(typeid(T)), component);
    }
    template <class T>
    T* FirstInstance() const {
        auto it = singletons_.find(std::type_index(typeid(T)));
        return it == singletons_.end() ? nullptr : static_cast<T*>(it->second.get());
    }

    /// Active objects only, in creation order.
    GameObject* Find(const std::string& name) const;
    /// Also inactive objects (tests, builders).
    GameObject* FindIncludingInactive(const std::string& name) const;
    GameObject* FindWithTag(const std::string& tag) const;
    std::vector<GameObject*> FindGameObjectsWithTag(const std::string& tag) const;
    /// The first object's first T, in creation order. A type asked for twice with no change of the
    /// scene between is answered from then on from its kept list (ObjectsOfType), so a caller that
    /// asks every frame does not search the scene each time, and one that builds does not pay for a
    /// list at every step.
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        if (!includeInactive) {
            Found<T>& found = FoundOf<T>();
            if (found.version != sceneVersion_ && found.askedAt == sceneVersion_) Keep(found);
            if (found.version == sceneVersion_) {
                for (size_t i = 0; i < found.items.size(); ++i)
                    if (!found.owners[i]->destroyed_) return found.items[i];  // not yet reaped
                return nullptr;
            }
            found.askedAt = sceneVersion_;
        }
        for (auto& o : objects_) {
            if (o->destroyed() || (!includeInactive && !o->activeInHierarchy())) continue;
            if (auto c = o->GetComponent<T>()) return c;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        for (auto& o : objects_) {
            if (o->destroyed() || (!includeInactive && !o->activeInHierarchy())) continue;
            for (auto& c : o->components())
                if (auto p = dynamic_cast<T*>(c.get())) out.push_back(p);
        }
        return out;
    }
    /// What FindObjectsOfType<T>() would return, kept from one call to the next until an object or
    /// component is added, destroyed, activated or deactivated: for the passes that run every frame
    /// (the renderers, the event system), which must not search the scene each time. The list is
    /// rebuilt by the next call after such a change, so a caller that may change the scene while
    /// it walks the list walks a copy.
    template <class T>
    const std::vector<T*>& ObjectsOfType() {
        Found<T>& found = FoundOf<T>();
        if (found.version != sceneVersion_) Keep(found);
        return found.items;
    }
    /// Counts changes of what ObjectsOfType finds and of the hierarchy's order (used by GameObject);
    /// a cache of something derived from the scene holds the version it was made at.
    void NoteSceneChanged() { ++sceneVersion_; }
    std::uint64_t sceneVersion() const { return sceneVersion_; }
    const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }

    // --- services with the frame loop
    template <class T>
    T* GetSystem() const {
        auto it = systemIndex_.find(std::type_index(typeid(T)));
        return it == systemIndex_.end() ? nullptr : static_cast<T*>(it->second);
    }
    /// The system of type T, created (as T(Engine&)) on first use.
    template <class T>
    T& Service() {
        if (auto s = GetSystem<T>()) return *s;
        auto owned = std::make_unique<T>(*this);
        T& ref = *owned;
        AddSystem(std::type_index(typeid(T)), std::move(owned));
        return ref;
    }

    /// Whether any system has work under way in the background (a download).
    bool backgroundBusy() const;

    // --- frame loop
    /// Runs one frame of `realDelta` seconds.
    void Tick(double realDelta);
    /// The immediate-mode pass: OnGUI of every live component (the backend calls it after rendering).
    void RunGuiPass();
    void Quit();
    bool quitRequested() const { return quitRequested_; }
    /// The app went to the background (true) or came back.
    void NotifyPause(bool paused);

    // --- routines (used by Component)
    RoutineId StartRoutine(Component& owner, Routine routine);
    void StopRoutine(Component& owner, RoutineId id);
    void StopRoutines(Component& owner);

    /// While a scope lives, Awake/OnEnable of new components wait until the outermost scope ends,
    /// so builders can set fields first.
    class BuildScope {
    public:
        explicit BuildScope(Engine& e);
        ~BuildScope();
        BuildScope(const BuildScope&) = delete;
        BuildScope& operator=(const BuildScope&) = delete;

    private:
        Engine& engine_;
    };

    // --- used by GameObject/Component/SceneLoader
    void OnComponentAdded(Component& c);
    void OnActiveChanged(GameObject& o, bool nowActive);
    void OnComponentEnabledChanged(Component& c);
    /// Something may now be ready for its Start (an object became active in the hierarchy).
    void NoteMaybeStartable() { maybeStartable_ = true; }
    void UnloadSceneObjects();
    void ResetLevelTime() { time_.timeSinceLevelLoad = 0; }
    /// Runs `what` for a component callback, logging an exception as an error of that step.
    template <class F>
    void Guard(Component& c, const char* step, F&& what);

private:
    struct RoutineEntry;
    void AddSystem(std::type_index type, std::unique_ptr<System> system);
    bool KeepFirst(std::type_index type, Component& component);
    void FlushPendingAwake();
    void AwakeComponent(Component& c);
    void StartPending();
    void RunFixedSteps();
    void RunRoutines();
    void ResumeRoutine(RoutineEntry& r);
    void ProcessDelayedDestroys();
    void DestroyNow(GameObject& o);
    void Reap();
    /// Calls `f` for each live, started component, in creation order, leaving out those whose
    /// `step` is known to be empty.
    template <class F>
    void ForEachLive(std::uint8_t step, F&& f);

    EngineOptions options_;
    Log log_;
    Time time_;
    Clock clock_{time_};
    Screen screen_;
    std::unique_ptr<Input> input_;
    std::unique_ptr<Settings> settings_;
    std::unique_ptr<Files> files_;
    std::unique_ptr<DataLock> dataLock_;  // outlives the store
    std::unique_ptr<Prefs> prefs_;
    std::unique_ptr<Resources> resources_;
    std::unique_ptr<Random> random_;
    std::unique_ptr<App> app_;
    std::unique_ptr<Gui> gui_;
    std::unique_ptr<AudioDevice> audio_;
    std::unique_ptr<SceneLoader> scenes_;

    std::vector<std::unique_ptr<GameObject>> objects_;
    struct FoundBase {
        virtual ~FoundBase() = default;
        std::uint64_t version = ~std::uint64_t(0);
    };
    template <class T>
    struct Found : FoundBase {
        std::vector<T*> items;
        std::vector<const Component*> owners;       ///< each item as a component (T may be an interface)
        std::uint64_t askedAt = ~std::uint64_t(0);  ///< the scene's version at FindObjectOfType's last search
    };
    template <class T>
    Found<T>& FoundOf() const {
        auto& slot = found_[std::type_index(typeid(T))];
        if (!slot) slot = std::make_unique<Found<T>>();
        return static_cast<Found<T>&>(*slot);
    }
    template <class T>
    void Keep(Found<T>& found) const {
        found.items.clear();
        found.owners.clear();
        for (auto& o : objects_) {
            if (o->destroyed() || !o->activeInHierarchy()) continue;
            for (auto& c : o->components())
                if (auto p = dynamic_cast<T*>(c.get())) {
                    found.items.push_back(p);
                    found.owners.push_back(c.get());
                }
        }
        found.version = sceneVersion_;
    }
    /// ObjectsOfType's lists (kept by const finders too: they change no answer, only its cost).
    mutable std::unordered_map<std::type_index, std::unique_ptr<FoundBase>> found_;
    std::uint64_t sceneVersion_ = 0;
    std::vector<std::unique_ptr<System>> systems_;
    std::map<std::type_index, System*> systemIndex_;
    std::map<std::type_index, Ref<Component>> singletons_;
    std::vector<Component*> pendingAwake_;
    int buildDepth_ = 0;
    int nextObjectId_ = 1;
    int nextRoutineId_ = 1;
    double fixedAccumulator_ = 0;
    bool quitRequested_ = false;
    bool needsReap_ = false;
    bool maybeStartable_ = true;  ///< a component may be waiting for its Start

    struct RoutineEntry {
        Component* owner = nullptr;
        /// The owner's life, held so that it can be read without a weak lock at every frame.
        std::shared_ptr<Life> life;
        bool ownerAlive() const { return life && life->alive; }
        std::unique_ptr<RoutineRunner> runner;
        long frame = 0;  // frame of the last suspension
        bool stopped = false;
        bool running = false;
    };
    std::vector<std::unique_ptr<RoutineEntry>> routines_;
    void SweepRoutines();
    bool ownsDataDir_ = false;

    struct DelayedDestroy {
        Ref<GameObject> object;
        double at;
    };
    std::vector<DelayedDestroy> delayed_;
};

/// The readable class name of a component, for log lines.
std::string TypeName(const Component& c);

template <class F>
void Engine::Guard(Component& c, const char* step, F&& what) {
    try {
        what();
    } catch (const std::exception& e) {
        log_.Error(std::string(step) + " of " + TypeName(c) + " on '" + c.gameObject().name + "' failed: " + e.what());
    } catch (...) {
        log_.Error(std::string(step) + " of " + TypeName(c) + " on '" + c.gameObject().name + "' failed");
    }
}

}  // namespace platform
