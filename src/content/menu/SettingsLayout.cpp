#include "content/menu/SettingsLayout.h"

#include "content/menu/MenuBuild.h"
#include "content/menu/TabFaces.h"

#include "platform/Log.h"
#include "platform/Object.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiFactory.h"

namespace content::menu {

using namespace platform;

// The panel's layout, from its centre on the 1280 x 720 reference screen (the panel is 636 tall, under
// the header). A touch area is at least 96 units (48 CSS pixels at 640 x 360) each way: rows of
// controls are 100 apart, and nothing else takes a touch within 48 units of the tabs or of BACK.
namespace settings_at {
const Place kTitle{kCentre, {-495, 266}, {250, 64}};
// The tabs share the title row, to the title's right, 48 units clear of the header (which takes touches).
const float kFirstTabX = -200, kTabStep = 320, kTabY = 266;
const Vec2 kTabSize{300, 64};
// One card behind the two columns of a page.
const Place kCard{kCentre, {0, 9}, {1200, 446}};
const float kLeftX = -295, kRightX = 295;
const float kRowWidth = 550, kRowHeight = 56;
const float kControlRow = 100, kCaptionRow = 44;
// Rows start under the tabs' touch areas; the left column ends above BACK's, the right one at the card's edge.
const float kTop = 220, kLeftBottom = -185, kRightBottom = -226;
const int kFont = 24;
// A slider's touch area is the row's height; its track is drawn thinner, with the knob over it.
const float kTrackHeight = 12, kKnob = 44;
}  // namespace settings_at

void SettingsPages::Show(const std::string& name) {
    bool known = false;
    for (const Page& p : pages) known = known || p.name == name;
    if (!known) return;
    for (const Page& p : pages)
        if (CanvasGroup* g = p.group.get()) g->Show(p.name == name);
}

std::string SettingsPages::shown() const {
    for (const Page& p : pages)
        if (const CanvasGroup* g = p.group.get(); g && g->alpha == 1.0f) return p.name;
    return "";
}

namespace {

/// The box at the left of the row, the label right beside it in the panel's type size.
void FitToggle(Toggle& t, float width) {
    using namespace settings_at;
    GameObject& o = t.gameObject();
    ui::RectOf(o).sizeDelta = {width, kRowHeight};
    if (Transform* box = o.transform().Find(o.name + "Box")) {
        auto& rect = ui::RectOf(box->gameObject());
        rect.anchoredPosition = {kRowHeight * 0.1f, 0};
        rect.sizeDelta = Vec2{kRowHeight * 0.8f};
        if (Transform* check = box->Find(o.name + "Check"))
            ui::RectOf(check->gameObject()).sizeDelta = Vec2{kRowHeight * 0.5f};
    }
    if (Transform* label = o.transform().Find(o.name + "Label")) {
        label->gameObject().GetComponent<Text>()->fontSize = kFont;
        auto& rect = ui::RectOf(label->gameObject());
        rect.anchoredPosition = {kRowHeight + 8, 0};
        rect.sizeDelta = {width - kRowHeight - 8, kRowHeight};
    }
}

/// A slider the row's height, drawn as a thin track with the menu's knob at its value.
Slider& MenuSlider(MenuArt& art, GameObject& page, const std::string& name, Vec2 at, float width, float min, float max,
                   float value) {
    using namespace settings_at;
    Slider& s = ui::MakeSlider(page, name, kCentre, at, {width, kRowHeight}, min, max, value);
    // The slider's own image is its touch area: nearly clear, so only the track shows.
    s.gameObject().GetComponent<Image>()->color = {0, 0, 0, 0.01f};
    const float inset = (kRowHeight - kTrackHeight) / 2;
    Image& track =
        ui::MakeImage(s.gameObject(), name + "Track", kCentre, {0, 0}, {width, kTrackHeight}, {0, 0, 0, 0.6f});
    track.raycastTarget = false;
    ui::RectOf(track.gameObject()).Stretch(0, inset, 0, inset);
    if (Image* fill = s.fill.get()) {
        ui::RectOf(fill->gameObject()).Stretch(0, inset, 0, inset);
        fill->color = kAccent;
        fill->transform().SetAsLastSibling();
    }
    if (RectTransform* handle = s.handle.get()) {
        handle->sizeDelta = Vec2{kKnob};
        if (auto* image = handle->gameObject().GetComponent<Image>()) {
            image->sprite = art.knob;
            image->color = Color::White();
        }
        handle->transform().SetAsLastSibling();
    }
    return s;
}

}  // namespace

SettingsColumn::SettingsColumn(MenuArt& art, GameObject& page, const std::string& pageName, float x, Log& log)
    : art_(art), page_(page), pageName_(pageName), x_(x), y_(settings_at::kTop), log_(log) {}

Vec2 SettingsColumn::Take(float height, const std::string& name) {
    using namespace settings_at;
    float bottom = x_ < 0 ? kLeftBottom : kRightBottom;
    if (y_ - height < bottom)
        log_.Error("settings: no room left for " + name + " on the page " + pageName_ +
                   "; give it another page or column");
    Vec2 at{x_, y_ - height / 2};
    y_ -= height;
    return at;
}

Toggle& SettingsColumn::Switch(const std::string& name, const std::string& label, std::function<void(bool)> onChange,
                               bool on) {
    using namespace settings_at;
    Toggle& t = ui::MakeToggle(page_, name, label, kCentre, Take(kControlRow, name), {kRowWidth, kRowHeight}, on);
    FitToggle(t, kRowWidth);
    t.onValueChanged.AddListener(std::move(onChange));
    return t;
}

Slider& SettingsColumn::Range(const std::string& name, const std::string& label, float min, float max,
                              std::function<void(float)> onChange) {
    using namespace settings_at;
    Vec2 at = Take(kControlRow, name);
    Label(page_, name + "Label", label, kCentre, at - Vec2{kRowWidth * 0.27f, 0}, {kRowWidth * 0.46f, kRowHeight},
          kFont, TextAnchor::MiddleLeft);
    Slider& s = MenuSlider(art_, page_, name, at + Vec2{kRowWidth * 0.24f, 0}, kRowWidth * 0.48f, min, max, min);
    s.onValueChanged.AddListener(std::move(onChange));
    return s;
}

Slider& SettingsColumn::SwitchWithSlider(const std::string& name, const std::string& label,
                                         std::function<void(bool)> onSwitch, const std::string& sliderName,
                                         std::function<void(float)> onSlide, Toggle*& toggle) {
    using namespace settings_at;
    Vec2 at = Take(kControlRow, name);
    const float switchWidth = kRowWidth * 0.5f;
    toggle =
        &ui::MakeToggle(page_, name, label, kCentre, at - Vec2{kRowWidth * 0.25f, 0}, {switchWidth, kRowHeight}, true);
    FitToggle(*toggle, switchWidth);
    toggle->onValueChanged.AddListener(std::move(onSwitch));
    Slider& s = MenuSlider(art_, page_, sliderName, at + Vec2{kRowWidth * 0.26f, 0}, kRowWidth * 0.44f, 0, 1, 1);
    s.onValueChanged.AddListener(std::move(onSlide));
    return s;
}

Button& SettingsColumn::Action(const std::string& name, const std::string& label, std::function<void()> onClick) {
    using namespace settings_at;
    return FaceButton(art_, page_, name, label, {kCentre, Take(kControlRow, name), {kRowWidth * 0.7f, 64}},
                      {Look::Blue, 24}, std::move(onClick));
}

Text& SettingsColumn::Caption(const std::string& name, const std::string& text) {
    using namespace settings_at;
    return Label(page_, name, text, {kCentre, Take(kCaptionRow, name), {kRowWidth, kCaptionRow}}, kFont,
                 TextAnchor::MiddleLeft, kDim);
}

SettingsLayout::SettingsLayout(MenuArt& art, GameObject& panel, Log& log, std::function<void()> click)
    : art_(art),
      panel_(panel),
      log_(log),
      click_(std::move(click)),
      pages_(panel.AddComponent<SettingsPages>()),
      faces_(panel.AddComponent<TabFaces>()) {
    using namespace settings_at;
    Label(panel, "settingsTitle", "Settings", kTitle, 44, TextAnchor::MiddleCenter, kInk, true);
}

SettingsLayout::Page SettingsLayout::AddPage(const std::string& name, const std::string& tab) {
    using namespace settings_at;
    float x = kFirstTabX + kTabStep * static_cast<float>(pages_->pages.size());
    SettingsPages* pages = pages_;
    Button& button = FaceButton(art_, panel_, name + "Tab", tab, {kCentre, {x, kTabY}, kTabSize}, {Look::TabNormal, 24},
                                [pages, name, click = click_] {
                                    if (click) click();
                                    pages->Show(name);
                                });
    CanvasGroup& page = ui::MakePanel(panel_, name);
    page.Show(pages_->pages.empty());
    pages_->pages.push_back({name, &page});
    GameObject& o = page.gameObject();
    AddTab(art_, *faces_, button, [shown = &o] { return GroupShown(shown); });
    Card(art_, o, name + "Card", kCard);
    return {SettingsColumn(art_, o, name, kLeftX, log_), SettingsColumn(art_, o, name, kRightX, log_), o};
}

}  // namespace content::menu
