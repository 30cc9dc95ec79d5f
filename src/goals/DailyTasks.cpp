/*
 * Keeps a stored day key moving through a seven-day cycle and turns the tasks listed under that
 * key into rows. Start settles the day first, because reading and drawing both look the key up
 * again in the preferences. Reading fills five parallel arrays and their common size; drawing
 * indexes those arrays and names each row after its preference key, which is how a claim state
 * outlives the row object. An exception thrown while Start reads or draws ends in the log.
 */
#include "goals/DailyTasks.h"

#include "data/ContentDocument.h"
#include "data/GameConstants.h"
#include "goals/DailyTaskComponent.h"
#include "goals/TaskGrid.h"
#include "menus/PopUp.h"

#include "platform/Clock.h"
#include "platform/Engine.h"
#include "platform/Files.h"
#include "platform/Object.h"
#include "platform/Prefs.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

#include <charconv>
#include <optional>
#include <stdexcept>

namespace game::goals {

using namespace game::data;
using namespace game::menus;

using namespace platform;

namespace {

// DayNumber accepts a single digit, so a cycle of more than 9 days would need a different length
// test there.
constexpr int kDaysInCycle = 7;
constexpr const char* kTimerTask = "timer";
constexpr const char* kKillTask = "kill_target";

std::string DayKey(int n) { return values::kDayPrefix + std::to_string(n); }

/// The moment "NowDate" holds, or null when it is no number or no moment the clock holds.
std::optional<Clock::time_point> ParseStoredDate(const std::string& text) {
    // from_chars stops at the first character that does not fit, so the end pointer is compared as
    // well: "123x" is refused although 123 was read.
    std::int64_t value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return PopUp::DecodeStoredDate(value);
}

}  // namespace

int DailyTasks::DayNumber(const std::string& day) {
    std::string prefix = values::kDayPrefix;
    if (day.size() != prefix.size() + 1 || day.compare(0, prefix.size(), prefix) != 0) return 0;
    // A character that is no digit also falls outside the range: 'x' - '0' is 72, which gives 0.
    int n = day.back() - '0';
    return n >= 1 && n <= kDaysInCycle ? n : 0;
}

void DailyTasks::Start() {
    Prefs& prefs = engine().prefs();
    // A value already present is kept, so the count carries over when the list starts again within
    // one run.
    if (!prefs.HasKey(keys::kTimer)) prefs.SetFloat(keys::kTimer, 0);
    try {
        checkDay();
        // A missing or malformed day is stored as the first day before the document is read, so
        // the number shown and the key readingData looks up agree.
        int n = DayNumber(prefs.GetString(keys::kDay));
        if (n == 0) {
            prefs.SetString(keys::kDay, values::kFirstDay);
            n = 1;
        }
        // The content update's copy wins when it is usable; otherwise the built-in document.
        bool downloaded = document.empty() && checkFileExists("Tasks");
        // Comes after checkFileExists, which can write its own text into the same label, so the
        // day number is what stays.
        if (day) day->text = "Day " + std::to_string(n);
        if (!downloaded) readingData(document.empty() ? ContentDocument::BuiltIn(engine(), "Tasks") : document);
        DrawingTasks();
    } catch (const std::exception& e) {
        engine().log().Error(std::string("daily tasks: ") + e.what());
    }
}

bool DailyTasks::checkFileExists(const std::string& file) {
    if (ContentDocument::ReadDownloaded(engine(), file, [this](const std::string& text) { readingData(text); }))
        return true;
    // A copy that exists but was not accepted leaves the label alone.
    if (day && !engine().files().Exists(getPath(file + ".xml"))) day->text = "There is no file exist";
    return false;
}

std::string DailyTasks::getPath(const std::string& name) const { return engine().files().PathOf(name); }

std::string DailyTasks::GetiPhoneDocumentsPath() const {
    return ContentDocument::DocumentsPath(engine().files().dataPath());
}

// Without the key, the next run's Start seeds the timer with 0 again.
void DailyTasks::OnApplicationQuit() { engine().prefs().DeleteKey(keys::kTimer); }

// Two conditions with separate effects: 24 hours gone moves the stored reference to now, and only
// if the day's tasks are also done does the day itself move. With day_3 stored and 25 hours
// passed, finished tasks give day_4, while unfinished ones keep day_3 and a new 24-hour count
// begins.
void DailyTasks::checkDay() {
    Prefs& prefs = engine().prefs();
    auto now = engine().clock().Now();
    if (!prefs.HasKey(keys::kNowDate)) prefs.SetString(keys::kNowDate, PopUp::StoredDate(now));
    // A first day the disk would not store still counts from now.
    std::string stored = prefs.GetString(keys::kNowDate, PopUp::StoredDate(now));
    std::optional<Clock::time_point> reference = ParseStoredDate(stored);
    if (!reference) {
        // Kept as it was, the day could never move on again; the day's 24 hours start now instead.
        engine().log().Warning("daily tasks: \"NowDate\" '" + stored +
                               "' is no moment the clock holds; the day is counted from now");
        prefs.SetString(keys::kNowDate, PopUp::StoredDate(now));
        reference = now;
    }
    currentDate = *reference;
    Difference = Clock::HoursBetween(currentDate, now);
    if (Difference < 24.0) return;

    // Opened before the first write so that the new reference moment and the day change belong
    // together. It is scoped, so the early return below ends it too, with just the reference
    // written.
    Prefs::Transaction dayChange(prefs);
    prefs.SetString(keys::kNowDate, PopUp::StoredDate(now));
    if (prefs.GetString(keys::kDailyTaskAll) != values::kDone) return;

    prefs.SetString(keys::kDailyTaskAll, values::kNotDone);
    int n = DayNumber(prefs.GetString(keys::kDay));
    // Day 6 gives day_7; 7 wraps to day_1, and so does 0, the result for a day that cannot be
    // read.
    std::string next = DayKey(n >= 1 && n < kDaysInCycle ? n + 1 : 1);
    prefs.SetString(keys::kDay, next);
    // These keys must be spelled exactly as DrawingTasks names its rows. Without the reset, a day
    // reached again one cycle later would still carry the states of its previous round.
    for (const char* type : {kTimerTask, kKillTask})
        prefs.SetString(std::string(type) + keys::kDailyTaskInfix + next, values::kNotDone);
    GameConstants::resetDailyPrefs(prefs);
}

void DailyTasks::readingData(const std::string& text) {
    ContentDocument doc(text);
    std::string today = engine().prefs().GetString(keys::kDay);
    pugi::xml_node list = doc.list().child(today.c_str());
    // With no element for today, the arrays and size keep what they held.
    if (!list) return;
    // Parsed aside first, so a bad number leaves no half-read day behind.
    std::vector<std::string> titles, types, rewards;
    std::vector<int> targets, values;
    for (pugi::xml_node task = list.first_child(); task; task = task.next_sibling()) {
        if (task.type() != pugi::node_element) continue;
        titles.push_back(FieldText(task.child("title")));
        types.push_back(FieldText(task.child("task_type")));
        rewards.push_back(FieldText(task.child("reward_type")));
        targets.push_back(TaskNumber(task, "task_target"));
        values.push_back(TaskNumber(task, "reward_value"));
        if (!AcceptAmount(values.back(), "daily task '" + titles.back() + "' reward", engine().log())) {
            rewards.back().clear();  // pays nothing, as an unknown reward type does
            values.back() = 0;
        }
    }
    // Each record was pushed once to all five lists, so this one length bounds them all.
    size = static_cast<int>(titles.size());
    engine().prefs().SetInt(keys::kTotalDailyTask, size);
    title = std::move(titles);
    task_type = std::move(types);
    reward_type = std::move(rewards);
    task_target = std::move(targets);
    reward_value = std::move(values);
}

// Works in two passes: the first creates the rows and takes the template's size from the first
// one, the second places and fills them once the grid is known. A record of another type gets no
// row but still counts in the grid, so its cell stays empty.
void DailyTasks::DrawingTasks() {
    for (GameObject* old : rows_) engine().Destroy(old);
    rows_.clear();
    if (!itemPrefab) return;
    auto* list = gameObject().GetComponent<RectTransform>();
    std::string today = engine().prefs().GetString(keys::kDay);
    Vec2 templateSize{0, 0};
    // The task index travels with the row because skipped records make positions in this list
    // differ from positions in the arrays.
    struct Made {
        int index;
        GameObject* row;
        DailyTaskComponent* item;
    };
    std::vector<Made> made;
    for (int i = 0; i < size; ++i) {
        const std::string& type = task_type[static_cast<size_t>(i)];
        if (type != kTimerTask && type != kKillTask) continue;
        GameObject& row = engine().Instantiate(itemPrefab, &transform());
        rows_.push_back(&row);
        // Must be read before Place, which overwrites sizeDelta with the cell size.
        if (made.empty())
            if (auto* rect = row.GetComponent<RectTransform>()) templateSize = rect->sizeDelta;
        // The name is the state key, built from type and day, so two tasks of one type on the same
        // day would share a state.
        row.name = type + keys::kDailyTaskInfix + today;
        Prefs& prefs = engine().prefs();
        if (!prefs.HasKey(row.name)) prefs.SetString(row.name, values::kNotDone);
        auto* item = row.GetComponentInChildren<DailyTaskComponent>(true);
        if (!item) throw std::runtime_error("the row template '" + itemPrefab.name + "' has no DailyTaskComponent");
        made.push_back({i, &row, item});
    }
    TaskGrid grid = TaskGrid::Make(list ? list->sizeDelta.x : 0, columnCount, templateSize, size);
    if (list) grid.Resize(*list);
    for (auto [i, row, item] : made) {
        auto at = static_cast<size_t>(i);
        grid.Place(*row, i);
        // The target means minutes for a timer task and a number of kills otherwise.
        if (task_type[at] == kTimerTask) item->setTimerStatus(task_target[at]);
        else item->totalKill = task_target[at];
        item->setReward(reward_type[at], reward_value[at]);
        if (item->TaskTitle) item->TaskTitle->text = title[at];
        item->taskType = task_type[at];
    }
}

}  // namespace game::goals
