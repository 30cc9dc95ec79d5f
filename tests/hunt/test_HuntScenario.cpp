// Whole hunts: the game binary driven by a script, and the real hunt scene in process.
#include "EngineFixture.h"
#include "RunGame.h"

#include "bulletcam/AS_ActionCamera.h"
#include "content/Game.h"
#include "content/hunt/AimDriver.h"
#include "data/GameConstants.h"
#include "data/HitZones.h"
#include "hunt/GamePlayController.h"
#include "hunt/PauseMenu.h"
#include "services/AdsManager.h"
#include "services/LocalMediation.h"
#include "weapons/Gun.h"
#include "weapons/GunHanddle.h"
#include "wildlife/Blip.h"
#include "wildlife/DamageManager.h"

#include "platform/Input.h"
#include "platform/Prefs.h"
#include "platform/Random.h"
#include "platform/Render.h"
#include "platform/Scenes.h"
#include "platform/Settings.h"
#include "platform/ui/Graphic.h"

using namespace game::data;
using namespace game::services;
using namespace game::wildlife;
using namespace game::weapons;
using namespace game::bulletcam;
using namespace game::hunt;
using namespace platform;
using testing_support::FreshDir;
using testing_support::RunGame;

namespace {

// A returning player on rifle level 3 with the starting rifle.
const std::string kReturningPlayer = std::string(testing_support::kReturningWithStartingRifle) +
                                     "set pref string CurrentSeries rifle\n"
                                     "set pref int CurrentRifleLevel 3\n"
                                     "set pref int LevelBonus 40\n";

}  // namespace

// The directory lasts for the whole test, so prefs stored by one run of the binary are there for
// the next.
struct HuntScript : ::testing::Test {
    std::string dir = FreshDir("hunt-script");
    ~HuntScript() override { std::filesystem::remove_all(dir); }
};

TEST_F(HuntScript, a_returning_player_hunts_rifle_level_three_pauses_and_goes_home) {
    // This first run only stores the player's prefs, in a scene without a hunt. The second run can
    // then open GamePlay with them in place from its first frame.
    auto setup = RunGame(dir, kReturningPlayer, "--scene Demo");
    ASSERT_EQ(setup.status, 0) << setup.out;
    auto run = RunGame(dir,
                       "wait 3\n"
                       "print count Deer\n"
                       "print count Rabit\n"
                       "print text targetText\n"
                       "print text progressTxt\n"
                       "print pref LevelBonus\n"
                       "print text GameTimerTxt\n"
                       "wait 2\n"
                       "print text GameTimerTxt\n"
                       "tap Pause\n"
                       "frames 2\n"
                       "tap interstitialClose\n"
                       "wait 2\n"
                       "tap main\n"
                       "wait until scene Main 10\n"
                       "print scene\n"
                       "print pref GameStatus\n"
                       "print pref Timer\n"
                       "print pref CurrentRifleLevel\n",
                       "--scene GamePlay --seed 3");
    EXPECT_EQ(run.status, 0) << run.out;
    // Level 3: 3 deer and 1 stag (both tagged "Deer"), 3 rabbits, 165 s.
    EXPECT_EQ(run.Value("Deer"), "4");
    EXPECT_EQ(run.Value("Rabit"), "3");
    // The three rabbits are on the field but not in the target: 3 deer and 1 stag make 4.
    EXPECT_EQ(run.Value("targetText"), "4");
    EXPECT_EQ(run.Value("progressTxt"), "Deer(s) Remaining");
    // The set-up stored a bonus of 40, so 0 shows that entering a hunt clears what an earlier one
    // left.
    EXPECT_EQ(run.Value("LevelBonus"), "0");
    // Three seconds into a level of 165 s the time is about 2:42, so only the tens of seconds are
    // fixed here and a few frames more or less do not matter.
    auto first = run.out.find("GameTimerTxt=2:4");
    ASSERT_NE(first, std::string::npos) << run.out;
    auto second = run.out.find("GameTimerTxt=", first + 1);
    ASSERT_NE(second, std::string::npos);
    // Both pieces have the same length and form, so comparing them as text orders them as times:
    // "2:40" comes before "2:42".
    EXPECT_LT(run.out.substr(second, 17), run.out.substr(first, 17)) << "the clock counts down";
    EXPECT_EQ(run.Value("scene"), "Main");
    EXPECT_EQ(run.Value("GameStatus"), "NONE");
    // The script waits 3 + 2 + 2 = 7 seconds in the hunt, and the last two are spent in the pause
    // menu. A value above 6.5 is reached only if paused time counts as play time too.
    EXPECT_GT(std::stof(run.Value("Timer")), 6.5f);
    EXPECT_EQ(run.Value("CurrentRifleLevel"), "3");
}

