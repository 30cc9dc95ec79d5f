/*
 * Owns the game's objects, routines, systems and services and drives them a frame at a time. Tick
 * moves the clocks, starts what has woken, then runs fixed steps, updates, routines and late
 * updates, and ends with delayed destroys, scene loading and reaping. Destroying notifies and
 * marks; the memory goes later, in Reap, so raw pointers taken during a walk hold until the
 * frame's end. While a BuildScope is open, Awake is queued, so a template's whole tree exists
 * before its first Awake runs.
 */
#include "platform/Engine.h"

#include "platform/App.h"
#include "platform/Audio.h"
#include "platform/DataLock.h"
#include "platform/Files.h"
#include "platform/Gui.h"
#include "platform/Input.h"
#include "platform/Prefs.h"
#include "platform/Random.h"
#include "platform/Resources.h"
#include "platform/Scenes.h"
#include "platform/Settings.h"

#include <cxxabi.h>
#include <algorithm>
#include <cstdlib>
#include <filesystem>

namespace platform {

namespace {

std::string MakeTempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "hunt-XXXXXX").string();
    std::vector<char> buf(pattern.begin(), pattern.end());
    // mkdtemp overwrites the X's in place, so it needs a writable buffer ending in a null.
    buf.push_back('\0');
    if (!mkdtemp(buf.data())) return (std::filesystem::temp_directory_path() / "hunt-data").string();
    return buf.data();
}

}  // namespace

std::string TypeName(const Component& c) {
    int status = 0;
    const char* mangled = typeid(c).name();
    char* plain = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string name = status == 0 && plain ? plain : mangled;
    // The demangler allocates with malloc, so its text is freed here once copied; free accepts the
    // null of a failed call, where the mangled name is returned instead.
    std::free(plain);
    return name;
}

Engine::Engine(EngineOptions options) : options_(std::move(options)) {
    log_.SetEcho(options_.echoLog);
    screen_.width = options_.screenWidth;
    screen_.height = options_.screenHeight;
    std::string dir = options_.dataDir;
    if (dir.empty()) {
        dir = MakeTempDir();
        // Tells the destructor to delete the folder; one named in the options is left in place.
        ownsDataDir_ = true;
    }
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    // The paths below are made by plain appending, so the slash must be there.
    if (dir.back() != '/') dir += '/';
    input_ = std::make_unique<Input>();
    settings_ = std::make_unique<Settings>();
    files_ = std::make_unique<Files>(dir, log_);
    // Taken before Prefs is built, because Prefs is told whether another process holds the folder.
    dataLock_ = std::make_unique<DataLock>(dir, log_);
    if (dataLock_->heldElsewhere())
        log_.Error("another copy of the game is using the data folder '" + dir + "'; nothing will be written to it");
    prefs_ = std::make_unique<Prefs>(dir + "prefs.sqlite", log_, dataLock_->heldElsewhere());
    resources_ = std::make_unique<Resources>();
    resources_->Add(options_.resources);
    random_ = std::make_unique<Random>(options_.seed);
    app_ = std::make_unique<App>(*this);
    gui_ = std::make_unique<Gui>();
    audio_ = std::make_unique<HeadlessAudioDevice>();
    scenes_ = std::make_unique<SceneLoader>(*this);
}

Engine::~Engine() {
    // A coroutine handle does not free its frame by itself, so each one left is destroyed by hand.
    for (auto& r : routines_)
        if (r->runner->root) r->runner->root.destroy();
    routines_.clear();  // frames first: they may refer to components
    // Roots are enough, since DestroyNow goes down to the children. Systems and prefs are still
    // there for the OnDestroy handlers this runs.
    for (auto& o : objects_)
        if (!o->destroyed() && !o->transform().parent()) DestroyNow(*o);
    objects_.clear();
    systems_.clear();
    // Closed before its folder may be removed.
    prefs_.reset();
    if (ownsDataDir_) {
        std::error_code ec;
        std::filesystem::remove_all(files_->dataPath(), ec);
    }
}

bool Engine::dataDirInUse() const { return dataLock_->heldElsewhere(); }

void Engine::SetAudioDevice(std::unique_ptr<AudioDevice> device) {
    // A null device is ignored, so the one in use stays.
    if (device) audio_ = std::move(device);
}

// ---------------------------------------------------------------- objects

