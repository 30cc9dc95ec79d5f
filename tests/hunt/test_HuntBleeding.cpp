// The hunt's end and the animals still bleeding from their wounds when the clock runs out.
#include "HuntFixture.h"

#include "data/HitZones.h"
#include "wildlife/DamageManager.h"
#include "wildlife/HuntBook.h"
#include "wildlife/RagdollForce.h"
#include "wildlife/Wound.h"

using namespace game::data;
using namespace game::wildlife;
using namespace platform;

namespace {

// Adds to the hunt a deer that is wounded but not killed, so that a test can let the clock run out
// while it still bleeds.
struct BleedingHunt : HuntTest {
    /// A deer struck once for `damage` of its 100 health: it bleeds for the time that wound sets.
    Ref<GameObject> WoundedDeer(int damage) {
        DamageManager* dm = nullptr;
        {
            // The deer is put together whole, with its tag and dead body, before the scope closes
            // and the first frame steps it. The wound comes only after that frame.
            Engine::BuildScope scope(engine);
            GameObject& deer = engine.CreateObject("WoundedDeer");
            deer.tag = "Deer";
            dm = deer.AddComponent<DamageManager>();
            dm->deadbody = {{"Carcass", [](GameObject& r) { r.AddComponent<RagdollForce>(); }}};
        }
        Step();
        dm->ApplyDamage(damage, {0, 0, 0}, 120, kBodyHit, {0, 0, -1});
        // A Ref turns false once its object is destroyed, so a test can ask whether the deer has
        // died without touching a dead object.
        return &dm->gameObject();
    }
};

}  // namespace

TEST_F(BleedingHunt, out_of_time_the_hunt_waits_for_a_bleeding_deer_whose_death_still_completes_the_level) {
    BuildWithDocument("rifle", 1, LevelDocument({{1, 0, 0, 0, 0, 3}}), false);
    StepSeconds(1);
    Ref<GameObject> deer = WoundedDeer(20);  // bleeds about 17 s, well past the clock
    StepSeconds(3);
    EXPECT_EQ(clock->text, "0:00");
    EXPECT_TRUE(deer) << "still on its feet";
    // Being over and closing are two states. When the clock runs out isOver is set at once, while
    // closing waits until no wound is left open.
    EXPECT_FALSE(c->closing()) << "the hunt waits for the wound";
    EXPECT_TRUE(HuntBook::isOver) << "with the gun down: no new shots after the clock";
    // A wound of 20 out of 100 health is a share of 0.2. Three seconds of the bleeding have
    // already passed, and 0.2 s is added so that the death surely falls inside the step.
    StepSeconds(Wound::BleedSeconds(0.2f) - 3 + 0.2);
    EXPECT_FALSE(deer);
    EXPECT_TRUE(c->closing());
    EXPECT_EQ(engine.prefs().GetString(keys::kGameStatus), values::kGameUp) << "the death within the wait counts";
}

// The level asks for two animals, so this single death is counted and still leaves it one short.
// The hunt waits all the same.
TEST_F(BleedingHunt, out_of_time_a_bleeding_deer_that_does_not_complete_the_level_only_delays_the_loss) {
    BuildWithDocument("rifle", 1, LevelDocument({{2, 0, 0, 0, 0, 3}}), false);
    StepSeconds(1);
    Ref<GameObject> deer = WoundedDeer(90);  // bleeds about 5.6 s
    StepSeconds(3);
    EXPECT_FALSE(c->closing());
    StepSeconds(Wound::BleedSeconds(0.9f) - 3 + 0.2);
    EXPECT_FALSE(deer);
    EXPECT_EQ(c->hud.targetKilled, 1) << "the kill counted";
    EXPECT_TRUE(c->closing());
    EXPECT_EQ(engine.prefs().GetString(keys::kGameStatus), values::kGameOver);
}

TEST_F(BleedingHunt, with_no_animal_bleeding_the_clock_ends_the_hunt_at_once) {
    BuildWithDocument("rifle", 1, LevelDocument({{1, 0, 0, 0, 0, 3}}), false);
    // A record of 3 s is already over by 2.2 s. The hunt ends about a second before the full
    // number, just as the 2 s record in AdvertClockTest is over after about one.
    StepSeconds(2.2);
    EXPECT_TRUE(c->closing());
    EXPECT_EQ(engine.prefs().GetString(keys::kGameStatus), values::kGameOver);
}