TEST_F(HuntScript, a_hunt_sent_to_the_background_comes_back_paused_with_its_clock_where_it_was) {
    auto setup = RunGame(dir, kReturningPlayer, "--scene Demo");
    ASSERT_EQ(setup.status, 0) << setup.out;
    auto run = RunGame(dir,
                       "wait 2\n"
                       "background\n"
                       "print text GameTimerTxt\n"
                       "wait 3\n"
                       "print text GameTimerTxt\n"
                       "print text pausedTxt\n",
                       "--scene GamePlay --seed 3");
    EXPECT_EQ(run.status, 0) << run.out;
    auto first = run.out.find("GameTimerTxt=");
    ASSERT_NE(first, std::string::npos) << run.out;
    auto second = run.out.find("GameTimerTxt=", first + 1);
    ASSERT_NE(second, std::string::npos) << run.out;
    // The clock is read right after the return and again three seconds later. Equal texts mean
    // that the hunt came back paused and did not run on by itself.
    EXPECT_EQ(run.out.substr(second, 17), run.out.substr(first, 17)) << "the clock stood still";
    EXPECT_EQ(run.Value("pausedTxt"), "Paused");
}

TEST_F(HuntScript, the_pause_menu_answers_a_tap_right_after_its_advert_closes) {
    auto setup = RunGame(dir, kReturningPlayer, "--scene Demo");
    ASSERT_EQ(setup.status, 0) << setup.out;
    // The pause menu's interstitial, closed after a second; the button is tapped 0.3 s later.
    const std::string paused = "wait 2\ntap Pause\nwait 1\ntap interstitialClose\nwait 0.3\n";
    // Gives the first two lines printed for a key, each from the key to the end of its line, as a
    // pair. The second is empty when the key was printed only once.
    auto second = [](const testing_support::GameRun& run, const std::string& key) {
        auto first = run.out.find(key + "=");
        auto next = run.out.find(key + "=", first + 1);
        return std::pair{run.out.substr(first, run.out.find('\n', first) - first),
                         next == std::string::npos ? "" : run.out.substr(next, run.out.find('\n', next) - next)};
    };
    {
        // If the tap on resume were lost, the pause would still hold the clock and the two times
        // would be the same.
        auto run = RunGame(dir, paused + "print text GameTimerTxt\ntap resume\nwait 2\nprint text GameTimerTxt\n",
                           "--scene GamePlay --seed 3");
        EXPECT_EQ(run.status, 0) << run.out;
        auto [before, after] = second(run, "GameTimerTxt");
        EXPECT_NE(before, after) << "resumed, the clock runs: " << run.out;
    }
    // Both runs use the same directory, so the second begins with the play time that the first
    // stored. Only the change across the tap is compared, never a fixed value. No wait stands
    // between the tap and the second print, so the button must act at once.
    for (const char* button : {"replay", "main"}) {
        SCOPED_TRACE(button);
        // Leaving the hunt adds the time spent to the play time at once.
        auto run = RunGame(dir, paused + "print pref Timer\ntap " + button + "\nprint pref Timer\n",
                           "--scene GamePlay --seed 3");
        EXPECT_EQ(run.status, 0) << run.out;
        auto [before, after] = second(run, "Timer");
        EXPECT_NE(before, after) << run.out;
    }
}