GameObject& Engine::CreateObject(const std::string& name, Transform* parent) {
    // Objects are held by pointer, so the reference returned stays good when the list grows. Their
    // order here is the order the frame walks follow.
    objects_.push_back(std::make_unique<GameObject>(*this, name, nextObjectId_++));
    GameObject& o = *objects_.back();
    if (parent) o.transform().SetParent(parent, false);
    return o;
}

GameObject& Engine::Instantiate(const Template& tmpl, Vec3 position, Quat rotation) {
    BuildScope scope(*this);
    GameObject& root = CreateObject(tmpl.name);
    if (tmpl.build) tmpl.build(root);
    // Placed while the scope is still open, so Awake, which runs as the outermost scope closes,
    // already sees the final position and rotation.
    root.transform().localPosition = position;
    root.transform().localRotation = rotation;
    return root;
}

GameObject& Engine::Instantiate(const Template& tmpl, Transform* parent) {
    BuildScope scope(*this);
    // Parented before it is built: under an inactive parent the components are passed over when
    // the scope closes, and wake through OnActiveChanged once the tree is activated.
    GameObject& root = CreateObject(tmpl.name, parent);
    if (tmpl.build) tmpl.build(root);
    return root;
}

void Engine::Destroy(GameObject* object, double delay) {
    if (!object || object->destroyed()) return;
    if (delay > 0) {
        // Due in scaled time: a delay of 2 asked for at time 10 falls in the first frame whose
        // time reaches 12, and a paused game holds it back.
        delayed_.push_back({Ref<GameObject>(object), time_.time + delay});
        return;
    }
    DestroyNow(*object);
}

void Engine::Destroy(Component* c) {
    if (!c || c->destroyed_) return;
    if (c->enableNotified_) {
        // Cleared before the call, so a handler that disables or destroys the component again does
        // not get a second OnDisable.
        c->enableNotified_ = false;
        Guard(*c, "OnDisable", [&] { c->OnDisable(); });
    }
    // A component that never woke gets no OnDestroy either.
    if (c->awoken_) Guard(*c, "OnDestroy", [&] { c->OnDestroy(); });
    c->destroyed_ = true;
    c->life_->alive = false;
    needsReap_ = true;
    ++sceneVersion_;
}

void Engine::DestroyNow(GameObject& o) {
    if (o.destroyed_) return;
    // Children first, while they still see themselves as active, so each gets its OnDisable.
    auto kids = o.transform().children();
    // Walks a copy of the list, since handlers may reparent or destroy siblings; a child already
    // destroyed returns at once.
    for (auto* child : kids) DestroyNow(child->gameObject());
    // Read before the object is marked, because the refresh below may change the answer.
    bool wasActive = o.activeInHierarchy();
    // Marked ahead of the callbacks, so a handler that destroys this object again returns at the
    // top instead of recursing.
    o.destroyed_ = true;
    o.RefreshActiveInHierarchy();
    for (size_t i = 0; i < o.components_.size(); ++i) {
        Component& c = *o.components_[i];
        if (c.destroyed_) continue;
        if (wasActive && c.enableNotified_) {
            c.enableNotified_ = false;
            Guard(c, "OnDisable", [&] { c.OnDisable(); });
        }
        if (c.awoken_) Guard(c, "OnDestroy", [&] { c.OnDestroy(); });
        c.destroyed_ = true;
        c.life_->alive = false;
    }
    o.life_->alive = false;
    needsReap_ = true;
    ++sceneVersion_;
}

// The flag goes on the root, where UnloadSceneObjects looks for it; asking for a child therefore
// keeps its whole tree.
void Engine::DontDestroyOnLoad(GameObject& object) { object.transform().root().gameObject().persistent_ = true; }

bool Engine::KeepFirst(std::type_index type, Component& component) {
    auto& slot = singletons_[type];
    // A later component of the same type loses its whole object, not just itself, and its caller
    // learns so from the false. Asking again with the holder returns true, and a slot whose holder
    // is gone is taken over.
    if (slot && slot.get() != &component) {
        Destroy(&component.gameObject());
        return false;
    }
    slot = Ref<Component>(&component);
    return true;
}

GameObject* Engine::Find(const std::string& name) const {
    // Creation order decides between equal names: the oldest active object wins.
    for (auto& o : objects_)
        if (!o->destroyed() && o->name == name && o->activeInHierarchy()) return o.get();
    return nullptr;
}

