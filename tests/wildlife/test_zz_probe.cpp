/*
 * Builds the whole game-play scene and prints what its animals do, with no expectations of its
 * own. It logs how far each animal moves in 20 calm seconds, then raises the alert and follows the
 * nearest dangerous animal for a minute.
 */
#include "EngineFixture.h"
#include "content/Scenes.h"
#include "data/GameConstants.h"
#include "hunt/GamePlayController.h"
#include "wildlife/Animal.h"
#include "platform/Prefs.h"
#include <cstdio>
using namespace platform;
struct Probe : testing_support::EngineTest {};
TEST_F(Probe, scene) {
    // The preferences are written before the scene is built, so that building it and its first
    // frames can read them.
    engine.prefs().SetInt("PheliDafa", 1);
    engine.prefs().SetString("CurrentSeries", "rifle");
    engine.prefs().SetInt("CurrentRifleLevel", 14);
    engine.prefs().SetString("CurrentSeason", "spring");
    { Engine::BuildScope s(engine); content::BuildGamePlayScene(engine); }
    Step(60);
    auto* player = engine.FindWithTag("Player");
    auto animals = engine.FindObjectsOfType<game::Animal>();
    std::printf("animals %zu player %.1f %.1f %.1f\n", animals.size(), player->transform().position().x, player->transform().position().y, player->transform().position().z);
    // Kept in the order of `animals`, so one index pairs an animal with its start.
    std::vector<Vec3> start;
    for (auto* a : animals) start.push_back(a->transform().position());
    StepSeconds(20);
    for (size_t i = 0; i < animals.size(); ++i) {
        auto p = animals[i]->transform().position();
        std::printf("%s moved %.2f y %.2f stop %d\n", animals[i]->gameObject().name.c_str(), Distance(p, start[i]), p.y, animals[i]->isStop);
    }
    game::Animal::Alert = true;
    for (int s = 0; s < 60; ++s) {
        StepSeconds(1);
        // Stays at 1e9 in the printout when no dangerous animal is found.
        float best = 1e9; 
        for (auto* a : engine.FindObjectsOfType<game::Animal>()) if (a->dangerous()) best = std::min(best, Distance(a->transform().position(), player->transform().position()));
        if (s % 5 == 0) std::printf("t %d nearest dangerous %.2f status %s\n", s, best, engine.prefs().GetString("GameStatus").c_str());
    }
    for (auto* a : engine.FindObjectsOfType<game::Animal>()) if (a->dangerous()) { auto p = a->transform().position(); std::printf("bear at %.2f %.2f %.2f\n", p.x, p.y, p.z);}
    // Both flags are static and outlive this engine, so they are cleared for tests run later in
    // the same process.
    game::Animal::Alert = false;
    game::GamePlayController::isOver = false;
}