TEST_F(HuntScript, the_first_run_tutorial_holds_the_hunt_and_more_time_after_it_goes_on_hunting) {
    // The set-up the loading screen gives the first-run hunt.
    const std::string firstRun =
        "set pref int PheliDafa 0\n"
        "set pref string \"MK 11_status\" purchased\n"
        "set pref string current_rifle \"MK 11\"\n"
        "set pref string CurrentSeries rifle\n"
        "set pref int CurrentRifleLevel 1\n";
    auto run = RunGame(dir,
                       firstRun +
                           "wait 2\n"
                           "key down escape\n"
                           "frames 1\n"
                           "key up escape\n"
                           "wait 3\n"
                           "print text GameTimerTxt\n"
                           // Nothing opened over the panel: its button takes the taps.
                           "tap tutorialNext\ntap tutorialNext\ntap tutorialNext\ntap tutorialNext\n"
                           "print pref PheliDafa\n"
                           "wait until text GameTimerTxt 0:00 160\n"
                           "wait 1.5\n"
                           "tap interstitialClose\n"  // the game-over advert
                           "wait until text timerText \"9 SEC\" 10\n"
                           "tap moreTime\n"
                           "wait 6\n"
                           "print scene\n"
                           "print text GameTimerTxt\n",
                       "--scene GamePlay --seed 3");
    EXPECT_EQ(run.status, 0) << run.out;
    // Five seconds of waiting and a press of the back key have gone by, and the clock still shows
    // its full 150 s.
    EXPECT_EQ(run.out.substr(run.out.find("GameTimerTxt="), 17), "GameTimerTxt=2:30")
        << "the back key opened nothing and the clock stood still";
    // The pref goes from 0 to 1 when the four taps have led through the panel, which also shows
    // that nothing lay over its button.
    EXPECT_EQ(run.Value("PheliDafa"), "1");
    EXPECT_EQ(run.Value("scene"), "GamePlay") << run.out;
    // The wait for 0:00 lies between the two prints, so the last GameTimerTxt line is the one from
    // after the extra minute was granted.
    auto last = run.out.rfind("GameTimerTxt=");
    ASSERT_NE(last, std::string::npos);
    // Sixteen characters stop after the tens of seconds, so every time from 0:50 to 0:59 passes.
    EXPECT_EQ(run.out.substr(last, 16), "GameTimerTxt=0:5") << "a minute more, running: " << run.out;
}

// The real hunt scene, stepped in process.
struct HuntSceneTest : testing_support::EngineTest {
    // The scenes, default settings and prefs are all in place before a test loads the scene. A
    // test that needs another level, series or gun changes the prefs first and loads afterwards.
    HuntSceneTest() {
        content::RegisterScenes(engine);
        engine.settings().SetDefaults(content::DefaultSettings());
        auto& p = engine.prefs();
        p.SetInt(keys::kPheliDafa, 2);
        p.SetString(keys::kCurrentSeries, values::kRifle);
        p.SetInt(keys::kCurrentRifleLevel, 2);
        p.SetString(keys::kCurrentSeason, values::kSnow);
    }
    // Looks the controller up afresh on each call. Every load of the scene makes a new one, so a
    // pointer kept from before a reload must not be used any more.
    GamePlayController* controller() { return engine.FindObjectOfType<GamePlayController>(); }
};

TEST_F(HuntSceneTest, replay_starts_the_same_level_again_with_a_fresh_clock_score_and_bonus) {
    ASSERT_TRUE(engine.scenes().LoadImmediately("GamePlay"));
    Step(30);
    GamePlayController* first = controller();
    ASSERT_NE(first, nullptr);
    // Score, bonus and kills are all moved away from zero first. Otherwise the zeros found after
    // the replay would prove nothing.
    first->getScore(20);
    first->addBonus(15);
    first->getTarget(1);
    StepSeconds(3);
    first->Hud("pause");
    if (auto* ads = AdsManager::Instance(engine))  // the pause advert, closed as the player does
        if (auto* local = dynamic_cast<LocalMediation*>(ads->mediation.get())) local->CloseInterstitial();
    engine.Find("PauseMenu")->GetComponent<PauseMenu>()->ClickButton("replay");
    // Long enough for the loading screen to pass and the new hunt to begin.
    StepSeconds(2.5);
    GamePlayController* second = controller();
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
    EXPECT_EQ(engine.scenes().activeName(), "GamePlay");
    Step();
    // The default of -1 tells a pref that is missing from one that was really reset to 0.
    EXPECT_EQ(engine.prefs().GetInt(keys::kLevelBonus, -1), 0);
    EXPECT_EQ(second->hud.myScore, 0);
    EXPECT_EQ(second->hud.targetKilled, 0);
    EXPECT_EQ(second->level(), 2);
    // Level 2 lasts 150 s. Taking off the time since this load shows that the clock started with
    // the new scene and carried nothing over from the hunt before.
    EXPECT_NEAR(second->hud.time, 150 - engine.time().timeSinceLevelLoad, 0.05f);
    EXPECT_EQ(engine.prefs().GetInt(keys::kCurrentRifleLevel), 2);
    // The first hunt lasted 30 frames and three seconds more, and leaving it through replay must
    // add that to the play time.
    EXPECT_GT(engine.prefs().GetFloat(keys::kTimer), 3);
}

