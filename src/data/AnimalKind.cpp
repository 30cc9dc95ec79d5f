/*
 * Builds the table of animal records once and answers every lookup from it. Grazer and Charger
 * supply shared defaults, MakeKinds adjusts them kind by kind, and the finished list is constant,
 * so references and pointers into it stay valid. The order of the list carries meaning: it is the
 * spawn order, and a tag lookup returns the first match.
 */
#include "data/AnimalKind.h"

#include "data/GameConstants.h"

#include <stdexcept>

namespace game::data {

namespace {

// Sets only names and clips; whatever is not set here keeps the defaults of AnimalKind, among them
// Temper::Flees and both target flags off.
AnimalKind Grazer(Animals id, std::string name, std::string tag, std::string field, std::string counter) {
    AnimalKind k;
    k.id = id;
    k.name = std::move(name);
    k.tag = std::move(tag);
    k.field = std::move(field);
    k.counter = std::move(counter);
    k.walkClips = {"Walk"};
    k.runClips = {"Run"};
    k.idleClips = {"Idle", "Graze"};
    k.attackClip = "Attack";
    k.alertClip = "Alert";
    return k;
}

// Starts as a Grazer, so clips and remaining defaults are shared, then changes the temper, the
// speeds and the shotgun flag.
AnimalKind Charger(Animals id, std::string name, std::string tag, std::string field, std::string counter) {
    AnimalKind k = Grazer(id, std::move(name), std::move(tag), std::move(field), std::move(counter));
    k.temper = Temper::Charges;
    k.walkSpeed = 1;
    k.runLow = 2;
    k.runHigh = 3;
    k.shotgunTarget = true;
    return k;
}

// Health against the hunt's guns (30 to 150 a bullet, three times that on the head): a rifle's body
// shot drops a deer, a bear or rhino wants a head shot or several hits.
std::vector<AnimalKind> MakeKinds() {
    std::vector<AnimalKind> kinds;

    AnimalKind rabbit = Grazer(Animals::Rabit, "Rabit", "Rabit", "rabit", "Rabit");
    rabbit.walkSpeed = 0.35f;
    rabbit.runLow = 0.5f;
    rabbit.runHigh = 1.5f;
    rabbit.hp = 20, rabbit.score = 5, rabbit.cashReward = 20;
    rabbit.scent = 4, rabbit.startleSeconds = 0.6f;
    rabbit.chest = 0.4f;
    kinds.push_back(rabbit);

    AnimalKind deer = Grazer(Animals::Deer, "Deer", "Deer", "deer", "Deer");
    deer.hp = 80, deer.score = 10, deer.cashReward = 30;
    deer.hearing = 0.9f;
    deer.rifleTarget = deer.shotgunTarget = deer.onRadar = deer.skinned = true;
    // Must come before the stag, which shares the "Deer" tag: KindOfTag("Deer") returns whichever
    // was added first.
    kinds.push_back(deer);

    AnimalKind bear = Charger(Animals::Bear, "Bear", "Bear", "bear", "Bear");
    bear.hp = 200, bear.score = 25, bear.cashReward = 60;
    bear.hearing = 0.7f, bear.scent = 14, bear.startleSeconds = 1;
    bear.chest = 0.3f, bear.heartShare = 0.35f;
    kinds.push_back(bear);

    // Stags are deer to the accounting and the radar: the same tag, counters and targets.
    AnimalKind stag = deer;
    // The copy also brings the deer's speeds, clips and skins, so a change to the deer above
    // reaches the stag unless it is overridden here.
    stag.id = Animals::Stag;
    stag.name = "Stag";
    stag.field = "stag";
    stag.hp = 100, stag.score = 15, stag.cashReward = 40;
    stag.hearing = 0.85f;
    kinds.push_back(stag);

    // Boars have always been counted with the rhinos in the stored kill counters.
    AnimalKind boar = Charger(Animals::Boar, "Boar", "Boar", "boar", "Rhino");
    boar.hp = 120, boar.score = 15, boar.cashReward = 40;
    boar.hearing = 0.8f, boar.scent = 12, boar.startleSeconds = 0.8f;
    boar.chest = 0.3f;
    kinds.push_back(boar);

    AnimalKind fox = Grazer(Animals::Fox, "Fox", "Fox", "fox", "Fox");
    fox.walkSpeed = 0.5f;
    fox.runLow = 2.8f;
    fox.runHigh = 3.4f;
    fox.hp = 40, fox.score = 20, fox.cashReward = 50;
    fox.scent = 12, fox.startleSeconds = 0.8f;
    fox.shotgunTarget = fox.onRadar = true;
    kinds.push_back(fox);

    // No level document counts rhinos; other scenes place them.
    AnimalKind rhino = Charger(Animals::Rhino, "Rhino", "Rhino", "", "Rhino");
    rhino.hp = 250, rhino.score = 30, rhino.cashReward = 80;
    rhino.hearing = 0.6f, rhino.scent = 8, rhino.startleSeconds = 1.2f;
    rhino.chest = 0.25f, rhino.heartShare = 0.35f;
    kinds.push_back(rhino);
    return kinds;
}

}  // namespace

const std::vector<AnimalKind>& AnimalKinds() {
    static const std::vector<AnimalKind> kinds = MakeKinds();
    return kinds;
}

// Throws for an id without a record, so a new enum value needs an entry in MakeKinds; the two
// lookups below return null instead.
const AnimalKind& KindOf(Animals id) {
    for (const AnimalKind& k : AnimalKinds())
        if (k.id == id) return k;
    throw std::out_of_range("no animal kind " + std::to_string(static_cast<int>(id)));
}

const AnimalKind* KindOfTag(const std::string& tag) {
    for (const AnimalKind& k : AnimalKinds())
        if (k.tag == tag) return &k;
    return nullptr;
}

const AnimalKind* KindOfField(const std::string& field) {
    // The rhino's field is empty, so without this test an empty name would find the rhino.
    if (field.empty()) return nullptr;
    for (const AnimalKind& k : AnimalKinds())
        if (k.field == field) return &k;
    return nullptr;
}

bool CountsToward(const AnimalKind& kind, const std::string& series) {
    // A series that is neither of the two counts nothing, so target() is 0 for it.
    return series == values::kRifle ? kind.rifleTarget : series == values::kShotgun ? kind.shotgunTarget : false;
}

int KindCounts::total() const {
    int sum = 0;
    for (int v : n) sum += v;
    return sum;
}

// Two deer, a stag, a bear and three rabbits give 3 for the rifle series (deer and stag) and 4 for
// the shotgun series (the bear too), while total() is 7.
int KindCounts::target(const std::string& series) const {
    int sum = 0;
    for (const AnimalKind& k : AnimalKinds())
        if (CountsToward(k, series)) sum += (*this)[k.id];
    return sum;
}

}  // namespace game::data
