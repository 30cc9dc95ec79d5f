/*
 * Builds the "MissionSelection" panel, where the player picks a season. `BuildSeasons` puts a
 * `LevelSelection` on the panel and gives it the season pictures, then two helpers store in it the
 * widgets they make. A click on a season button passes the season's name to `selectSeason`. The
 * same name keys the button's mark in `SeasonMarks`, which also refers to the `LevelSelection`, so
 * both must go by the same strings.
 */
#include "content/menu/MenuPanels.h"

#include "content/menu/MenuBuild.h"
#include "content/menu/SeasonMarks.h"
#include "data/GameConstants.h"
#include "menus/LevelSelection.h"
#include "platform/Object.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiFactory.h"

namespace content::menu {

using namespace platform;

namespace {

namespace seasons_at {
// The three season buttons in a column at the left, each a picture with its name on a strip.
const float kButtonX = -390;
// One entry per season, in the order of `choices` in `BuildSeasonButtons`. Steps of 140 leave 10
// between buttons 130 high.
const float kButtonY[] = {150, 10, -130};
const Vec2 kButtonSize{260, 130};
const Place kNameStrip{{0.5f, 0}, {0, 0}, {260, 36}};
// The selection frame: edges this thick and a "SELECTED" tag at the top.
const float kMarkEdge = 6;
const Place kMarkTag{{0.5f, 1}, {0, 0}, {150, 30}};
// The chosen season's picture in its frame, with the weather figures in a row under it.
const Place kPictureFrame{kCentre, {170, 60}, {584, 339}};
// 12 units smaller than the frame on each side, so the frame shows as an even border.
const Place kPicture{kCentre, {170, 60}, {560, 315}};
// Four figures centre at x -43, 99, 241 and 383, which is symmetric about the picture's centre at
// 170. The offset 213 is one and a half steps, so a changed step or number of figures needs a new
// offset.
const float kFiguresLeft = 170 - 213, kFigureStep = 142, kFiguresY = -168;
const Vec2 kFigureSize{140, 48};
const Place kNext{{1, 0}, {-24, 24}, {240, 84}};
}  // namespace seasons_at

/// The selection frame of one season button, hidden until its season is chosen.
GameObject& SeasonMark(GameObject& button, const std::string& name, Vec2 size) {
    using namespace seasons_at;
    GameObject& mark = ui::MakeRect(button, name + "Mark", kCentre, {0, 0}, size);
    const Place edges[] = {{{0.5f, 1}, {0, 0}, {size.x, kMarkEdge}},
                           {{0.5f, 0}, {0, 0}, {size.x, kMarkEdge}},
                           {{0, 0.5f}, {0, 0}, {kMarkEdge, size.y}},
                           {{1, 0.5f}, {0, 0}, {kMarkEdge, size.y}}};
    // The edges lie over the button, so they give up touches and a tap on them can still select
    // the season.
    for (const Place& e : edges)
        ui::MakeImage(mark, name + "Edge", e.anchor, e.pos, e.size, kAccent).raycastTarget = false;
    Image& tag = ui::MakeImage(mark, name + "Tag", kMarkTag.anchor, kMarkTag.pos, kMarkTag.size, kAccent);
    tag.raycastTarget = false;
    Label(tag.gameObject(), name + "Selected", "SELECTED", {kCentre, {0, 0}, kMarkTag.size}, 20,
          TextAnchor::MiddleCenter, {0.15f, 0.1f, 0.02f, 1}, true);
    mark.SetActive(false);
    return mark;
}

/// The season buttons, each selecting its season and marked while it is the one selected.
void BuildSeasonButtons(MenuBuild& m, GameObject& panel, game::menus::LevelSelection* seasons) {
    using namespace seasons_at;
    struct Choice {
        const char* name;
        const char* label;
        SpritePtr picture;
    };
    auto* marks = panel.AddComponent<SeasonMarks>();
    marks->seasons = seasons;
    Choice choices[] = {{game::data::values::kSpring, "SPRING", m.Art().spring},
                        {game::data::values::kSnow, "SNOW", m.Art().snow},
                        {game::data::values::kAutumn, "AUTUMN", m.Art().autumn}};
    for (int i = 0; i < 3; ++i) {
        const Choice& c = choices[i];
        // The listener keeps its own copy of the name, since `choices` ends with this function.
        std::string name = c.name;
        Button& b = ui::MakeButton(panel, name, "", kCentre, {kButtonX, kButtonY[i]}, kButtonSize, Color::White());
        b.gameObject().GetComponent<Image>()->sprite = c.picture;
        b.onClick.AddListener([seasons, name] { seasons->selectSeason(name); });
        ui::MakeImage(b.gameObject(), name + "Strip", kNameStrip.anchor, kNameStrip.pos, kNameStrip.size,
                      {0, 0, 0, 0.55f})
            .raycastTarget = false;
        Label(b.gameObject(), name + "Label", c.label, kNameStrip, 24, TextAnchor::MiddleCenter, kInk, true);
        // The mark is a child of the button and the same size, so it moves with it.
        marks->marks.emplace_back(name, &SeasonMark(b.gameObject(), name, kButtonSize));
        // Compares the text, not the pointers. `LevelSelection` is given the spring and snow
        // buttons here; the autumn button is tied to it by its click listener and its mark.
        if (name == game::data::values::kSpring) seasons->spring = &b;
        if (name == game::data::values::kSnow) seasons->snow = &b;
    }
}

/// The chosen season's picture and its weather figures.
void BuildSeasonView(MenuBuild& m, GameObject& panel, game::menus::LevelSelection* seasons) {
    using namespace seasons_at;
    // Made before the picture, so that the picture draws over it.
    Card(m.Art(), panel, "seasonFrame", kPictureFrame, {0, 0, 0, 0.6f});
    Image& picture = ui::MakeImage(panel, "seasonImage", kPicture.anchor, kPicture.pos, kPicture.size, Color::White(),
                                   m.Art().autumn);
    picture.raycastTarget = false;
    seasons->seasonImage = &picture;
    struct Figure {
        const char* name;
        const char* caption;
        Ref<Text>* field;
    };
    // Each entry points at a field of `LevelSelection`, so the loop can store the new text
    // straight into it. The order here is the order on screen, left to right.
    Figure figures[] = {{"temperatureText", "TEMPERATURE", &seasons->temperatureText},
                        {"visibilityText", "VISIBILITY", &seasons->visibilityText},
                        {"fogText", "FOG", &seasons->fogText},
                        {"humidityText", "HUMIDITY", &seasons->humidityText}};
    float x = kFiguresLeft;
    for (Figure& f : figures) {
        *f.field = &CaptionedValue(panel, f.name, f.caption, {x, kFiguresY}, kFigureSize);
        x += kFigureStep;
    }
}

}  // namespace

GameObject& BuildSeasons(MenuBuild& m) {
    GameObject& panel = MenuPanel(*m.root, "MissionSelection").gameObject();
    PanelTitle(panel, "missionTitle", "Choose Season");
    auto* seasons = panel.AddComponent<game::menus::LevelSelection>();
    seasons->clicksound = m.clips.click;
    seasons->springImage = m.Art().spring;
    seasons->snowImage = m.Art().snow;
    seasons->autumnImage = m.Art().autumn;
    // Both helpers write into `seasons`, so the component has to exist before they run.
    BuildSeasonButtons(m, panel, seasons);
    BuildSeasonView(m, panel, seasons);
    m.MenuButton(panel, "mission_btns", "NEXT", seasons_at::kNext, {Look::Green, 40});
    m.BackButton(panel);
    return panel;
}

}  // namespace content::menu