TEST_F(HuntSceneTest, drags_look_around_under_the_first_run_tutorial_panel) {
    engine.prefs().SetInt(keys::kPheliDafa, 0);
    ASSERT_TRUE(engine.scenes().LoadImmediately("GamePlay"));
    Step(30);
    // Time stands still under the tutorial, so a look that moved by scaled time would not turn at
    // all. The frames stepped below still have to deliver the drag.
    ASSERT_EQ(engine.time().timeScale, 0) << "the tutorial holds the hunt";
    ASSERT_TRUE(engine.Find("gameToturial"));
    Camera* view = engine.FindWithTag("MainCamera")->GetComponent<Camera>();
    Vec3 before = view->transform().forward();
    engine.input().QueueTouchDown(1, {300, 500});
    Step();
    // Ten even moves take the touch from x 300 to 600 at a constant height, a sideways drag. The
    // release happens at the last position, so it adds no movement.
    for (int i = 1; i <= 10; ++i) {
        engine.input().QueueTouchMove(1, {300.0f + 30 * float(i), 500});
        Step();
    }
    engine.input().QueueTouchUp(1, {600, 500});
    Step(30);
    Vec3 after = view->transform().forward();
    // Rounding can push the dot product of two unit vectors slightly past 1, for which acos gives
    // no number, hence the clamp. Two degrees is enough to tell a real turn from noise.
    EXPECT_GT(std::acos(std::clamp(glm::dot(before, after), -1.0f, 1.0f)) * kRad2Deg, 2) << "the view turned";
}

