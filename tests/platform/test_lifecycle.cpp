/*
 * Runs small component hierarchies through a real engine and checks which callbacks arrive, in
 * what order and for which objects. Recorder writes its calls into a journal that the test owns,
 * while Counter counts updates and messages; tests clear the journal or note a count just before
 * the step they care about. Changes such as activating, moving or destroying act at once, whereas
 * Start and the update calls need a Step. The later tests cover searches, messages, templates and
 * objects that survive a change of scene.
 */
#include "EngineFixture.h"

#include "platform/Scenes.h"

#include <functional>
#include <string>
#include <vector>

using namespace platform;
using testing_support::EngineTest;

namespace {

// Records every lifecycle call it receives into a shared journal.
class Recorder : public Component {
public:
    // The journal is borrowed, not owned, and must outlive the component, which still writes to it
    // while being destroyed. The id tells several recorders in one journal apart.
    explicit Recorder(std::vector<std::string>* journal, std::string id = "r")
        : journal_(journal), id_(std::move(id)) {}
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override { Note("Update"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnGUI() override { Note("OnGUI"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    void OnApplicationQuit() override { Note("OnApplicationQuit"); }
    int value = 0;

private:
    void Note(const char* what) { journal_->push_back(id_ + ":" + what); }
    std::vector<std::string>* journal_;
    std::string id_;
};

class Counter : public Component {
public:
    int updates = 0;
    int received = 0;
    int lastArg = -1;
    void Awake() override {
        // The handler captures this component, and is registered in Awake, so messages can be
        // received from then on, before any frame has run. A message without a whole number as its
        // argument records -1.
        HandleMessage("Ping", [this](const Value& v) {
            ++received;
            lastArg = AsInt(v, -1);
        });
    }
    void Update() override { ++updates; }
};

class Facade : public Component {
public:
    void Awake() override {
        // Only the instance that is kept may be carried over to the next scene. Marking a later
        // copy as well would let duplicates pile up with every load.
        if (engine().KeepFirstInstance(*this)) engine().DontDestroyOnLoad(gameObject());
    }
};

}  // namespace

// The journal outlives the engine, whose shutdown still reports OnDisable/OnDestroy.
struct Journal {
    std::vector<std::string> journal;
};

// The order of the bases matters: they are destroyed in reverse, so the engine goes first while
// the journal it reports to still exists.
struct LifecycleTest : Journal, EngineTest {
    std::vector<std::string> Without(const char* noisy) {
        std::vector<std::string> out;
        for (auto& j : journal)
            if (j.find(noisy) == std::string::npos) out.push_back(j);
        return out;
    }
};

TEST_F(LifecycleTest, runs_awake_enable_then_start_before_the_first_update_in_order) {
    auto& o = engine.CreateObject("A");
    o.AddComponent<Recorder>(&journal);
    EXPECT_EQ(journal, (std::vector<std::string>{"r:Awake", "r:OnEnable"}));
    journal.clear();
    // A frame of 0.02 seconds brings exactly one FixedUpdate here, which comes after Start and
    // before Update. Awake and OnEnable were already sent by AddComponent itself.
    Step(1, 0.02);
    EXPECT_EQ(journal, (std::vector<std::string>{"r:Start", "r:FixedUpdate", "r:Update", "r:LateUpdate", "r:OnGUI"}));
}

TEST_F(LifecycleTest, defers_awake_inside_a_build_so_fields_are_set_first) {
    int seen = -1;
    struct Reads : Component {
        int* out;
        int field = 0;
        explicit Reads(int* o) : out(o) {}
        void Awake() override { *out = field; }
    };
    {
        // While the scope is open, AddComponent returns before Awake has run, which leaves room to
        // set fields. The held Awake runs when the scope closes, so it sees 42 and not 0.
        Engine::BuildScope scope(engine);
        auto* r = engine.CreateObject("B").AddComponent<Reads>(&seen);
        r->field = 42;
        EXPECT_EQ(seen, -1);
    }
    EXPECT_EQ(seen, 42);
}

TEST_F(LifecycleTest, calls_components_in_creation_order) {
    engine.CreateObject("1").AddComponent<Recorder>(&journal, "first");
    engine.CreateObject("2").AddComponent<Recorder>(&journal, "second");
    journal.clear();
    Step(1, 1.0 / 60.0);
    auto updates = Without("GUI");
    ASSERT_GE(updates.size(), 4u);
    // Start finishes for both objects before either gets an update, so the second recorder's Start
    // comes ahead of the first one's Update.
    EXPECT_EQ(updates[0], "first:Start");
    EXPECT_EQ(updates[1], "second:Start");
}

TEST_F(LifecycleTest, deactivation_disables_children_and_reactivation_enables_them) {
    auto& parent = engine.CreateObject("P");
    auto& child = parent.AddChild("C");
    child.AddComponent<Recorder>(&journal);
    Step();
    journal.clear();
    parent.SetActive(false);
    // OnDisable arrives inside SetActive, without a frame in between, and reaches a component on a
    // child although the child's own setting was not touched.
    EXPECT_EQ(journal, (std::vector<std::string>{"r:OnDisable"}));
    Step();
    EXPECT_EQ(journal.size(), 1u) << "no updates while inactive";
    parent.SetActive(true);
    EXPECT_EQ(journal.back(), "r:OnEnable");
}

TEST_F(LifecycleTest, a_component_under_a_deactivated_ancestor_waits_and_resumes_where_it_is_moved) {
    auto& top = engine.CreateObject("Top");
    auto& middle = top.AddChild("Middle");
    auto& leaf = middle.AddChild("Leaf");
    auto* counter = leaf.AddComponent<Counter>();
    auto& shelf = engine.CreateObject("Shelf");
    shelf.SetActive(false);
    Step();
    ASSERT_EQ(counter->updates, 1);
    // Each row changes the hierarchy, then says whether the leaf is live and updates.
    struct Row {
        const char* what;
        std::function<void()> change;
        bool live;
    };
    const Row rows[] = {
        {"top off", [&] { top.SetActive(false); }, false},
        {"middle off under top off", [&] { middle.SetActive(false); }, false},
        {"top on, middle still off", [&] { top.SetActive(true); }, false},
        {"middle on", [&] { middle.SetActive(true); }, true},
        {"moved under the inactive shelf", [&] { leaf.transform().SetParent(&shelf.transform()); }, false},
        {"moved back under middle", [&] { leaf.transform().SetParent(&middle.transform()); }, true},
        {"shelf on with the leaf on it",
         [&] {
             // Moving onto the shelf while it is off stops the leaf for a moment; activating the
             // shelf then has to revive a child that was not there when the shelf was switched
             // off.
             leaf.transform().SetParent(&shelf.transform());
             shelf.SetActive(true);
         },
         true},
        {"made a root", [&] { leaf.transform().SetParent(nullptr); }, true},
    };
    for (const auto& row : rows) {
        row.change();
        // Counting from here makes each row independent of the updates gathered so far: a live
        // leaf gains 2 and a waiting one 0.
        int before = counter->updates;
        Step(2);
        EXPECT_EQ(leaf.activeInHierarchy(), row.live) << row.what;
        EXPECT_EQ(counter->updates - before, row.live ? 2 : 0) << row.what;
    }
}

TEST_F(LifecycleTest, a_component_first_made_live_by_a_move_or_an_enable_gets_its_start) {
    auto& shelf = engine.CreateObject("Shelf");
    shelf.SetActive(false);
    auto& moved = engine.CreateObject("Moved");
    moved.AddComponent<Recorder>(&journal, "moved");
    // AddComponent has already sent Awake and OnEnable, but the object leaves the live hierarchy
    // before a frame could send Start. That pending Start must survive the three frames below.
    moved.transform().SetParent(&shelf.transform());  // awake, but not live
    auto* later = engine.CreateObject("Later").AddComponent<Recorder>(&journal, "later");
    later->SetEnabled(false);
    Step(3);
    journal.clear();
    moved.transform().SetParent(nullptr);
    Step();
    ASSERT_FALSE(journal.empty());
    // Start leads the journal: the move out of the inactive parent records no OnEnable of its own,
    // unlike SetEnabled further down, which records OnEnable before Start. Had Start been sent too
    // early, an update would stand first here.
    EXPECT_EQ(journal.front(), "moved:Start");
    journal.clear();
    later->SetEnabled(true);
    Step();
    ASSERT_GE(journal.size(), 2u);
    EXPECT_EQ(journal[0], "later:OnEnable");
    EXPECT_EQ(journal[1], "later:Start");
}

TEST_F(LifecycleTest, components_without_a_step_are_left_out_and_the_others_keep_getting_it) {
    struct Base : Component {
        int late = 0;
        void LateUpdate() override { ++late; }
    };
    // Derived gets LateUpdate only by inheritance and adds Update itself, so the engine must
    // notice overrides at any level of the class and keep calling both.
    struct Derived : Base {
        int updates = 0;
        void Update() override { ++updates; }
    };
    struct Plain : Component {};
    auto& o = engine.CreateObject("O");
    o.AddComponent<Plain>();
    auto* base = o.AddComponent<Base>();
    auto* derived = o.AddComponent<Derived>();
    auto* counter = engine.CreateObject("C").AddComponent<Counter>();
    Step(5);
    EXPECT_EQ(base->late, 5);
    EXPECT_EQ(derived->late, 5);
    EXPECT_EQ(derived->updates, 5);
    EXPECT_EQ(counter->updates, 5);
    // An object whose components all turned out to have no Update gets one that has.
    auto& quiet = engine.CreateObject("Quiet");
    quiet.AddComponent<Plain>();
    // These two frames give the engine the chance to find that the object has nothing to update,
    // before a component that does need updates is added.
    Step(2);
    auto* late = quiet.AddComponent<Counter>();
    Step(3);
    EXPECT_EQ(late->updates, 3);
}

TEST_F(LifecycleTest, awake_of_an_inactive_object_waits_until_it_is_activated) {
    auto& o = engine.CreateObject("Later");
    o.SetActive(false);
    o.AddComponent<Recorder>(&journal);
    // With the object inactive, AddComponent holds back even Awake; SetActive then sends Awake and
    // OnEnable in the usual order.
    EXPECT_TRUE(journal.empty());
    o.SetActive(true);
    EXPECT_EQ(journal, (std::vector<std::string>{"r:Awake", "r:OnEnable"}));
}

TEST_F(LifecycleTest, destroy_sends_disable_and_destroy_and_nulls_references) {
    auto& o = engine.CreateObject("Doomed");
    auto* r = o.AddComponent<Recorder>(&journal);
    Ref<Recorder> ref(r);
    Step();
    journal.clear();
    engine.Destroy(&o);
    // Both calls are made inside Destroy, and the reference reads as empty at once, although the
    // object is removed from the engine later. Code holding a Ref therefore need not wait for a
    // frame.
    EXPECT_EQ(journal, (std::vector<std::string>{"r:OnDisable", "r:OnDestroy"}));
    EXPECT_FALSE(ref);
    Step();
    EXPECT_EQ(engine.FindIncludingInactive("Doomed"), nullptr);
}

TEST_F(LifecycleTest, destroying_a_parent_disables_and_destroys_its_children_too) {
    auto& parent = engine.CreateObject("Ground");
    // The recorder sits two levels down, so the callbacks must pass through Rock, which has no
    // component of its own.
    parent.AddChild("Rock").AddChild("Pebble").AddComponent<Recorder>(&journal, "pebble");
    Step();
    journal.clear();
    engine.Destroy(&parent);
    EXPECT_EQ(journal, (std::vector<std::string>{"pebble:OnDisable", "pebble:OnDestroy"}));
}

TEST_F(LifecycleTest, destroy_after_a_delay_waits_scaled_time) {
    auto& o = engine.CreateObject("Timed");
    Ref<GameObject> ref(&o);
    engine.Destroy(&o, 0.5);
    // After 0.4 of the 0.5 seconds the object must still be there; the next 0.2 bring the total to
    // 0.6 and take it past the deadline.
    StepSeconds(0.4);
    EXPECT_TRUE(ref);
    StepSeconds(0.2);
    EXPECT_FALSE(ref);
}

TEST_F(LifecycleTest, application_quit_reaches_live_components_once) {
    engine.CreateObject("Q").AddComponent<Recorder>(&journal);
    Step();
    journal.clear();
    engine.Quit();
    // The second request must add nothing, so that a component does its closing work once.
    engine.Quit();
    EXPECT_EQ(journal, (std::vector<std::string>{"r:OnApplicationQuit"}));
}

TEST_F(LifecycleTest, an_exception_in_update_is_logged_and_other_components_go_on) {
    struct Thrower : Component {
        void Update() override { throw std::runtime_error("bad number"); }
    };
    // The throwing object is created first, so in each frame its exception comes before the
    // counter's turn; three updates show that the rest of the frame still runs.
    engine.CreateObject("T").AddComponent<Thrower>();
    auto* c = engine.CreateObject("C").AddComponent<Counter>();
    Step(3);
    EXPECT_EQ(c->updates, 3);
    EXPECT_TRUE(engine.log().Contains("bad number", LogLevel::Error));
    EXPECT_TRUE(engine.log().Contains("Thrower on 'T' failed: bad number", LogLevel::Error))
        << "names the class and object";
}

TEST_F(LifecycleTest, finds_by_type_tag_and_name_among_active_objects) {
    auto& a = engine.CreateObject("Deer1");
    a.tag = "Deer";
    a.AddComponent<Counter>();
    auto& b = engine.CreateObject("Deer2");
    b.tag = "Deer";
    auto& hidden = engine.CreateObject("Hidden");
    hidden.tag = "Deer";
    hidden.SetActive(false);
    EXPECT_EQ(engine.FindGameObjectsWithTag("Deer").size(), 2u);
    // Two active objects carry the tag, and the one created first is returned. The hidden one
    // counts only for the search that includes inactive objects.
    EXPECT_EQ(engine.FindWithTag("Deer"), &a);
    EXPECT_EQ(engine.Find("Deer2"), &b);
    EXPECT_EQ(engine.Find("Hidden"), nullptr);
    EXPECT_EQ(engine.FindIncludingInactive("Hidden"), &hidden);
    EXPECT_EQ(engine.FindObjectOfType<Counter>(), a.GetComponent<Counter>());
    EXPECT_EQ(engine.FindWithTag("deer"), nullptr) << "tags are case-sensitive";
}

TEST_F(LifecycleTest, the_kept_list_of_a_type_follows_every_change_of_the_scene) {
    auto& root = engine.CreateObject("Root");
    auto& child = root.AddChild("Child");
    child.AddComponent<Counter>();
    auto& other = engine.CreateObject("Other");
    auto& parked = engine.CreateObject("Parked");
    parked.SetActive(false);
    Counter* extra = nullptr;
    // The steps accumulate, and each changes the scene in a way that could leave a kept list out
    // of date. Deactivating the root, for instance, moves the first live Counter from the child to
    // the other object, and activating it moves it back.
    const std::vector<std::pair<const char*, std::function<void()>>> steps = {
        {"nothing changed", [] {}},
        {"a component added", [&] { extra = other.AddComponent<Counter>(); }},
        {"a parent deactivated", [&] { root.SetActive(false); }},
        {"the parent activated again", [&] { root.SetActive(true); }},
        {"moved under an inactive parent", [&] { child.transform().SetParent(&parked.transform(), false); }},
        {"moved back", [&] { child.transform().SetParent(&root.transform(), false); }},
        {"a component destroyed", [&] { engine.Destroy(extra); }},
        {"the destroyed one reaped", [&] { engine.Tick(0.02); }},
        {"an object destroyed", [&] { engine.Destroy(&root); }},
        {"the object reaped", [&] { engine.Tick(0.02); }},
    };
    for (const auto& [what, change] : steps) {
        change();
        // The first live one as a search finds it, also when asked again (then from the kept list).
        Counter* first = nullptr;
        // Works out the expected answer by walking the objects in order, independently of the
        // search under test. An object without a Counter leaves the result null, so the walk goes
        // on to the next.
        for (auto& o : engine.objects())
            if (!o->destroyed() && o->activeInHierarchy() && !first) first = o->GetComponent<Counter>();
        for (int ask = 1; ask <= 3; ++ask)
            EXPECT_EQ(engine.FindObjectOfType<Counter>(), first) << what << ", ask " << ask;
        // The kept list must match a fresh search in order as well as in content.
        EXPECT_EQ(engine.ObjectsOfType<Counter>(), engine.FindObjectsOfType<Counter>()) << what;
    }
    EXPECT_TRUE(engine.ObjectsOfType<Counter>().empty());
}

TEST_F(LifecycleTest, the_first_of_a_type_asked_for_again_and_again_is_never_one_destroyed) {
    auto* first = engine.CreateObject("First").AddComponent<Counter>();
    auto* second = engine.CreateObject("Second").AddComponent<Counter>();
    // The expected pointers are fixed when the table is built and are only compared, never
    // followed, so a row may still name a component that has since been removed. Destroying an
    // object also hides its components at once, before any Tick.
    const std::vector<std::tuple<const char*, std::function<void()>, Counter*>> steps = {
        {"both alive", [] {}, first},
        {"the first destroyed, not yet reaped", [&] { engine.Destroy(first); }, second},
        {"reaped", [&] { engine.Tick(0.02); }, second},
        {"the second's object destroyed", [&] { engine.Destroy(&second->gameObject()); }, nullptr},
    };
    for (const auto& [what, change, expected] : steps) {
        change();
        for (int ask = 1; ask <= 3; ++ask)
            EXPECT_EQ(engine.FindObjectOfType<Counter>(), expected) << what << ", ask " << ask;
    }
}

TEST_F(LifecycleTest, broadcast_reaches_the_object_and_its_children_with_the_argument) {
    auto& root = engine.CreateObject("GameC");
    auto* a = root.AddComponent<Counter>();
    auto* b = root.AddChild("Row").AddComponent<Counter>();
    auto* c = root.AddChild("Row2").AddChild("Deep").AddComponent<Counter>();
    auto* outside = engine.CreateObject("Other").AddComponent<Counter>();
    // The last argument demands a receiver. Three counters below the root answer, including one
    // nested under an object that has none, while the separate object stays untouched.
    EXPECT_TRUE(root.BroadcastMessage("Ping", 5, true));
    EXPECT_EQ(a->received + b->received + c->received, 3);
    EXPECT_EQ(c->lastArg, 5);
    EXPECT_EQ(outside->received, 0);
    EXPECT_TRUE(root.SendMessage("Ping"));
    EXPECT_EQ(a->received, 2);
    EXPECT_EQ(b->received, 1) << "SendMessage stays on the object";
    // The message starts at the object itself, which brings its count to 2, passes the middle
    // object without a handler, and goes on to the root.
    EXPECT_TRUE(c->gameObject().SendMessageUpwards("Ping", 9));
    EXPECT_EQ(a->received, 3) << "upwards reaches the root";
    EXPECT_EQ(b->received, 1) << "but not a sibling branch";
    EXPECT_EQ(c->received, 2);
}

TEST_F(LifecycleTest, a_message_without_receiver_is_an_error_only_when_one_is_required) {
    auto& o = engine.CreateObject("Lonely");
    // Without the demand for a receiver, the return value alone tells that nobody answered, and
    // the log stays free of errors. Demanding one keeps the false result but also logs an error
    // with the message's name.
    EXPECT_FALSE(o.BroadcastMessage("UpdateRecords"));
    EXPECT_EQ(engine.log().ErrorCount(), 0);
    EXPECT_FALSE(o.BroadcastMessage("UpdateRecords", {}, true));
    EXPECT_TRUE(engine.log().Contains("UpdateRecords", LogLevel::Error));
}

TEST_F(LifecycleTest, instantiate_under_a_parent_keeps_the_template_layout) {
    Template t{"popup", [](GameObject& root) {
                   root.transform().localPosition = {1, 2, 3};
                   root.AddChild("title").transform().localPosition = {0, 1, 0};
               }};
    auto& parent = engine.CreateObject("Canvas");
    parent.transform().localPosition = {10, 0, 0};
    auto& made = engine.Instantiate(t, &parent.transform());
    // The template's position is kept as the local one, and the parent's is added on top: 10 + 1
    // gives 11 for x in the world.
    EXPECT_EQ(made.transform().localPosition, Vec3(1, 2, 3));
    EXPECT_EQ(made.transform().position(), Vec3(11, 2, 3));
    ASSERT_NE(made.transform().Find("title"), nullptr);
    // The position given here replaces the root's own from the template, so z is 5 and not 3. The
    // title keeps its offset of 1 upwards, which a turn about the vertical axis does not change.
    auto& placed = engine.Instantiate(t, Vec3(0, 0, 5), Euler(0, 90, 0));
    EXPECT_EQ(placed.name, "popup");
    EXPECT_NEAR(placed.transform().position().z, 5, 1e-5);
    EXPECT_NEAR(placed.transform().Find("title")->position().y, 1, 1e-5);
}

TEST_F(LifecycleTest, surviving_objects_keep_the_first_instance_and_drop_later_copies) {
    engine.scenes().Add("One", [](Engine& e) {
        e.CreateObject("Ads").AddComponent<Facade>();
        e.CreateObject("Tree");
    });
    engine.scenes().Add("Two", [](Engine& e) { e.CreateObject("Ads").AddComponent<Facade>(); });
    engine.scenes().LoadImmediately("One");
    // This pointer stays usable after the change of scene only because the object was marked to
    // survive it.
    auto* first = engine.Find("Ads");
    engine.scenes().LoadScene("Two");
    // LoadScene is followed by frames, unlike LoadImmediately above. After them the unmarked Tree
    // has gone with its scene, and the second scene's own Ads has given way to the first.
    Step();
    Step();
    EXPECT_EQ(engine.Find("Tree"), nullptr);
    auto ads = engine.FindObjectsOfType<Facade>();
    ASSERT_EQ(ads.size(), 1u);
    EXPECT_EQ(&ads[0]->gameObject(), first);
    EXPECT_EQ(engine.FirstInstance<Facade>(), ads[0]);
}
