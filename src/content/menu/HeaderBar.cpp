#include "content/menu/MenuPanels.h"

#include "content/menu/MenuBuild.h"
#include "menus/GameController.h"
#include "platform/Object.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiFactory.h"

namespace content::menu {

using namespace platform;

namespace {

// The header's layout: a strip across the top of the 1280 x 720 reference screen; the level and the
// experience from its left edge, the balances from its right edge.
namespace header_at {
const float kHeight = 84;
const Color kShade{0.03f, 0.06f, 0.04f, 0.78f};
const Vec2 kLeft{0, 0.5f}, kRight{1, 0.5f};
const Place kLevelBadge{kLeft, {14, 0}, {76, 76}};
const Place kLevel{kLeft, {22, -3}, {60, 40}};
const Place kXpCaption{kLeft, {104, 22}, {250, 24}};
const Place kXpBar{kLeft, {104, -2}, {250, 22}};
const Place kXpText{kLeft, {104, -28}, {250, 26}};
// Each balance is a value box with its icon to the left, laid out leftwards from the right margin.
const float kBalancesRight = -20, kBalanceHeight = 50, kValueToIcon = 6, kIconSize = 50, kBalanceGap = 22;
const float kScoreWidth = 140, kGoldWidth = 110, kCashWidth = 150;
// The one-line notice ("Cash 50 Added") at the bottom centre, over every panel.
const Place kNotice{{0.5f, 0}, {0, 18}, {560, 40}};
}  // namespace header_at

/// Cash, gold and score from the right edge: each value, then its icon to its left.
void BuildBalances(MenuBuild& m, GameObject& header) {
    using namespace header_at;
    game::menus::GameController& gc = *m.gc;
    struct Slot {
        const char* name;
        SpritePtr icon;
        float width;
        Ref<Text>* field;
    };
    Slot slots[] = {{"scoreTxt", m.Art().score, kScoreWidth, &gc.scoreTxt},
                    {"goldTxt", m.Art().gold, kGoldWidth, &gc.goldTxt},
                    {"cashTxt", m.Art().cash, kCashWidth, &gc.cashTxt}};
    float right = kBalancesRight;
    for (Slot& slot : slots) {
        Text& value = Label(header, slot.name, "0", {kRight, {right, 0}, {slot.width, kBalanceHeight}}, 30,
                            TextAnchor::MiddleLeft, kInk, true);
        value.bestFit = true;
        value.minSize = 20;
        *slot.field = &value;
        right -= slot.width + kValueToIcon;
        Picture(header, std::string(slot.name) + "Icon", slot.icon, {kRight, {right, 0}, Vec2{kIconSize}});
        right -= kIconSize + kBalanceGap;
    }
}

}  // namespace

void BuildHeader(MenuBuild& m) {
    using namespace header_at;
    GameObject& header = ui::MakeRect(*m.root, "Header", {0.5f, 1}, {0, 0}, {1280, kHeight});
    ui::RectOf(header).anchorMin = {0, 1};
    ui::RectOf(header).anchorMax = {1, 1};
    ui::RectOf(header).sizeDelta = {0, kHeight};
    header.AddComponent<Image>()->color = kShade;
    game::menus::GameController& gc = *m.gc;

    Picture(header, "levelBadge", m.Art().star, kLevelBadge);
    gc.lvlTxt = &Label(header, "lvlTxt", "1", kLevel, 28, TextAnchor::MiddleCenter, {0.25f, 0.15f, 0.02f, 1}, true);
    Label(header, "xpCaption", "EXPERIENCE", kXpCaption, 18, TextAnchor::MiddleLeft, kDim);
    gc.xpBar = &Bar(header, "xpBar", kXpBar, {0.95f, 0.65f, 0.15f, 1});
    gc.xpText = &Label(header, "xpText", "0/0", kXpText, 20, TextAnchor::MiddleLeft, kInk);
    BuildBalances(m, header);
    gc.callback = &Label(*m.root, "callback", "", kNotice, 26, TextAnchor::MiddleCenter, kAccent, true);
}

}  // namespace content::menu