TEST_F(HuntSceneTest, every_gun_carries_rounds_for_the_longest_level_and_running_dry_loses_at_once) {
    auto& p = engine.prefs();
    for (const char* gun : {"M 107", "M4A1", "MK 11", "AK 47", "HK MP5", "M 16"})
        p.SetString(keys::GunStatusKey(gun), values::kPurchased);
    p.SetString(keys::kCurrentShotgun, "AK 47");
    // The rifle level's count is written out by kind, 24 in all, to catch a change in the level
    // data. A 0 means that no fixed count is checked for that series.
    struct Case {
        const char* series;
        int animals;  ///< of level 14
    } cases[] = {{values::kRifle, 8 + 5 + 8 + 3}, {values::kShotgun, 0}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.series);
        p.SetString(keys::kCurrentSeries, k.series);
        p.SetInt(keys::kCurrentRifleLevel, 14);
        p.SetInt(keys::kCurrentShotgunLevel, 14);
        ASSERT_TRUE(engine.scenes().LoadImmediately("GamePlay"));
        Step(2);
        GamePlayController* c = controller();
        ASSERT_NE(c, nullptr);
        // The level list starts at index 0, so level 14 is entry 13.
        const auto& record = c->reader.mylevel[13];
        int animals = record.animals.total();
        if (k.animals) {
            EXPECT_EQ(animals, k.animals);
        }
        auto* holder = engine.FindObjectOfType<GunHanddle>();
        auto& guns = std::string(k.series) == values::kRifle ? holder->Sniper : holder->Assault;
        ASSERT_EQ(guns.size(), 3u);
        for (auto& g : guns) {
            // A gun's rounds are spread over three fields, and all of them count as carried. For
            // the rifle level's 24 animals the sum must be at least 3 * 24 = 72.
            int carried = g->Clip + g->AmmoIn + g->AmmoPack;
            EXPECT_GE(carried, 3 * animals) << g->gameObject().name << ": three rounds an animal";
        }
    }
    // Every round of every gun spent: the hunt is lost at once, and says why.
    GamePlayController* c = controller();
    // The scene still loaded is the last of the loop, the assault level, so it is the Assault list
    // that is emptied below.
    auto* holder = engine.FindObjectOfType<GunHanddle>();
    StepSeconds(1);
    ASSERT_TRUE(c->running());
    // All guns must be dry, not just the one in hand, since a player with rounds in another gun
    // can still switch to it.
    for (auto& g : holder->Assault) g->Clip = g->AmmoIn = g->AmmoPack = 0;
    // No animal has been wounded here, so there is nothing to wait for and the loss must come
    // within a fifth of a second.
    StepSeconds(0.2);
    // The search includes inactive objects, so a banner that exists but was not shown fails on its
    // own check and not on the lookup.
    GameObject* banner = engine.FindIncludingInactive("outOfAmmoTxt");
    ASSERT_NE(banner, nullptr);
    EXPECT_TRUE(banner->activeInHierarchy());
    EXPECT_EQ(banner->GetComponent<Text>()->text, "OUT OF AMMO");
    EXPECT_TRUE(c->closing());
    EXPECT_EQ(engine.prefs().GetString(keys::kGameStatus), values::kGameOver);
    // More time for a video comes with rounds to use it.
    c->GetMoreTimeCallBack(Placement{});
    // The callback was called directly, in place of a watched video. Two frames later the banner
    // must be gone and the same hunt running again.
    Step(2);
    EXPECT_FALSE(banner->activeInHierarchy());
    EXPECT_TRUE(c->running());
    // Without new rounds the dry guns would lose the hunt again straight away.
    EXPECT_GT(holder->CurrentGun->AmmoPack, 0);
}

TEST_F(HuntSceneTest, with_every_gun_dry_the_hunt_waits_for_a_bleeding_deer_whose_death_counts_before_it_is_lost) {
    engine.settings().Set("ads.mediation", "none");
    auto& p = engine.prefs();
    p.SetInt(keys::kCurrentRifleLevel, 1);  // two deer
    p.SetString(keys::GunStatusKey("MK 11"), values::kPurchased);
    p.SetString(keys::kCurrentRifle, "MK 11");
    ASSERT_TRUE(engine.scenes().LoadImmediately("GamePlay"));
    StepSeconds(2);
    GamePlayController* c = controller();
    auto deer = engine.FindGameObjectsWithTag("Deer");
    ASSERT_EQ(deer.size(), 2u);
    Ref<GameObject> wounded = deer[0];
    // A wound of 20 does not kill at once but leads to death by bleeding, the one way a deer can
    // still fall once all rounds are spent.
    wounded->GetComponent<DamageManager>()->ApplyDamage(20, {0, 0, 0}, 80, kBodyHit, {0, 0, -1});
    for (auto& g : engine.FindObjectOfType<GunHanddle>()->Sniper) g->Clip = g->AmmoIn = g->AmmoPack = 0;
    // A whole second is far longer than dry guns need to lose a hunt when nothing bleeds, so a
    // hunt still open here is waiting for the wound.
    StepSeconds(1);
    EXPECT_FALSE(c->closing()) << "the last round's deer may still fall";
    // Longer than the bleeding itself, which for 20 out of 100 health takes about 17 s.
    StepSeconds(20);
    EXPECT_FALSE(wounded) << "it bled to death";
    EXPECT_EQ(c->hud.targetKilled, 1) << "and counted";
    EXPECT_TRUE(c->closing());
    // One of the level's two deer was killed, so the target is not met. The kill is counted first
    // and the loss follows.
    EXPECT_EQ(p.GetString(keys::kGameStatus), values::kGameOver) << "then the dry guns lose the hunt";
}

