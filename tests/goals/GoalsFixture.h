#pragma once
// The daily task list and the achievement list fed with documents written by the test, each with a
// row template of the widgets the rows fill in, beside the main menu controller whose wallet pays the
// claims and whose dialog template says so. Only what the goals use is built: no scene.
#include "EngineFixture.h"

#include "goals/DailyTaskComponent.h"
#include "goals/DailyTasks.h"
#include "goals/GameAchievement.h"
#include "goals/GameAchievementComponents.h"
#include "menus/GameController.h"
#include "menus/PopUp.h"

#include "platform/Audio.h"
#include "platform/Clock.h"
#include "platform/Template.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiFactory.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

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

inline AudioClipPtr Clip(const char* name) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = name;
    return clip;
}

/// A row of either list with the widgets the goals fill in; its button claims.
template <class Row>
Template RowTemplate(const char* name, Vec2 size) {
    return {name, [size](GameObject& root) {
                auto* row = root.AddComponent<Row>();
                ui::RectOf(root).sizeDelta = size;
                row->TaskTitle = &ui::MakeText(root, "TaskTitle", "", {0, 1}, {0, 0}, {size.x / 2, size.y / 2});
                row->rewardText = &ui::MakeText(root, "rewardText", "", {1, 0.5f}, {0, 0}, {size.x / 4, size.y / 2});
                row->taskStatus = &ui::MakeText(root, "taskStatus", "", {0, 0}, {0, 0}, {size.x / 2, size.y / 2});
                row->bar = &ui::MakeImage(root, "bar", {0, 0}, {0, 0}, {size.x / 4, size.y / 4});
                row->RewardIcon = &ui::MakeImage(root, "RewardIcon", {0, 0.5f}, {0, 0}, {size.y, size.y});
                row->btn = &ui::MakeButton(root, "btn", "In Progress", {1, 0.5f}, {0, 0}, {size.x / 5, size.y / 2});
                row->btn->onClick.AddListener([row] { row->ActionBtn(); });
                row->iconCash = std::make_shared<Sprite>();
                row->icooGold = std::make_shared<Sprite>();
                row->Completed = Clip("taskCompleted");
                row->Collected = Clip("taskCollected");
            }};
}

/// The menu's dialog: a title, a message and a button.
inline Template DialogTemplate() {
    return {"popup", [](GameObject& root) {
                auto* dialog = root.AddComponent<game::menus::PopUp>();
                dialog->title = &ui::MakeText(root, "title", "", {0.5f, 0.7f}, {0, 0}, {600, 60});
                dialog->msg = &ui::MakeText(root, "msg", "", {0.5f, 0.5f}, {0, 0}, {600, 120});
                Button& ok = ui::MakeButton(root, "action", "OK", {0.5f, 0.2f}, {0, 0}, {200, 60});
                dialog->buttonText = ok.gameObject().GetComponentInChildren<Text>();
                ok.onClick.AddListener([dialog] { dialog->PopUpAction(); });
            }};
}

struct GoalsTest : testing_support::EngineTest {
    // The sizes the main menu gives the lists and their rows, so the grids here are the game's.
    static constexpr Vec2 kListSize{960, 300}, kDailyRow{960, 110}, kAchievementRow{480, 100};
    static constexpr int kDailyColumns = 1, kAchievementColumns = 2;
    static constexpr int kPlayerLevels = 50;

    game::menus::GameController* gc = nullptr;
    GameObject* dailyRows = nullptr;
    GameObject* achRows = nullptr;

    Prefs& prefs() { return engine.prefs(); }

    /// Every goals test runs on the engine's calendar clock, set to this moment (a whole second, so the
    /// stored date, in 100 ns ticks, holds it exactly) and advanced only by the frames the test steps.
    static platform::Clock::time_point Start() { return *platform::Clock::ParseIso8601("2026-12-24T10:00:00Z"); }

    GoalsTest() {
        engine.clock().Set(Start());
        prefs().SetInt("PheliDafa", 2);
    }

