/*
 * Turns the game's season document into a tree of seasons, series and levels that is looked up by
 * position. Awake fetches the built-in text and hands it to ReadingSeason, which walks the nested
 * elements and passes each field of a level to ReadField.
 */
#include "data/GameDataReader.h"

#include "data/ContentDocument.h"

#include <cstring>
#include <stdexcept>

namespace game::data {

namespace {

// Names must match exactly, "rabit" included; an unknown element is ignored and a repeated one
// overwrites the earlier value.
void ReadField(Levels& level, const pugi::xml_node& field) {
    const char* name = field.name();
    auto is = [name](const char* n) { return std::strcmp(name, n) == 0; };
    if (is("number")) level.levelNo = ParseIntField(field);
    else if (is("objective")) level.Objective = FieldText(field);
    else if (is("reward_gold")) level.GoldReward = ParseIntField(field);
    else if (is("reward_cash")) level.CashReward = ParseIntField(field);
    else if (is("gun")) level.Gun = FieldText(field);
    else if (is("weather")) level.Weather = FieldText(field);
    else if (is("xp")) level.Xp = ParseIntField(field);
    else if (is("deer")) level.Deers = ParseIntField(field);
    else if (is("bear")) level.Bears = ParseIntField(field);
    else if (is("rhino")) level.Rhinos = ParseIntField(field);
    else if (is("rabit")) level.Rabits = ParseIntField(field);
    else if (is("time")) level.LevelTime = ParseFloatField(field);
}

}  // namespace

// A negative id turns into a huge size_t, so at() throws for it as it does past the end.
const Levels& Series::getLevelsWithId(int id) const { return listOfLevels.at(static_cast<size_t>(id)); }

const Series& Seasons::getSeriesWithID(int id) const { return listOfSeries.at(static_cast<size_t>(id)); }

void GameDataReader::Awake() {
    Data = ContentDocument::BuiltIn(engine(), "GameData");
    ReadingSeason(Data);
}

void GameDataReader::ReadingSeason(const std::string& text) {
    AllSeason.clear();
    ContentDocument doc(text);
    for (auto seasonNode = doc.list().first_child(); seasonNode; seasonNode = seasonNode.next_sibling()) {
        // Appended before it is filled, so a throw partway also leaves the season being read, with
        // what it had so far.
        Seasons& season = AllSeason.emplace_back();
        season.Name = seasonNode.name();
        // The series sit inside the season's last child, as the levels do in a series; with no
        // children pugixml yields null nodes and the loop does not run.
        for (auto seriesNode = seasonNode.last_child().first_child(); seriesNode;
             seriesNode = seriesNode.next_sibling()) {
            Series& series = season.listOfSeries.emplace_back();
            series.Name = seriesNode.name();
            for (auto levelNode = seriesNode.last_child().first_child(); levelNode;
                 levelNode = levelNode.next_sibling()) {
                Levels& level = series.listOfLevels.emplace_back();
                for (auto field = levelNode.first_child(); field; field = field.next_sibling()) ReadField(level, field);
            }
        }
    }
}

}  // namespace game::data