TEST_F(HuntSceneTest, the_bullet_camera_films_exactly_the_kills_its_setting_names) {
    engine.settings().Set("ads.mediation", "none");
    // With the limit at 5 m, the deer of this level all stand far enough away for a kill to count
    // as a long shot.
    engine.settings().Set("hunt.long_shot_distance", "5");
    auto& p = engine.prefs();
    p.SetInt(keys::kCurrentRifleLevel, 3);  // three deer and a stag
    p.SetString(keys::GunStatusKey("MK 11"), values::kPurchased);
    p.SetString(keys::kCurrentRifle, "MK 11");
    // Pairs each setting of the camera with the zone to aim at: the head for the setting that
    // films head shots, the body for the others.
    struct Case {
        const char* shots;
        bool head;
    } cases[] = {{values::kShotsFinishing, false}, {values::kShotsHead, true}, {values::kShotsLong, false}};
    for (const Case& k : cases) {
        // Different seeds place the animals differently, so the rule is tried at several distances
        // and angles.
        for (unsigned seed : {1u, 2u, 5u}) {
            SCOPED_TRACE(std::string(k.shots) + " seed " + std::to_string(seed));
            p.SetString(keys::kBulletCameraShots, k.shots);
            engine.random().Seed(seed);
            ASSERT_TRUE(engine.scenes().LoadImmediately("GamePlay"));
            StepSeconds(2);
            GamePlayController* c = controller();
            auto* film = engine.FindObjectOfType<AS_ActionCamera>();
            auto* holder = engine.FindObjectOfType<GunHanddle>();
            Vec3 eye = engine.FindWithTag("MainCamera")->transform().position();
            int filmedKills = 0;
            // The level needs four kills, so twelve shots leave room for misses and wounds and
            // still end the loop if the hunt never closes.
            for (int shot = 0; shot < 12 && !c->closing(); ++shot) {
                GameObject* deer = content::hunt::AimDriver::Nearest(engine, "Deer", eye);
                if (!deer) break;
                float distance = Distance(eye, deer->transform().position());
                auto* aim = engine.CreateObject("AimDriver").AddComponent<content::hunt::AimDriver>();
                aim->tag = "Deer";
                aim->zone = k.head ? game::data::kHeadHit : game::data::kBodyHit;
                aim->framesLeft = 180;
                // As a script does: the shot follows as soon as the aim has settled.
                Ref<GameObject> aiming(&aim->gameObject());
                // Waits until the driver is gone, which the Ref shows by turning false. The limit
                // is one frame more than the 180 the driver is given, so the loop ends in any
                // case.
                for (int f = 0; f < 181 && aiming; ++f) Step();
                int before = c->hud.targetKilled;
                // Worked out before the shot, because a kill raises targetKilled. With a target of
                // 4 and 3 already down, 4 - 3 == 1 makes this the finishing shot.
                bool finishing = c->target() - before == 1;
                holder->Shoot();
                bool filmed = false;
                // At least 30 frames are stepped so that the bullet can arrive and a film can
                // begin; after that it goes on only while a film plays, up to 900 frames.
                for (int f = 0; f < 900 && (f < 30 || film->playing()); ++f) {
                    Step();
                    // Keeps the answer once it is true, since the film is normally over by the
                    // time the loop ends.
                    filmed = filmed || film->playing();
                }
                bool killed = c->hud.targetKilled > before;
                // The distance was measured before the aim settled and the deer may have moved
                // since, hence "about".
                std::string what = std::string(killed ? "a kill" : "no kill") + (finishing ? ", the last deer" : "") +
                                   " from about " + std::to_string(int(distance)) + " m";
                if (!killed) {
                    // A shot that does not kill must never be filmed. The finishing kill is filmed
                    // under every setting, and under the long-shot setting so is each other kill.
                    // Under the finishing setting no other kill may be filmed. For head shots, a
                    // kill that is not the last is left open here.
                    EXPECT_FALSE(filmed) << what;
                } else if (finishing || std::string(k.shots) == values::kShotsLong) {
                    EXPECT_TRUE(filmed) << what;
                } else if (!k.head) {
                    EXPECT_FALSE(filmed) << what;
                }
                filmedKills += filmed && killed;
                StepSeconds(1);
            }
            EXPECT_TRUE(c->closing()) << "the level was hunted out";
            // The finishing kill alone would give a count of one. The other two settings must
            // reach at least two, which shows that they film by their own rule as well.
            if (std::string(k.shots) != values::kShotsFinishing) {
                EXPECT_GT(filmedKills, 1) << "more than the last kill";
            }
        }
    }
}

