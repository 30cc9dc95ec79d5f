#pragma once
// The miniature main menu with a daily task list and an achievement list on their sub-panels, fed
// with documents written by the test, and plain row templates.
#include "menus/MenuFixture.h"

#include "goals/DailyTaskComponent.h"
#include "goals/DailyTasks.h"
#include "goals/GameAchievement.h"
#include "goals/GameAchievementComponents.h"
#include "menus/PopUp.h"

#include <chrono>
#include <string>

namespace goals_testing {

using namespace platform;

/// The widgets every row template carries, wired into a row component of type Row.
template <class Row>
Template RowTemplate(const std::string& name) {
    return {name, [](GameObject& root) {
                ui::RectOf(root).sizeDelta = {480, 120};
                auto* row = root.AddComponent<Row>();
                row->TaskTitle = &ui::MakeText(root, "TaskTitle", "template title", {0, 1}, {0, 0}, {200, 40});
                row->rewardText = &ui::MakeText(root, "rewardText", "", {1, 1}, {0, 0}, {100, 40});
                row->taskStatus = &ui::MakeText(root, "taskStatus", "", {0, 0}, {0, 0}, {100, 40});
                row->bar = &ui::MakeImage(root, "bar", {0, 0}, {120, 0}, {200, 20});
                row->bar->fillAmount = 0.5f;
                row->RewardIcon = &ui::MakeImage(root, "RewardIcon", {0, 0.5f}, {0, 0}, {40, 40});
                row->btn = &ui::MakeButton(root, "btn", "?", {1, 0}, {0, 0}, {120, 50});
                row->btn->onClick.AddListener([row] { row->ActionBtn(); });
                row->iconCash = menu_testing::MenuTest::Sprite("iconCash");
                row->icooGold = menu_testing::MenuTest::Sprite("icooGold");
                row->Completed = menu_testing::Clip("Completed");
                row->Collected = menu_testing::Clip("Collected");
            }};
}

/// A task or achievement record.
struct Record {
    std::string title, type, target, rewardType, reward;
};

inline std::string RecordXml(const Record& r, int i) {
    std::string tag = "item_" + std::to_string(i);
    return "<" + tag + "><title>" + r.title + "</title><task_type>" + r.type + "</task_type><task_target>" + r.target +
           "</task_target><reward_type>" + r.rewardType + "</reward_type><reward_value>" + r.reward +
           "</reward_value></" + tag + ">";
}

/// A task document whose day `day` holds `tasks`.
inline std::string TaskDocument(const std::string& day, const std::vector<Record>& tasks) {
    std::string body;
    for (size_t i = 0; i < tasks.size(); ++i) body += RecordXml(tasks[i], static_cast<int>(i));
    return "<Tasks><Info/><Days><" + day + ">" + body + "</" + day + "></Days></Tasks>";
}

inline std::string AchievementDocument(const std::vector<Record>& goals) {
    std::string body;
    for (size_t i = 0; i < goals.size(); ++i) body += RecordXml(goals[i], static_cast<int>(i));
    return "<Achievements><List>" + body + "</List></Achievements>";
}

struct GoalsTest : menu_testing::MenuTest {
    GameObject* dailyRows = nullptr;
    GameObject* achRows = nullptr;

    GoalsTest() { prefs().SetInt("PheliDafa", 2); }

    /// A daily list on its sub-panel that reads `document` when it starts (the next frame).
    game::DailyTasks& DailyList(const std::string& document, int columns = 1) {
        if (!gc) Open();
        dailyRows = &ui::MakeRect(*panels["DailyTasks"], "DailyTasksRows", {0.5f, 0.5f}, {0, -70}, {960, 220});
        auto* list = dailyRows->AddComponent<game::DailyTasks>();
        list->itemPrefab = RowTemplate<game::DailyTaskComponent>("DailyRow");
        list->columnCount = columns;
        list->document = document;
        list->day = &ui::MakeText(*panels["DailyTasks"], "dayCaption", "", {0.5f, 1}, {0, 0}, {200, 40});
        return *list;
    }
    /// The same, started, with its rows' first frame run.
    game::DailyTasks& StartDaily(const std::string& document, int columns = 1) {
        game::DailyTasks& list = DailyList(document, columns);
        Step(2);
        return list;
    }

    /// An achievement list that builds itself from `document` as it is enabled; rows started.
    game::GameAchievement& StartAchievements(const std::string& document, int columns = 1) {
        if (!gc) Open();
        achRows = &ui::MakeRect(*panels["GameAch"], "GameAchRows", {0.5f, 0.5f}, {0, -70}, {960, 220});
        achRows->SetActive(false);
        auto* list = achRows->AddComponent<game::GameAchievement>();
        list->itemPrefab = RowTemplate<game::GameAchievementComponents>("AchRow");
        list->columnCount = columns;
        list->document = document;
        achRows->SetActive(true);
        Step(1);
        return *list;
    }

    template <class Row>
    Row* RowNamed(const std::string& name) {
        GameObject* o = engine.Find(name);
        return o ? o->GetComponent<Row>() : nullptr;
    }

    std::string Label(Button* b) {
        auto* t = b->gameObject().GetComponentInChildren<Text>();
        return t ? t->text : "<no label>";
    }
    std::string PopUpTitle(const std::string& name) {
        GameObject* o = engine.Find(name);
        auto* p = o ? o->GetComponent<game::PopUp>() : nullptr;
        return p ? p->title->text : "<none>";
    }
    std::string PopUpMessage(const std::string& name) {
        GameObject* o = engine.Find(name);
        auto* p = o ? o->GetComponent<game::PopUp>() : nullptr;
        return p ? p->msg->text : "<none>";
    }
    /// Closes the dialog named `name`, as its OK button would.
    void Dismiss(const std::string& name) {
        if (GameObject* o = engine.Find(name)) o->GetComponent<game::PopUp>()->closePopUp();
        StepSeconds(0.5);
    }
    int Plays(const std::string& clip) {
        int n = 0;
        for (const auto& p : engine.audio().played()) n += p.clip == clip;
        return n;
    }

    /// "NowDate" in its stored form, `hours` before now.
    static std::string HoursAgo(double hours) {
        auto moment =
            std::chrono::system_clock::now() - std::chrono::duration_cast<std::chrono::system_clock::duration>(
                                                   std::chrono::duration<double, std::ratio<3600>>(hours));
        return game::PopUp::StoredDate(moment);
    }
};

}  // namespace goals_testing
