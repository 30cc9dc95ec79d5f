#pragma once
// The daily task list: moves the seven-day cycle on when the day's tasks are all claimed and a day
// has passed, reads the day's tasks from the task document and lays out one row per task.
#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Template.h"

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

namespace platform {
class Text;
}  // namespace platform

namespace game::goals {

class DailyTasks : public platform::Component {
public:
    /// Tasks of the day.
    int size = 0;
    /// "Day 3".
    platform::Ref<platform::Text> day;
    /// Row template; must carry a DailyTaskComponent.
    platform::Template itemPrefab;
    int columnCount = 1;
    /// The document to read; empty = the content update's copy when usable, else the built-in
    /// "CustomData/Tasks".
    std::string document;
    std::vector<std::string> title, task_type, reward_type;
    std::vector<int> task_target, reward_value;
    /// The day check's working values: the stored reference moment and hours since it.
    std::chrono::system_clock::time_point currentDate;
    double Difference = 0;

    void Start() override;
    void OnApplicationQuit() override;

    void checkDay();
    /// Fills the arrays from the task document; throws when a number is not decimal.
    void readingData(const std::string& text);
    void DrawingTasks();
    /// Reads the content update's copy of `file` when it exists and passes ContentCheck; returns
    /// whether it did. With no copy at all the day label says so.
    bool checkFileExists(const std::string& file);
    /// The per-user data directory followed by `name`.
    std::string getPath(const std::string& name) const;
    std::string GetiPhoneDocumentsPath() const;

    /// "day_3" -> 3; 0 for anything but "day_" followed by 1 to 7.
    static int DayNumber(const std::string& day);

private:
    std::vector<platform::GameObject*> rows_;
};

}  // namespace game::goals
