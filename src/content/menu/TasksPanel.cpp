#include "content/menu/MenuPanels.h"

#include "content/menu/MenuBuild.h"
#include "content/menu/TabFaces.h"
#include "goals/DailyTaskComponent.h"
#include "goals/DailyTasks.h"
#include "goals/GameAchievement.h"
#include "goals/GameAchievementComponents.h"
#include "platform/Object.h"
#include "platform/Template.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiFactory.h"

namespace content::menu {

using namespace platform;

namespace {

namespace tasks_at {
// The DAILY TASKS and ACHIEVEMENTS tabs over one card per list; a list's caption, its rows under it.
// Rows are at least 100 tall and start 48 units under the tabs' touch areas, so each claim button's
// touch area reaches 96 units (48 CSS pixels at 640 x 360) without meeting another's.
const Place kDailyTab{kCentre, {-160, 195}, {300, 64}};
const Place kLifetimeTab{kCentre, {160, 195}, {300, 64}};
const Place kCard{kCentre, {0, -35}, {1000, 370}};
const Place kCaption{kCentre, {0, 122}, {600, 44}};
const Place kDay{kCentre, {380, 122}, {180, 44}};
const Place kRows{kCentre, {0, -45}, {960, 300}};
// The daily list's two rows one under the other; the achievements in two columns.
const Vec2 kDailyRow{960, 110}, kAchievementRow{480, 100};
const int kDailyColumns = 1, kAchievementColumns = 2;
}  // namespace tasks_at

/// The widgets of a task or achievement row, placed relative to the row so they fit any cell.
struct TaskRowWidgets {
    Text* title = nullptr;
    Text* reward = nullptr;
    Text* status = nullptr;
    Image* bar = nullptr;
    Image* icon = nullptr;
    Button* btn = nullptr;
};

TaskRowWidgets BuildTaskRow(MenuArt& art, GameObject& root, Vec2 size, std::function<void()> onClaim) {
    root.layer = 5;
    ui::RectOf(root).sizeDelta = size;
    // The row's card sits inset in its cell, so neighbouring rows stand apart.
    Image& back = ui::MakeImage(root, "rowBack", {0.5f, 0.5f}, {0, 0}, size, {0.1f, 0.17f, 0.13f, 0.9f});
    ui::RectOf(back.gameObject()).Stretch(4, 4, 4, 4);
    float w = size.x, h = size.y;
    int font = static_cast<int>(h * 0.28f);
    // From the right: the button, the reward beside it; from the left: the icon, then the title over
    // the bar and the status. Nothing runs into its neighbour.
    const float pad = w * 0.025f, btnW = w * 0.2f, rewardW = w * 0.17f, left = h * 0.86f, barW = w * 0.19f;
    const float titleW = w - left - (pad + btnW + pad + rewardW + pad);
    TaskRowWidgets r;
    r.icon = &Picture(root, "RewardIcon", art.cash, {0, 0.5f}, {h * 0.12f, 0}, {h * 0.62f, h * 0.62f});
    r.title = &Label(root, "TaskTitle", "", {0, 1}, {left, -h * 0.08f}, {titleW, h * 0.42f}, font,
                     TextAnchor::MiddleLeft, kInk, true);
    r.bar = &Bar(root, "bar", {0, 0}, {left, h * 0.16f}, {barW, h * 0.2f}, {0.35f, 0.8f, 0.35f, 1});
    r.status = &Label(root, "taskStatus", "", {0, 0}, {left + barW + pad, h * 0.08f}, {titleW - barW - pad, h * 0.38f},
                      font, TextAnchor::MiddleLeft, kDim);
    r.reward = &Label(root, "rewardText", "", {1, 0.5f}, {-(pad + btnW + pad), 0}, {rewardW, h * 0.5f}, font,
                      TextAnchor::MiddleRight, kAccent, true);
    // Long captions and big numbers shrink into the narrow cells of the two-column list.
    for (Text* t : {r.title, r.status, r.reward}) {
        t->bestFit = true;
        t->minSize = 10;
    }
    r.btn = &FaceButton(art, root, "btn", "In Progress", {{1, 0.5f}, {-pad, 0}, {btnW, h * 0.6f}},
                        {Look::Green, static_cast<int>(h * 0.24f)}, std::move(onClaim));
    // A progress or a caption broken over two lines reads as two things: they shrink instead.
    r.status->wordWrap = false;
    if (Transform* caption = r.btn->transform().Find("btnLabel"))
        if (auto* t = caption->gameObject().GetComponent<Text>()) {
            t->wordWrap = false;
            t->minSize = 8;
        }
    return r;
}

// Daily-task and achievement rows share their widgets and field names.
template <class Row>
Template TaskRowTemplate(const char* name, std::shared_ptr<MenuArt> art, Clips clips, platform::Vec2 size) {
    return {name, [art, clips, size](GameObject& root) {
                auto* row = root.AddComponent<Row>();
                TaskRowWidgets w = BuildTaskRow(*art, root, size, [row] { row->ActionBtn(); });
                row->TaskTitle = w.title;
                row->rewardText = w.reward;
                row->taskStatus = w.status;
                row->bar = w.bar;
                row->btn = w.btn;
                row->RewardIcon = w.icon;
                row->iconCash = art->cash;
                row->icooGold = art->gold;
                if constexpr (requires { row->clicked; }) row->clicked = clips.click;
                row->Completed = clips.popup;
                row->Collected = clips.collect;
            }};
}

Template DailyTaskRowTemplate(std::shared_ptr<MenuArt> art, Clips clips) {
    return TaskRowTemplate<game::goals::DailyTaskComponent>("DailyTaskRow", std::move(art), clips, tasks_at::kDailyRow);
}

Template AchievementRowTemplate(std::shared_ptr<MenuArt> art, Clips clips) {
    return TaskRowTemplate<game::goals::GameAchievementComponents>("AchievementRow", std::move(art), clips,
                                                                   tasks_at::kAchievementRow);
}

/// The daily list shows its two tasks one under the other; the lifetime goals sit in two columns.
void AddTaskList(MenuBuild& m, GameObject& rows, bool daily) {
    if (daily) {
        auto* list = rows.AddComponent<game::goals::DailyTasks>();
        list->itemPrefab = DailyTaskRowTemplate(m.art, m.clips);
        list->columnCount = tasks_at::kDailyColumns;
        list->day = &Label(rows.transform().parent()->gameObject(), "dayCaption", "", tasks_at::kDay, 28,
                           TextAnchor::MiddleRight, kAccent, true);
    } else {
        auto* list = rows.AddComponent<game::goals::GameAchievement>();
        list->itemPrefab = AchievementRowTemplate(m.art, m.clips);
        list->columnCount = tasks_at::kAchievementColumns;
    }
}

}  // namespace

GameObject& BuildTasks(MenuBuild& m, std::vector<Ref<GameObject>>& subPanels) {
    using namespace tasks_at;
    GameObject& panel = MenuPanel(*m.root, "Tasks").gameObject();
    PanelTitle(panel, "tasksTitle", "Tasks");
    Button& daily = m.MenuButton(panel, "daily_tasks", "DAILY TASKS", kDailyTab, {Look::TabNormal, 26});
    Button& lifetime = m.MenuButton(panel, "achievements", "ACHIEVEMENTS", kLifetimeTab, {Look::TabNormal, 26});
    const char* names[][2] = {{"DailyTasks", "Today's goals"}, {"GameAch", "Lifetime goals"}};
    for (auto& [name, caption] : names) {
        CanvasGroup& sub = ui::MakePanel(panel, name);
        Card(m.Art(), sub.gameObject(), std::string(name) + "Card", kCard);
        Label(sub.gameObject(), std::string(name) + "Caption", caption, kCaption, 30, TextAnchor::MiddleCenter, kDim,
              true);
        // The rows of the day's tasks and of the achievements go here.
        GameObject& rows =
            ui::MakeRect(sub.gameObject(), std::string(name) + "Rows", kRows.anchor, kRows.pos, kRows.size);
        AddTaskList(m, rows, std::string(name) == "DailyTasks");
        subPanels.push_back(&sub.gameObject());
    }
    auto* faces = panel.AddComponent<TabFaces>();
    GameObject* dailyPanel = subPanels[subPanels.size() - 2].get();
    GameObject* lifetimePanel = subPanels.back().get();
    AddTab(m.Art(), *faces, daily, [dailyPanel] { return GroupShown(dailyPanel); });
    AddTab(m.Art(), *faces, lifetime, [lifetimePanel] { return GroupShown(lifetimePanel); });
    m.BackButton(panel);
    return panel;
}

}  // namespace content::menu
