#pragma once
// The achievement list: reads the lifetime goals from the achievement document and lays out one row
// per goal, when the list becomes enabled.
#include "platform/Component.h"
#include "platform/Template.h"

#include <string>
#include <vector>

namespace game::goals {

class GameAchievement : public platform::Component {
public:
    int size = 0;
    /// Row template; must carry a GameAchievementComponents.
    platform::Template itemPrefab;
    int columnCount = 1;
    /// The document to read; empty = the content update's copy when usable, else the built-in
    /// "CustomData/Achievements".
    std::string document;
    std::vector<std::string> title, task_type, reward_type;
    std::vector<int> task_target, reward_value;

    void OnEnable() override;

    /// Fills the arrays from the achievement document; throws when a number is not decimal.
    void readingData(const std::string& text);
    void DrawingTasks();
    /// Reads the content update's copy of `file` when it exists and passes ContentCheck; returns
    /// whether it did.
    bool checkFileExists(const std::string& file);
    /// The per-user data directory followed by `name`.
    std::string getPath(const std::string& name) const;
    std::string GetiPhoneDocumentsPath() const;

private:
    std::vector<platform::GameObject*> rows_;
};

}  // namespace game::goals