GameObject* Engine::FindIncludingInactive(const std::string& name) const {
    for (auto& o : objects_)
        if (!o->destroyed() && o->name == name) return o.get();
    return nullptr;
}

GameObject* Engine::FindWithTag(const std::string& tag) const {
    for (auto& o : objects_)
        if (!o->destroyed() && o->tag == tag && o->activeInHierarchy()) return o.get();
    return nullptr;
}

std::vector<GameObject*> Engine::FindGameObjectsWithTag(const std::string& tag) const {
    std::vector<GameObject*> out;
    for (auto& o : objects_)
        if (!o->destroyed() && o->tag == tag && o->activeInHierarchy()) out.push_back(o.get());
    return out;
}

void Engine::AddSystem(std::type_index type, std::unique_ptr<System> system) {
    // The index keeps a raw pointer, taken before the move empties `system`; the list below is the
    // owner.
    systemIndex_[type] = system.get();
    systems_.push_back(std::move(system));
}

// ---------------------------------------------------------------- lifecycle

Engine::BuildScope::BuildScope(Engine& e) : engine_(e) { ++engine_.buildDepth_; }
Engine::BuildScope::~BuildScope() {
    // Only the outermost scope flushes. The depth is already zero by then, so a component added
    // directly in an Awake wakes on the spot, while an Instantiate there opens its own scope,
    // whose flush finishes the rest of the queue.
    if (--engine_.buildDepth_ == 0) engine_.FlushPendingAwake();
}

void Engine::FlushPendingAwake() {
    // Awake may create more components; they join the queue.
    for (size_t i = 0; i < pendingAwake_.size(); ++i) AwakeComponent(*pendingAwake_[i]);
    pendingAwake_.clear();
}

void Engine::OnComponentAdded(Component& c) {
    ++sceneVersion_;
    if (buildDepth_ > 0) pendingAwake_.push_back(&c);
    else AwakeComponent(c);
}

void Engine::AwakeComponent(Component& c) {
    // On an inactive object the component stays unwoken, and OnActiveChanged tries again when the
    // object is activated.
    if (c.destroyed_ || c.awoken_ || !c.owner_->activeInHierarchy()) return;
    c.awoken_ = true;
    maybeStartable_ = true;
    Guard(c, "Awake", [&] { c.Awake(); });
    // Asked afresh, since Awake may have disabled or destroyed the component, deactivated its
    // object, or already caused an OnEnable.
    if (c.enabled_ && !c.destroyed_ && !c.enableNotified_ && c.owner_->activeInHierarchy()) {
        c.enableNotified_ = true;
        Guard(c, "OnEnable", [&] { c.OnEnable(); });
    }
}

void Engine::OnActiveChanged(GameObject& root, bool nowActive) {
    // Visit the subtree whose hierarchy state flipped: objects inactive by themselves stay as they were.
    std::vector<GameObject*> stack{&root};
    std::vector<GameObject*> order;
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        if ((o != &root && !o->active_) || o->destroyed_) continue;
        order.push_back(o);
        auto& kids = o->transform().children();
        // Pushed in reverse so they pop in sibling order: with children A and B, A's whole subtree
        // comes before B. Nothing is notified until the list is complete, so handlers may change
        // the tree.
        for (auto it = kids.rbegin(); it != kids.rend(); ++it) stack.push_back(&(*it)->gameObject());
    }
    for (GameObject* o : order) {
        for (size_t i = 0; i < o->components_.size(); ++i) {
            Component& c = *o->components_[i];
            if (c.destroyed_) continue;
            if (nowActive) {
                if (!c.awoken_) {
                    // While something is being built, waking is left to the flush at the end of
                    // the scope.
                    if (buildDepth_ == 0) AwakeComponent(c);
                } else if (c.enabled_ && !c.enableNotified_) {
                    c.enableNotified_ = true;
                    Guard(c, "OnEnable", [&] { c.OnEnable(); });
                }
            } else {
                // Deactivation ends routines for good, as activation restarts none. Disabling just
                // the component, in OnComponentEnabledChanged, does not stop them.
                StopRoutines(c);
                if (c.enableNotified_) {
                    c.enableNotified_ = false;
                    Guard(c, "OnDisable", [&] { c.OnDisable(); });
                }
            }
        }
    }
}

