#pragma once
// The main menu with its daily task list and achievement list fed with documents written by the test.
#include "menus/MenuFixture.h"

#include "goals/DailyTaskComponent.h"
#include "goals/DailyTasks.h"
#include "goals/GameAchievement.h"
#include "goals/GameAchievementComponents.h"
#include "menus/PopUp.h"

#include "platform/Clock.h"

#include <chrono>
#include <cstdint>
#include <string>

namespace goals_testing {

using namespace platform;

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

    /// Every goals test runs on the engine's calendar clock, set to this moment (a whole second, so the
    /// stored date, in 100 ns ticks, holds it exactly) and advanced only by the frames the test steps.
    static platform::Clock::time_point Start() { return *platform::Clock::ParseIso8601("2026-12-24T10:00:00Z"); }

    GoalsTest() {
        engine.clock().Set(Start());
        prefs().SetInt("PheliDafa", 2);
    }

    /// A fresh menu whose daily list reads `document` when it starts (the next frame), in `columns`
    /// (0 keeps the scene's).
    game::DailyTasks& DailyList(const std::string& document, int columns = 0) {
        game::DailyTasks* list = nullptr;
        Rebuild([&] {
            list = engine.FindObjectOfType<game::DailyTasks>();
            list->document = document;
            if (columns) list->columnCount = columns;
        });
        dailyRows = &list->gameObject();
        return *list;
    }
    /// The same, started, with its rows' first frame run.
    game::DailyTasks& StartDaily(const std::string& document, int columns = 0) {
        game::DailyTasks& list = DailyList(document, columns);
        Step(2);
        return list;
    }

    /// A fresh menu whose achievement list builds itself from `document` as it wakes; rows started.
    game::GameAchievement& StartAchievements(const std::string& document, int columns = 0) {
        game::GameAchievement* list = nullptr;
        Rebuild([&] {
            list = engine.FindObjectOfType<game::GameAchievement>();
            list->document = document;
            if (columns) list->columnCount = columns;
        });
        achRows = &list->gameObject();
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

    /// "NowDate" in its stored form, `seconds` before now on the engine's clock.
    std::string SecondsAgo(std::int64_t seconds) {
        return game::PopUp::StoredDate(engine.clock().Now() - std::chrono::seconds(seconds));
    }
};

}  // namespace goals_testing
