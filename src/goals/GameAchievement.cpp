/*
 * Loads the list of lifetime goals and builds a row for each one, anew each time the component is
 * enabled. Reading fills parallel arrays and their common size, and drawing turns each index into
 * a row whose object name is its preference key. The goal's type decides which target field of the
 * row is set and which counter the row compares it with. Errors from either step are logged in
 * OnEnable, so they do not reach the caller.
 */
#include "goals/GameAchievement.h"

#include "data/ContentDocument.h"
#include "data/GameConstants.h"
#include "goals/GameAchievementComponents.h"
#include "goals/TaskGrid.h"

#include "platform/Engine.h"
#include "platform/Files.h"
#include "platform/Object.h"
#include "platform/Prefs.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

#include <stdexcept>

namespace game::goals {

using namespace game::data;

using namespace platform;

void GameAchievement::OnEnable() {
    try {
        // The content update's copy wins when it is usable; otherwise the built-in document.
        bool downloaded = document.empty() && checkFileExists("Achievements");
        // A non-empty document field bypasses both the downloaded and the built-in copy.
        if (!downloaded) readingData(document.empty() ? ContentDocument::BuiltIn(engine(), "Achievements") : document);
        DrawingTasks();
    } catch (const std::exception& e) {
        engine().log().Error(std::string("achievements: ") + e.what());
    }
}

bool GameAchievement::checkFileExists(const std::string& file) {
    return ContentDocument::ReadDownloaded(engine(), file, [this](const std::string& text) { readingData(text); });
}

std::string GameAchievement::getPath(const std::string& name) const { return engine().files().PathOf(name); }

std::string GameAchievement::GetiPhoneDocumentsPath() const {
    return ContentDocument::DocumentsPath(engine().files().dataPath());
}

void GameAchievement::readingData(const std::string& text) {
    ContentDocument doc(text);
    // Parsed aside first, so a bad number leaves no half-read list behind.
    std::vector<std::string> titles, types, rewards;
    std::vector<int> targets, values;
    // Goals sit directly under the list element, with no level for the day as in the daily tasks.
    for (pugi::xml_node goal = doc.list().first_child(); goal; goal = goal.next_sibling()) {
        // Other nodes, such as stray text between elements, hold no goal and must not take an
        // index.
        if (goal.type() != pugi::node_element) continue;
        titles.push_back(FieldText(goal.child("title")));
        types.push_back(FieldText(goal.child("task_type")));
        rewards.push_back(FieldText(goal.child("reward_type")));
        targets.push_back(TaskNumber(goal, "task_target"));
        values.push_back(TaskNumber(goal, "reward_value"));
        if (!AcceptAmount(values.back(), "achievement '" + titles.back() + "' reward", engine().log())) {
            rewards.back().clear();  // pays nothing, as an unknown reward type does
            values.back() = 0;
        }
    }
    // Set together with the arrays after all parsing that can throw, so size never exceeds what
    // DrawingTasks can index.
    size = static_cast<int>(titles.size());
    title = std::move(titles);
    task_type = std::move(types);
    reward_type = std::move(rewards);
    task_target = std::move(targets);
    reward_value = std::move(values);
}

// One pass is enough here because no goal is left without a row, so index 0 always supplies the
// template size. With no goals the list keeps its former height, since the grid is made inside the
// loop.
void GameAchievement::DrawingTasks() {
    // A list enabled again is drawn afresh rather than twice.
    for (GameObject* old : rows_) engine().Destroy(old);
    rows_.clear();
    if (!itemPrefab) return;
    auto* list = gameObject().GetComponent<RectTransform>();
    Prefs& prefs = engine().prefs();
    TaskGrid grid;
    for (int i = 0; i < size; ++i) {
        auto at = static_cast<size_t>(i);
        GameObject& row = engine().Instantiate(itemPrefab, &transform());
        rows_.push_back(&row);
        // The grid has to be made before the first Place, which replaces the row's own size with
        // the cell size.
        if (i == 0) {
            auto* rect = row.GetComponent<RectTransform>();
            grid = TaskGrid::Make(list ? list->sizeDelta.x : 0, columnCount, rect ? rect->sizeDelta : Vec2{0, 0}, size);
            if (list) grid.Resize(*list);
        }
        grid.Place(row, i);
        const std::string& type = task_type[at];
        // The key depends on the type alone, so two goals of the same type would share one state.
        row.name = type + keys::kAchievementSuffix;
        // Seeded only when absent, so drawing again keeps a Done or Claimed state.
        if (!prefs.HasKey(row.name)) prefs.SetString(row.name, values::kNotDone);
        auto* item = row.GetComponentInChildren<GameAchievementComponents>(true);
        if (!item)
            throw std::runtime_error("the row template '" + itemPrefab.name + "' has no GameAchievementComponents");
        int target = task_target[at];
        // Target and kind must both be set before setReward, which refreshes the row at once. With
        // the target still 0, a count of 0 would already satisfy it and the goal would be stored
        // as Done.
        if (type == "ach_level") {
            item->totalLevel = target;
            item->kill_type = "ach_level";
        } else if (type == "ach_cash") {
            item->totalCash = target;
            item->kill_type = "ach_cash";
        } else if (type == "ach_gold") {
            item->totalGold = target;
            item->kill_type = "ach_gold";
        } else if (type == "kill_deer" || type == "kill_rabit") {
            item->totalKill = target;
            // The row knows kills by animal, so "kill_deer" becomes "deer"; the other kinds keep
            // their type name.
            item->kill_type = type == "kill_deer" ? "deer" : "rabit";
        } else {
            // An unknown type keeps its cell and name but gets no kind, reward or title, and its
            // refresh does nothing.
            continue;
        }
        item->setReward(reward_type[at], reward_value[at]);
        if (item->TaskTitle) item->TaskTitle->text = title[at];
    }
}

}  // namespace game::goals