void Engine::OnComponentEnabledChanged(Component& c) {
    // A component that woke disabled has had no Start yet, so StartPending must look again.
    maybeStartable_ = true;
    if (!c.awoken_ || c.destroyed_ || !c.owner_->activeInHierarchy()) return;
    if (c.enabled_ && !c.enableNotified_) {
        c.enableNotified_ = true;
        Guard(c, "OnEnable", [&] { c.OnEnable(); });
    } else if (!c.enabled_ && c.enableNotified_) {
        c.enableNotified_ = false;
        Guard(c, "OnDisable", [&] { c.OnDisable(); });
    }
}

// Calls `f` on each started, enabled component of the active objects. The count is fixed at the
// start, so objects created on the way wait for the next walk, and indices are used because the
// lists may grow under it. A step of 0 turns off the empty-step filter, as quit and pause need.
template <class F>
void Engine::ForEachLive(std::uint8_t step, F&& f) {
    size_t count = objects_.size();
    for (size_t i = 0; i < count && i < objects_.size(); ++i) {
        GameObject* o = objects_[i].get();
        if (o->destroyed_ || !o->activeInHierarchy() || (step && !(o->steps_ & step))) continue;
        for (size_t j = 0; j < o->components_.size(); ++j) {
            Component& c = *o->components_[j];
            // A component that overrides only Update ends with emptySteps_ at 14 (2 + 4 + 8) once
            // the other defaults have run, and is then skipped for those steps. An override must
            // not call the base version, which would set its bit and end the calls.
            if (c.destroyed_ || !c.enabled_ || !c.started_ || !c.awoken_ || (c.emptySteps_ & step)) continue;
            f(c);
            if (c.emptySteps_ & step) o->RefreshSteps();  // its step turned out empty
            // The call may have deactivated or destroyed the object, and its remaining components
            // must then be left alone.
            if (o->destroyed_ || !o->activeInHierarchy()) break;
        }
    }
}

void Engine::StartPending() {
    if (!maybeStartable_) return;
    maybeStartable_ = false;  // what wakes, is enabled or activated during the walk sets it again
    size_t count = objects_.size();
    for (size_t i = 0; i < count && i < objects_.size(); ++i) {
        GameObject* o = objects_[i].get();
        if (o->destroyed_ || !o->activeInHierarchy()) continue;
        for (size_t j = 0; j < o->components_.size(); ++j) {
            Component& c = *o->components_[j];
            if (c.destroyed_ || !c.enabled_ || c.started_ || !c.awoken_) continue;
            // Set before the call so Start is sent once; ForEachLive passes over a component until
            // this is set, which puts Start ahead of its first Update.
            c.started_ = true;
            Guard(c, "Start", [&] { c.Start(); });
        }
    }
}

void Engine::RunFixedSteps() {
    // What is left over carries to the next frame: with a step of 0.02, a frame of 0.05 runs two
    // steps and keeps 0.01.
    fixedAccumulator_ += time_.deltaTime;
    double frameDelta = time_.deltaTime;
    int steps = 0;
    // The 1e-9 lets a step run when rounding leaves the sum a hair short. A fixedDeltaTime of zero
    // runs nothing, where the loop would otherwise not shrink the sum.
    while (fixedAccumulator_ >= time_.fixedDeltaTime - 1e-9 && time_.fixedDeltaTime > 0) {
        if (++steps > 8) {  // falling behind: drop the rest rather than spiral
            fixedAccumulator_ = 0;
            break;
        }
        time_.inFixedStep = true;
        // Code reading deltaTime inside a fixed step sees the step's length; the frame's own value
        // is put back after the loop for Update.
        time_.deltaTime = time_.fixedDeltaTime;
        ForEachLive(Component::kFixedUpdateStep,
                    [&](Component& c) { Guard(c, "FixedUpdate", [&] { c.FixedUpdate(); }); });
        for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->FixedStep(time_.fixedDeltaTime);
        fixedAccumulator_ -= time_.fixedDeltaTime;
    }
    time_.inFixedStep = false;
    time_.deltaTime = frameDelta;
}

bool Engine::backgroundBusy() const {
    for (const auto& system : systems_)
        if (system->busy()) return true;
    return false;
}

