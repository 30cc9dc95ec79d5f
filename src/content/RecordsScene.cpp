/*
 * Builds the records screen as three cards side by side: the hunter's totals, the lifetime kills
 * and a guide to the player's level. The code here only lays out labels and stores pointers to
 * them in two components, RecordsScreen on the canvas root and UIManager on the guide card. The
 * values start as "0" or empty, so a label that is not wired to its component keeps that text.
 */
#include "content/Scenes.h"

#include "content/hunt/HuntTemplates.h"
#include "content/menu/MenuArt.h"
#include "content/menu/MenuWidgets.h"
#include "data/GameDataReader.h"
#include "menus/RecordsScreen.h"
#include "menus/UIManager.h"

#include "platform/Engine.h"
#include "platform/Render.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiFactory.h"

namespace content {

using namespace platform;
using namespace content::menu;

namespace {

/// A caption on the left of a card row and its value on the right; returns the value label.
Text& Row(GameObject& card, const std::string& name, const std::string& caption, float y) {
    // Measured from the card's middle, the caption spans x -175 to 65 and the value 60 to 180,
    // which fits the 380 wide cards.
    Label(card, name + "Caption", caption, {0.5f, 0.5f}, {-55, y}, {240, 44}, 26, TextAnchor::MiddleLeft, kDim);
    Text& value = Label(card, name, "0", {0.5f, 0.5f}, {120, y}, {120, 44}, 32, TextAnchor::MiddleRight, kInk, true);
    // Lets a long number shrink from size 32 down to 18 to stay within its 120 wide box.
    value.bestFit = true;
    value.minSize = 18;
    return value;
}

}  // namespace

void BuildRecordsScene(Engine& engine) {
    hunt::AddAdsFacade(engine);
    MenuCamera(engine);
    engine.CreateObject("GameData").AddComponent<game::data::GameDataReader>();

    // Lives only for this call, so nothing built from it may keep a reference to it.
    MenuArt art;
    Canvas& canvas = ui::MakeCanvas(engine, "Canvas");
    GameObject& root = canvas.gameObject();
    Backdrop(art, root);
    Label(root, "recordsTitle", "Records", {0.5f, 1}, {0, -24}, {760, 70}, 52, TextAnchor::MiddleCenter, kAccent, true);

    auto* records = root.AddComponent<game::menus::RecordsScreen>();
    GameObject& hunter = Card(art, root, "hunterCard", {0.5f, 0.5f}, {-420, 10}, {380, 380});
    Label(hunter, "hunterTitle", "HUNTER", {0.5f, 1}, {0, -14}, {340, 44}, 30, TextAnchor::MiddleCenter, kAccent, true);
    records->playerLevel = &Row(hunter, "playerLevel", "Level", 70);
    records->totalScore = &Row(hunter, "totalScore", "Total score", 10);
    records->huntTotal = &Row(hunter, "huntTotal", "Deer hunted", -50);

    GameObject& kills = Card(art, root, "killsCard", {0.5f, 0.5f}, {0, 10}, {380, 380});
    Label(kills, "killsTitle", "LIFETIME KILLS", {0.5f, 1}, {0, -14}, {340, 44}, 30, TextAnchor::MiddleCenter, kAccent,
          true);
    // One row a kill counter, named as scripts print them; kinds that share a counter share its row.
    const struct {
        // counter is the key stored beside the label, name becomes the label's object name, and
        // caption is the text the player reads.
        const char *counter, *name, *caption;
    } rows[] = {{"Deer", "deerKills", "Deer and stags"},
                {"Bear", "bearKills", "Bears"},
                {"Rhino", "rhinoKills", "Rhinos and boars"},
                {"Rabit", "rabitKills", "Rabbits"},
                {"Fox", "foxKills", "Foxes"}};
    // Five rows, 55 apart, sit at 90, 35, -20, -75 and -130. A sixth at -185, being 44 high, would
    // reach -207 and leave the card, whose lower edge is at -190.
    float y = 90;
    for (const auto& row : rows) {
        records->kills.emplace_back(row.counter, &Row(kills, row.name, row.caption, y));
        y -= 55;
    }

    // The player's next level from the season catalogue: what is ahead.
    GameObject& guide = Card(art, root, "guideCard", {0.5f, 0.5f}, {420, 10}, {380, 380});
    Label(guide, "guideTitle", "LEVEL GUIDE", {0.5f, 1}, {0, -14}, {340, 44}, 30, TextAnchor::MiddleCenter, kAccent,
          true);
    auto* info = guide.AddComponent<game::menus::UIManager>();
    info->playersLevel = true;
    info->SEASON =
        &Label(guide, "SEASON", "", {0.5f, 0.5f}, {-110, 100}, {120, 36}, 26, TextAnchor::MiddleLeft, kInk, true);
    info->SERIES =
        &Label(guide, "SERIES", "", {0.5f, 0.5f}, {0, 100}, {100, 36}, 26, TextAnchor::MiddleCenter, kInk, true);
    Label(guide, "LEVELCaption", "Level", {0.5f, 0.5f}, {95, 100}, {70, 36}, 22, TextAnchor::MiddleRight, kDim);
    info->LEVEL =
        &Label(guide, "LEVEL", "", {0.5f, 0.5f}, {155, 100}, {40, 36}, 26, TextAnchor::MiddleRight, kInk, true);
    info->OBJECTIVE = &Label(guide, "OBJECTIVE", "", {0.5f, 0.5f}, {0, 60}, {340, 40}, 24);
    info->OBJECTIVE->bestFit = true;
    struct Item {
        const char* caption;
        // Address of the UIManager member that is to hold the label, so one loop can both create
        // the labels and wire them up.
        Ref<Text>* field;
        const char* name;
        // The middle of the caption and value pair, not the position of either label.
        float x, y;
    } items[] = {{"Time (s)", &info->LEVEL_TIME, "LEVEL_TIME", -90, 15},
                 {"Weather", &info->WEATHER, "WEATHER", 90, 15},
                 {"Cash", &info->CASH, "CASH", -90, -25},
                 {"Gold", &info->GOLD, "GOLD", 90, -25},
                 {"XP", &info->XP, "XP", -90, -65},
                 {"Gun", &info->GUN, "GUN", 90, -65},
                 {"Deer", &info->DEER, "DEER", -90, -105},
                 {"Bears", &info->BEAR, "BEAR", 90, -105},
                 {"Rhinos", &info->RHINO, "RHINO", -90, -145},
                 {"Rabbits", &info->RABIT, "RABIT", 90, -145}};
    for (Item& item : items) {
        // The caption goes 40 left of x and the value 45 right of it. For x = -90 the pair covers
        // -175 to 0, and for x = 90 it covers 5 to 180, so the two columns stay apart.
        Label(guide, std::string(item.name) + "Caption", item.caption, {0.5f, 0.5f}, {item.x - 40, item.y}, {90, 36},
              20, TextAnchor::MiddleLeft, kDim);
        *item.field = &Label(guide, item.name, "", {0.5f, 0.5f}, {item.x + 45, item.y}, {90, 36}, 22,
                             TextAnchor::MiddleRight, kInk, true);
        (*item.field)->bestFit = true;
        (*item.field)->minSize = 14;
    }

    // The pointer is captured by value because the click comes long after this function's locals
    // are gone.
    FaceButton(art, root, "back", "BACK", {{0, 0}, {24, 24}, {180, 70}}, {Look::Grey, 30},
               [records] { records->Back(); });
}

}  // namespace content