TEST_F(HuntSceneTest, the_hunt_scene_dresses_itself_for_the_stored_season) {
    ASSERT_TRUE(engine.scenes().LoadImmediately("GamePlay"));
    Step();
    auto& render = engine.Service<RenderSettings>();
    ASSERT_NE(render.skybox, nullptr);
    // Snow is the season the fixture stored before the load, and one frame is enough for the scene
    // to put it on.
    EXPECT_EQ(render.skybox->name, "snow");
    EXPECT_FLOAT_EQ(render.ambientIntensity, 0.8f);
    // A scene that looks right but logged an error while it was built fails as well.
    EXPECT_EQ(engine.log().ErrorCount(), 0);
}

TEST_F(HuntSceneTest, foxes_of_an_assault_level_spawn_show_on_the_radar_count_toward_the_target_and_pay_a_bonus) {
    engine.settings().Set("ads.mediation", "none");
    auto& p = engine.prefs();
    p.SetString(keys::kCurrentSeries, values::kShotgun);
    p.SetInt(keys::kCurrentShotgunLevel, 10);  // two foxes among the level's animals
    ASSERT_TRUE(engine.scenes().LoadImmediately("GamePlay"));
    StepSeconds(2.5);  // every animal placed, and the radar's markers have found theirs
    GamePlayController* c = controller();
    ASSERT_NE(c, nullptr);
    // Here the level is asked for by its number, unlike the list in mylevel, which counts from 0.
    const HuntLevel& level = c->reader.record(10);
    ASSERT_EQ(level.animals[Animals::Fox], 2);
    auto foxes = engine.FindGameObjectsWithTag("Fox");
    ASSERT_EQ(foxes.size(), 2u);
    EXPECT_EQ(foxes[0]->name, "Fox");
    GameObject* marker = engine.Find("FoxBlip");
    ASSERT_NE(marker, nullptr);
    EXPECT_EQ(marker->GetComponent<Blip>()->Target.size(), 2u);

    // The expected target is taken from the level's own data for the assault series, so it stays
    // right when the animals of the level change.
    int target = level.animals.target(values::kShotgun);
    EXPECT_EQ(c->hud.targetText->text, std::to_string(target));
    // Strikes for all the health the animal has left, so it dies at once and does not bleed. The
    // step lets the kill reach the controller before the next check.
    auto kill = [&](GameObject& animal) {
        auto* dm = animal.GetComponent<DamageManager>();
        dm->ApplyDamage(dm->hp, {0, 0, 0}, 30, 0, {0, 0, 1});
        Step();
    };
    kill(*foxes[0]);
    EXPECT_EQ(c->hud.targetText->text, std::to_string(target - 1));
    EXPECT_EQ(p.GetInt("Daily_Fox_kills"), 1);
    EXPECT_EQ(p.GetInt("Game_Fox_kills"), 1);
    // Only one fox has been killed so far, so the bonus is exactly one fox's reward. This has to
    // be checked before the other kills below add theirs.
    EXPECT_EQ(p.GetInt(keys::kLevelBonus), KindOf(Animals::Fox).cashReward);

    // Every other target down: the level is won, as with any other kind.
    for (DamageManager* dm : engine.FindObjectsOfType<DamageManager>()) {
        // Gives null for a tag that is no animal kind, and the loop passes such objects over. It
        // also skips the fox already killed and the kinds that do not count in the assault series,
        // so each target dies exactly once.
        const AnimalKind* kind = KindOfTag(dm->gameObject().tag);
        if (dm->hp > 0 && kind && CountsToward(*kind, values::kShotgun)) kill(dm->gameObject());
    }
    // Assault kills have their own counter in the hud. When it reaches the target the level is
    // won, and the stored level moves from 10 to 11.
    EXPECT_EQ(c->hud.targetKilledShotgun, target);
    EXPECT_EQ(p.GetString(keys::kGameStatus), values::kGameUp);
    EXPECT_EQ(p.GetInt(keys::kCurrentShotgunLevel), 11);
}