void Engine::Tick(double realDelta) {
    realDelta = std::max(0.0, realDelta);
    time_.unscaledDeltaTime = realDelta;
    time_.unscaledTime += realDelta;
    time_.realtimeSinceStartup += realDelta;
    // The cap applies before the scale: a 2-second hitch with a maximum of 0.1 and a timeScale of
    // 0.5 gives 0.05, while the unscaled clocks move the full 2.
    time_.deltaTime = std::min(realDelta, time_.maximumDeltaTime) * std::max(0.0, time_.timeScale);
    time_.time += time_.deltaTime;
    time_.timeSinceLevelLoad += time_.deltaTime;
    // Counted before routines run, so one that waited for a frame during the last tick is ready in
    // this one.
    ++time_.frameCount;

    input_->BeginFrame();
    StartPending();
    RunFixedSteps();
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->EarlyUpdate();
    ForEachLive(Component::kUpdateStep, [&](Component& c) { Guard(c, "Update", [&] { c.Update(); }); });
    RunRoutines();
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->Update(time_.deltaTime);
    ForEachLive(Component::kLateUpdateStep, [&](Component& c) { Guard(c, "LateUpdate", [&] { c.LateUpdate(); }); });
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->LateUpdate();
    ProcessDelayedDestroys();
    scenes_->Advance();
    if (auto* headless = dynamic_cast<HeadlessAudioDevice*>(audio_.get())) headless->Advance(realDelta);
    // Comes last because the walks above hold plain pointers to what is freed here.
    Reap();
}

void Engine::RunGuiPass() {
    gui_->BeginPass();
    ForEachLive(Component::kGuiStep, [&](Component& c) { Guard(c, "OnGUI", [&] { c.OnGUI(); }); });
}

void Engine::Quit() {
    if (quitRequested_) return;
    // Set first, so a handler that calls Quit again returns at once.
    quitRequested_ = true;
    ForEachLive(0, [&](Component& c) { Guard(c, "OnApplicationQuit", [&] { c.OnApplicationQuit(); }); });
    // Saved after the handlers, so what they store on quitting is included.
    prefs_->Save();
}

void Engine::NotifyPause(bool paused) {
    ForEachLive(0, [&](Component& c) { Guard(c, "OnApplicationPause", [&] { c.OnApplicationPause(paused); }); });
    audio_->SetPaused(paused);
    // A suspended app may be ended by the system without a quit, so this may be the last chance to
    // save.
    if (paused) prefs_->Save();
}

void Engine::ProcessDelayedDestroys() {
    for (size_t i = 0; i < delayed_.size();) {
        if (!delayed_[i].object) {
            delayed_.erase(delayed_.begin() + static_cast<long>(i));
        } else if (time_.time >= delayed_[i].at) {
            GameObject* o = delayed_[i].object.get();
            // Taken off the list before the destroy, whose handlers may add entries and move the
            // rest. The index stays put, as the next entry has slid into its place.
            delayed_.erase(delayed_.begin() + static_cast<long>(i));
            DestroyNow(*o);
        } else {
            ++i;
        }
    }
}

void Engine::UnloadSceneObjects() {
    // Gathered first, since OnDestroy handlers may create objects and grow the list being read.
    // Persistent roots are left out, and their children with them.
    std::vector<GameObject*> roots;
    for (auto& o : objects_)
        if (!o->destroyed_ && !o->transform().parent() && !o->persistent_) roots.push_back(o.get());
    for (auto* r : roots) DestroyNow(*r);
    delayed_.clear();
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->OnSceneUnloaded();
}

void Engine::Reap() {
    // Routines go first: their frames and entries may point at components about to be freed.
    SweepRoutines();
    if (!needsReap_) return;
    needsReap_ = false;
    ++sceneVersion_;  // lists of what was destroyed must not outlive it
    for (auto& o : objects_) {
        if (o->destroyed_) {
            // Unhooks a destroyed child from its parent, living or not. Nothing is freed until
            // this loop is over, so the parent can still be reached.
            if (auto* p = o->transform().parent()) {
                auto& s = p->children_;
                s.erase(std::remove(s.begin(), s.end(), &o->transform()), s.end());
                o->transform().parent_ = nullptr;
                o->transform().MarkStale();
            }
            continue;
        }
        auto& comps = o->components_;
        // Needed only for surviving objects; the components of a destroyed one go with it.
        comps.erase(std::remove_if(comps.begin(), comps.end(), [](auto& c) { return c->destroyed_; }), comps.end());
    }
    objects_.erase(std::remove_if(objects_.begin(), objects_.end(), [](auto& o) { return o->destroyed_; }),
                   objects_.end());
}

// ---------------------------------------------------------------- routines

