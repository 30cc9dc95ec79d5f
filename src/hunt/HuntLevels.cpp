#include "hunt/HuntLevels.h"

#include "data/ContentDocument.h"

#include "platform/Random.h"

#include <cstring>
#include <stdexcept>

namespace game::hunt {

namespace {

/// A drawn wind's speed, m/s: enough to show on the arrow, too little to matter much within a
/// level's ranges.
constexpr float kDrawnWindLow = 0.5f, kDrawnWindHigh = 4;

}  // namespace

std::vector<HuntLevel> HuntLevels::Parse(const std::string& xml) {
    ContentDocument doc(xml);
    std::vector<HuntLevel> out(static_cast<size_t>(doc.recordCount()));
    size_t i = 0;
    for (auto record = doc.list().first_child(); record; record = record.next_sibling(), ++i) {
        HuntLevel& l = out[i];
        for (auto field = record.first_child(); field; field = field.next_sibling()) {
            const char* n = field.name();
            if (const AnimalKind* kind = KindOfField(n)) l.animals[kind->id] = ParseIntField(field);
            else if (std::strcmp(n, "time") == 0) l.timer = ParseFloatField(field);
            else if (std::strcmp(n, "rounds") == 0) l.rounds = ParseIntField(field);
            else if (std::strcmp(n, "wind_dir") == 0) l.windToward = ParseFloatField(field);
            else if (std::strcmp(n, "wind_speed") == 0) l.windSpeed = ParseFloatField(field);
            else if (std::strcmp(n, "hearing") == 0) l.senses.hearing = ParseFloatField(field);
            else if (std::strcmp(n, "scent") == 0) l.senses.scent = ParseFloatField(field);
        }
    }
    return out;
}

HuntWind HuntLevels::WindFor(const HuntLevel& record, platform::Random& random) {
    // Both drawn every time, so a level's own figures leave the rest of the hunt's draws as they are.
    float toward = random.Range(0.0f, 360.0f);
    float speed = random.Range(kDrawnWindLow, kDrawnWindHigh);
    return {record.windToward.value_or(toward), record.windSpeed.value_or(speed)};
}

void HuntLevels::Take(std::vector<HuntLevel> records) {
    mylevel = std::move(records);
    size = static_cast<int>(mylevel.size());
}

const HuntLevel& HuntLevels::record(int level) const {
    if (level < 1 || level > static_cast<int>(mylevel.size())) throw std::out_of_range("the hunt has no level record");
    return mylevel[static_cast<size_t>(level - 1)];
}

}  // namespace game::hunt