    /// Builds the controller and both lists; they wake when this returns and start on the next frame.
    /// `beforeWake` runs once they are made, before any of them wakes.
    void Build(const std::function<void()>& beforeWake = {}) {
        Engine::BuildScope scope(engine);
        GameObject& canvas = ui::MakeCanvas(engine, "MainMenuCanvas").gameObject();
        gc = canvas.AddComponent<game::menus::GameController>();
        gc->popup = DialogTemplate();
        // The controller's start reads the player-level document into its tables; the goals read none.
        gc->xpNeed.assign(kPlayerLevels, 1000);
        gc->playerLevel.assign(kPlayerLevels, 1);
        dailyRows = &ui::MakeRect(canvas, "DailyTasksRows", {0.5f, 0.5f}, {0, 0}, kListSize);
        auto* daily = dailyRows->AddComponent<game::goals::DailyTasks>();
        daily->itemPrefab = RowTemplate<game::goals::DailyTaskComponent>("DailyTaskRow", kDailyRow);
        daily->columnCount = kDailyColumns;
        daily->day = &ui::MakeText(canvas, "dayCaption", "", {0.5f, 0.5f}, {380, 100}, {180, 44});
        achRows = &ui::MakeRect(canvas, "GameAchRows", {0.5f, 0.5f}, {0, 0}, kListSize);
        auto* lifetime = achRows->AddComponent<game::goals::GameAchievement>();
        lifetime->itemPrefab = RowTemplate<game::goals::GameAchievementComponents>("AchievementRow", kAchievementRow);
        lifetime->columnCount = kAchievementColumns;
        if (beforeWake) beforeWake();
    }
    /// Builds and runs the first frame (every Start).
    void Open() {
        Build();
        Step(1);
    }
    /// Everything built again, as a new visit to the menu builds it.
    void Rebuild(const std::function<void()>& beforeWake = {}) {
        if (gc) engine.UnloadSceneObjects();
        Build(beforeWake);
    }

    /// A fresh menu whose daily list reads `document` when it starts (the next frame), in `columns`
    /// (0 keeps the menu's).
    game::goals::DailyTasks& DailyList(const std::string& document, int columns = 0) {
        game::goals::DailyTasks* list = nullptr;
        Rebuild([&] {
            list = engine.FindObjectOfType<game::goals::DailyTasks>();
            list->document = document;
            if (columns) list->columnCount = columns;
        });
        dailyRows = &list->gameObject();
        return *list;
    }
    /// The same, started, with its rows' first frame run.
    game::goals::DailyTasks& StartDaily(const std::string& document, int columns = 0) {
        game::goals::DailyTasks& list = DailyList(document, columns);
        Step(2);
        return list;
    }

    /// A fresh menu whose achievement list builds itself from `document` as it wakes; rows started.
    game::goals::GameAchievement& StartAchievements(const std::string& document, int columns = 0) {
        game::goals::GameAchievement* list = nullptr;
        Rebuild([&] {
            list = engine.FindObjectOfType<game::goals::GameAchievement>();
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
        auto* p = o ? o->GetComponent<game::menus::PopUp>() : nullptr;
        return p ? p->title->text : "<none>";
    }
    std::string PopUpMessage(const std::string& name) {
        GameObject* o = engine.Find(name);
        auto* p = o ? o->GetComponent<game::menus::PopUp>() : nullptr;
        return p ? p->msg->text : "<none>";
    }
    /// Closes the dialog named `name`, as its OK button would.
    void Dismiss(const std::string& name) {
        if (GameObject* o = engine.Find(name)) o->GetComponent<game::menus::PopUp>()->closePopUp();
        StepSeconds(0.5);
    }
    int Plays(const std::string& clip) {
        int n = 0;
        for (const auto& p : engine.audio().played()) n += p.clip == clip;
        return n;
    }

    /// "NowDate" in its stored form, `seconds` before now on the engine's clock.
    std::string SecondsAgo(std::int64_t seconds) {
        return game::menus::PopUp::StoredDate(engine.clock().Now() - std::chrono::seconds(seconds));
    }
};

}  // namespace goals_testing