RoutineId Engine::StartRoutine(Component& owner, Routine routine) {
    if (!routine) return {};
    if (owner.destroyed_ || !owner.owner_->activeInHierarchy()) {
        log_.Warning("routine not started: '" + owner.gameObject().name + "' is inactive");
        return {};
    }
    auto entry = std::make_unique<RoutineEntry>();
    entry->owner = &owner;
    entry->life = owner.life_;
    entry->runner = std::make_unique<RoutineRunner>();
    // The entry takes over the frame from `routine`; SweepRoutines or the destructor destroys it
    // later.
    entry->runner->root = routine.release();
    entry->runner->root.promise().runner = entry->runner.get();
    entry->runner->leaf = entry->runner->root;
    entry->runner->id = nextRoutineId_++;
    RoutineId id{entry->runner->id};
    // Refers to the entry on the heap, so it stays good if the routine starts others and the list
    // grows.
    RoutineEntry& r = *entry;
    routines_.push_back(std::move(entry));
    // May run the routine to its end, in which case the id returned names one that is already
    // finished.
    ResumeRoutine(r);
    return id;
}

void Engine::ResumeRoutine(RoutineEntry& r) {
    RoutineRunner& run = *r.runner;
    run.scaledNow = time_.time;
    run.realNow = time_.realtimeSinceStartup;
    // The default wait, so a routine that suspends without asking for anything resumes in the next
    // frame.
    run.wait.kind = RoutineWait::Kind::Frame;
    run.wait.until = 0;
    if (run.wait.condition) run.wait.condition = nullptr;
    r.frame = time_.frameCount;
    // While set, SweepRoutines leaves the frame alone, as a coroutine may be destroyed only while
    // suspended.
    r.running = true;
    // Nested routines hand over by setting the leaf; keep resuming until one of them waits.
    do {
        run.resumeLeaf = false;
        run.leaf.resume();
    } while (run.resumeLeaf && !run.failed);
    r.running = false;
    if (run.failed) {
        // The routine may have destroyed its own owner, so the name is read only if the owner is
        // still alive.
        log_.Error("routine on '" + (r.ownerAlive() ? r.owner->gameObject().name : std::string("?")) +
                   "' failed: " + run.error);
        r.stopped = true;
    } else if (run.root.done()) {
        r.stopped = true;
    }
}

void Engine::RunRoutines() {
    // Routines started during this walk have already run to their first wait and are looked at
    // again next frame.
    size_t count = routines_.size();
    for (size_t i = 0; i < count && i < routines_.size(); ++i) {
        RoutineEntry& r = *routines_[i];
        if (r.stopped || r.running || !r.ownerAlive()) continue;
        const RoutineWait& w = r.runner->wait;
        bool ready = false;
        switch (w.kind) {
            // Started or resumed in frame 7, it is ready from frame 8.
            case RoutineWait::Kind::Frame: ready = time_.frameCount > r.frame; break;
            case RoutineWait::Kind::ScaledUntil: ready = time_.time >= w.until - 1e-9; break;
            case RoutineWait::Kind::RealUntil: ready = time_.realtimeSinceStartup >= w.until - 1e-9; break;
            // An empty condition counts as met. One that throws ends its own routine, and the
            // others go on.
            case RoutineWait::Kind::Condition: try { ready = !w.condition || w.condition();
                } catch (const std::exception& e) {
                    log_.Error(std::string("routine condition failed: ") + e.what());
                    r.stopped = true;
                }
                break;
        }
        if (ready && !r.stopped) ResumeRoutine(r);
    }
}

void Engine::StopRoutine(Component& owner, RoutineId id) {
    // Only marks it: a routine that stops itself runs on to its next wait, is not resumed after
    // that, and is removed by a later sweep.
    for (auto& r : routines_)
        if (r->owner == &owner && r->runner->id == id.value) r->stopped = true;
}

void Engine::StopRoutines(Component& owner) {
    for (auto& r : routines_)
        if (r->owner == &owner) r->stopped = true;
}

void Engine::SweepRoutines() {
    auto dead = [](const std::unique_ptr<RoutineEntry>& r) { return !r->running && (r->stopped || !r->ownerAlive()); };
    for (auto& r : routines_)
        if (dead(r) && r->runner->root) {
            r->runner->root.destroy();
            // Cleared so that no handle to the destroyed frame remains when the entry is erased
            // below.
            r->runner->root = {};
        }
    routines_.erase(std::remove_if(routines_.begin(), routines_.end(), dead), routines_.end());
}

}  // namespace platform
