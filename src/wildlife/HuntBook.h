#pragma once
// What animals, the kill accounting and the weapons report to the hunt and ask of it. The hunt
// controller implements it; the hunt lies above this folder, so the reports go through this seam.
// A scene without a hunt has none, and callers skip the report.
#include "data/AlertRadii.h"
#include "data/HuntWind.h"
#include "platform/Component.h"

#include <string>

namespace game::wildlife {

class HuntBook : public platform::Component {
public:
    /// The current hunt has ended (no crosshair, no firing). Program-wide.
    static inline bool isOver = false;
    /// A hunt was lost since the program started. Program-wide, never cleared by the game.
    static inline bool isGameOver = false;

    /// The one reset point of the class-wide flags for a new hunt: the hunt has not ended and the herd
    /// is calm (isOver, Animal::Alert). The hunt controller calls it when its scene is built.
    static void NewHunt();
    /// As at the start of the program: NewHunt, and no hunt lost yet (isGameOver). Tests start each
    /// case from here.
    static void NewProgram();

    /// Target kills of the rifle series.
    virtual void getTarget(int count) = 0;
    /// Target kills of the assault series.
    virtual void getTargetKilledShotgun(int kills) = 0;
    virtual void addBonus(int value) = 0;
    /// Adds to the hunt's clean-kill bonus (kills by a heart or lung shot), paid with the rewards.
    virtual void addCleanKill(int value) = 0;
    /// Adds a kill's points to the hunt score.
    virtual void getScore(int score) = 0;
    /// Flashes the name of the zone a bullet struck ("Head Shot").
    virtual void getHitPoint(const std::string& name) = 0;
    /// Starts the game-over routine, unless this hunt's closing routine is already under way.
    virtual void OnGameOver() = 0;
    virtual bool getPauseStatus() const = 0;
    /// This hunt's wind; still air unless the hunt says otherwise.
    virtual game::data::HuntWind wind() const { return {}; }
    /// How far this hunt's animals hear and scent, as shares of their kinds' and the guns' reach.
    virtual game::data::AlertRadii alertRadii() const { return {}; }
};

}  // namespace game::wildlife
