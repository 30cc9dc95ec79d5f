/*
 * Decides whether a content document may be used, by parsing it and testing its values against
 * fixed bounds. Problem runs Version first (size, parsing, version number), then the element test,
 * then the check registered for the document's name. The checks report by throwing through Refuse,
 * so the first violation ends the run, and Problem turns the exception into its returned text. An
 * empty text means that nothing was found.
 */
#include "data/ContentCheck.h"

#include "data/AnimalKind.h"
#include "data/ContentDocument.h"
#include "data/GameConstants.h"

#include <cmath>
#include <cstring>
#include <functional>
#include <map>
#include <stdexcept>

namespace game::data {

namespace {

// Sane bounds: far beyond anything the game ships, close enough that a slip of a digit or a hostile
// document cannot flood a hunt with animals, stall the level-up rule or pay a fortune.
constexpr int kMaxAnimalsOfKind = 50;
// Tighter than the limit per kind suggests: three kinds of 50 each pass alone, but their sum of
// 150 is refused.
constexpr int kMaxAnimalsPerLevel = 100;
constexpr int kMaxRoundsPerLevel = 999;
constexpr float kMinLevelSeconds = 10;
constexpr float kMaxLevelSeconds = 3600;
constexpr float kMaxWindSpeed = 20;  // m/s: a gale
// A level's shares of the animals' hearing and scent: 0 (deaf, no nose) to four times their own.
constexpr float kMaxAlertShare = 4;
constexpr int kMaxPlayerLevels = 1000;
constexpr int kMaxXpNeed = 10'000'000;
constexpr int kMaxPlayerLevelNumber = 100'000;
constexpr int kMaxTaskMinutes = 24 * 60;
constexpr int kMaxTaskKills = 1000;
constexpr int kMaxAchievementTarget = 1'000'000'000;
constexpr int kMaxReward = 100'000;

// Throws a std::exception type because Problem catches that to build its answer. Callers go on as
// if the tested condition holds, so this must not return.
[[noreturn]] void Refuse(const std::string& what) { throw std::range_error(what); }

std::string Where(const pugi::xml_node& record) { return std::string("record '") + record.name() + "'"; }

// Both bounds are allowed values. The number is handed back so that CheckLevels can add up the
// animals.
int IntIn(const pugi::xml_node& field, int low, int high, const pugi::xml_node& record) {
    int v = ParseIntField(field);
    if (v < low || v > high)
        Refuse(Where(record) + ": " + field.name() + " " + std::to_string(v) + " is outside " + std::to_string(low) +
               ".." + std::to_string(high));
    return v;
}

// NaN compares false with both bounds and would slip through them, hence the isfinite test. The
// message prints the bounds as whole numbers, so a fractional bound would be shown cut off.
float FloatIn(const pugi::xml_node& field, float low, float high, const char* unit, const pugi::xml_node& record) {
    float v = ParseFloatField(field);
    if (!std::isfinite(v) || v < low || v > high)
        Refuse(Where(record) + ": " + field.name() + " " + std::to_string(v) + unit + " is outside " +
               std::to_string(static_cast<int>(low)) + ".." + std::to_string(static_cast<int>(high)));
    return v;
}

/// The last field of each name, as the readers take it.
std::map<std::string, pugi::xml_node> Fields(const pugi::xml_node& record) {
    // A later field overwrites an earlier one of the same name, so the bounds are applied to the
    // value that will be used. Nodes without a name, such as text, land under the empty key. The
    // stored nodes belong to the document and must not outlive it.
    std::map<std::string, pugi::xml_node> fields;
    for (auto field = record.first_child(); field; field = field.next_sibling()) fields[field.name()] = field;
    return fields;
}

// Runs before the check for the document's name, which walks the list without testing node types
// again.
void CheckRecordsAreElements(const ContentDocument& doc) {
    for (auto record = doc.list().first_child(); record; record = record.next_sibling())
        if (record.type() != pugi::node_element) Refuse("a record of the list is not an element");
}

void CheckLevels(const ContentDocument& doc) {
    if (doc.recordCount() != values::kLevelsPerSeries)
        Refuse("the series has " + std::to_string(doc.recordCount()) + " levels, not " +
               std::to_string(values::kLevelsPerSeries));
    for (auto record = doc.list().first_child(); record; record = record.next_sibling()) {
        auto fields = Fields(record);
        int animals = 0;
        // A kind missing from the record counts as zero. The rhino has an empty field name, which
        // could match the entry of a nameless node in the map; the empty test keeps that from
        // being read as a count.
        for (const AnimalKind& kind : AnimalKinds())
            if (auto it = fields.find(kind.field); !kind.field.empty() && it != fields.end())
                animals += IntIn(it->second, 0, kMaxAnimalsOfKind, record);
        if (animals < 1 || animals > kMaxAnimalsPerLevel)
            Refuse(Where(record) + ": " + std::to_string(animals) + " animals, not 1.." +
                   std::to_string(kMaxAnimalsPerLevel));
        // Rounds, wind, hearing and scent are optional: a missing one is passed over, a present
        // one must be within its bounds.
        if (auto it = fields.find("rounds"); it != fields.end()) IntIn(it->second, 1, kMaxRoundsPerLevel, record);
        if (auto it = fields.find("wind_dir"); it != fields.end()) FloatIn(it->second, 0, 360, "", record);
        if (auto it = fields.find("wind_speed"); it != fields.end())
            FloatIn(it->second, 0, kMaxWindSpeed, " m/s", record);
        for (const char* share : {"hearing", "scent"})
            if (auto it = fields.find(share); it != fields.end()) FloatIn(it->second, 0, kMaxAlertShare, "", record);
        auto time = fields.find("time");
        // The time is required. A missing one becomes 0, which is below the 10 second minimum and
        // is refused with the same message as a time that is too short.
        float seconds = time == fields.end() ? 0 : ParseFloatField(time->second);
        if (!std::isfinite(seconds) || seconds < kMinLevelSeconds || seconds > kMaxLevelSeconds)
            Refuse(Where(record) + ": level time " + std::to_string(seconds) + " s is outside " +
                   std::to_string(static_cast<int>(kMinLevelSeconds)) + ".." +
                   std::to_string(static_cast<int>(kMaxLevelSeconds)));
    }
}

void CheckPlayerLevels(const ContentDocument& doc) {
    int count = doc.recordCount();
    if (count < 1 || count > kMaxPlayerLevels)
        Refuse(std::to_string(count) + " player levels, not 1.." + std::to_string(kMaxPlayerLevels));
    for (auto record = doc.list().first_child(); record; record = record.next_sibling()) {
        auto fields = Fields(record);
        auto need = fields.find("xp_need");
        if (need == fields.end()) Refuse(Where(record) + ": no xp_need");
        // The need starts at 1, so a level that costs no experience is refused.
        IntIn(need->second, 1, kMaxXpNeed, record);
        if (auto number = fields.find("player_level"); number != fields.end())
            IntIn(number->second, 0, kMaxPlayerLevelNumber, record);
        // The main menu looks the level number up in a table of one entry per record, at the
        // position of the last "player_level" field within the record.
        int position = 0, numberAt = -1;
        // Positions count every child node from 0, and a repeated field moves numberAt to its last
        // place. In a document of 3 records a player_level in fourth place has position 3 and is
        // refused, with the message calling it field 4. Without the field numberAt stays -1 and
        // passes.
        for (auto field = record.first_child(); field; field = field.next_sibling(), ++position)
            if (std::strcmp(field.name(), "player_level") == 0) numberAt = position;
        if (numberAt >= count)
            Refuse(Where(record) + ": player_level is field " + std::to_string(numberAt + 1) + " of the record but " +
                   "the table has only " + std::to_string(count) + " levels");
    }
}

/// A task or achievement row: its target within `targetHigh` (by type) and its reward within bounds.
void CheckGoal(const pugi::xml_node& record, const std::function<int(const std::string&)>& targetHigh) {
    auto fields = Fields(record);
    // The type is read first because it selects the target's upper bound. A missing target or
    // reward is accepted; 0 is allowed for both.
    std::string type = fields.count("task_type") ? FieldText(fields["task_type"]) : std::string();
    if (auto target = fields.find("task_target"); target != fields.end())
        IntIn(target->second, 0, targetHigh(type), record);
    if (auto reward = fields.find("reward_value"); reward != fields.end()) IntIn(reward->second, 0, kMaxReward, record);
}

void CheckTasks(const ContentDocument& doc) {
    if (doc.recordCount() < 1) Refuse("the task document has no day");
    // The list holds days and each day holds its tasks. The element test made earlier covers only
    // the days, so the tasks are tested here. A day without tasks passes.
    for (auto day = doc.list().first_child(); day; day = day.next_sibling())
        for (auto task = day.first_child(); task; task = task.next_sibling()) {
            if (task.type() != pugi::node_element)
                Refuse("a task of '" + std::string(day.name()) + "' is not an element");
            CheckGoal(task, [](const std::string& type) {
                // A timer's target may reach 1440 minutes and a kill target 1000; any other type,
                // or none, gets the wide achievement bound.
                return type == "timer"         ? kMaxTaskMinutes
                       : type == "kill_target" ? kMaxTaskKills
                                               : kMaxAchievementTarget;
            });
        }
}

// The type makes no difference here, and an empty list passes, unlike the other documents with a
// check of their own.
void CheckAchievements(const ContentDocument& doc) {
    for (auto record = doc.list().first_child(); record; record = record.next_sibling())
        CheckGoal(record, [](const std::string&) { return kMaxAchievementTarget; });
}

}  // namespace

std::optional<int> ContentCheck::Version(const std::string& text, std::size_t maxBytes, std::string& why) {
    // Measured before parsing, so a text over the limit costs no parsing time.
    if (text.size() > maxBytes) {
        why = "the answer is " + std::to_string(text.size()) + " bytes, more than " + std::to_string(maxBytes);
        return std::nullopt;
    }
    try {
        ContentDocument doc(text);
        // The version is expected as the first child beside the list, under the same parent.
        // Another node placed ahead of it would be read in its stead.
        pugi::xml_node first = doc.list().parent().first_child();
        if (first.type() != pugi::node_element) throw std::invalid_argument("the version is not an element");
        int version = ParseIntField(first);
        if (version < 0) throw std::invalid_argument("the version " + std::to_string(version) + " is negative");
        return version;
    } catch (const std::exception& e) {
        // why is written only on failure; after a success it keeps what the caller had in it.
        why = e.what();
        return std::nullopt;
    }
}

std::string ContentCheck::Problem(const std::string& name, const std::string& text, std::size_t maxBytes) {
    std::string why;
    // Tests whether there is a version at all, not its value, so version 0 goes on to the checks.
    if (!Version(text, maxBytes, why)) return why;
    // Both level documents share one check. A name missing from this table gets only the version
    // and element tests, so a new kind of document needs an entry here to have its values checked.
    static const std::map<std::string, void (*)(const ContentDocument&)> checks = {
        {"RifleLevels", CheckLevels}, {"ShotgunLevels", CheckLevels},      {"PlayerLevels", CheckPlayerLevels},
        {"Tasks", CheckTasks},        {"Achievements", CheckAchievements},
    };
    try {
        // Parsed a second time, because the document Version read was local to it.
        ContentDocument doc(text);
        CheckRecordsAreElements(doc);
        if (auto it = checks.find(name); it != checks.end()) it->second(doc);
    } catch (const std::exception& e) {
        return e.what();
    }
    return "";
}

}  // namespace game::data
