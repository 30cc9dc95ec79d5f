#pragma once
// The settings panel's layout: tabs in the title row, one page per tab, and on each page two columns
// of rows, filled from the top. A control row is tall enough that each control's touch area reaches 48
// CSS pixels on the smallest phone without running into its neighbours'; a caption row is shorter.
#include "content/menu/MenuArt.h"
#include "content/menu/MenuWidgets.h"

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Ref.h"

#include <functional>
#include <string>
#include <vector>

namespace platform {
class Button;
class CanvasGroup;
class GameObject;
class Log;
class Slider;
class Text;
class Toggle;
}  // namespace platform

namespace content::menu {

class TabFaces;

/// Shows one page of the settings panel at a time; its tabs wear the pressed face while theirs is shown.
class SettingsPages : public platform::Component {
public:
    struct Page {
        std::string name;
        platform::Ref<platform::CanvasGroup> group;
    };
    std::vector<Page> pages;

    /// Shows the page named `name` and hides the others; an unknown name changes nothing.
    void Show(const std::string& name);
    /// The name of the page shown, or "".
    std::string shown() const;
};

/// One column of a settings page: rows from the top down. Each row is named `name` as the settings'
/// widgets always were, so scripts and tests find them by it.
class SettingsColumn {
public:
    SettingsColumn(MenuArt& art, platform::GameObject& page, const std::string& pageName, float x, platform::Log& log);

    /// A check box with its label.
    platform::Toggle& Switch(const std::string& name, const std::string& label, std::function<void(bool)> onChange,
                             bool on = false);
    /// A label and a slider from `min` to `max`.
    platform::Slider& Range(const std::string& name, const std::string& label, float min, float max,
                            std::function<void(float)> onChange);
    /// A check box on the left half of the row and a slider from 0 to 1 on the right (a sound and its
    /// volume); the toggle is returned through `toggle`.
    platform::Slider& SwitchWithSlider(const std::string& name, const std::string& label,
                                       std::function<void(bool)> onSwitch, const std::string& sliderName,
                                       std::function<void(float)> onSlide, platform::Toggle*& toggle);
    /// A button across the row.
    platform::Button& Action(const std::string& name, const std::string& label, std::function<void()> onClick);
    /// A line of dim text that takes no touch (a heading over the rows below it).
    platform::Text& Caption(const std::string& name, const std::string& text);

private:
    /// The centre of the next row of `height`; logs when the column has no room left for `name`.
    platform::Vec2 Take(float height, const std::string& name);

    MenuArt& art_;
    platform::GameObject& page_;
    std::string pageName_;
    float x_;
    float y_;
    platform::Log& log_;
};

/// The settings panel's tabs and pages, built under `panel`.
class SettingsLayout {
public:
    /// `click` sounds when a tab is pressed.
    SettingsLayout(MenuArt& art, platform::GameObject& panel, platform::Log& log, std::function<void()> click);

    struct Page {
        SettingsColumn left, right;
        platform::GameObject& object;
    };
    /// A new page named `name` with its tab labelled `tab`; the first page is the one shown.
    Page AddPage(const std::string& name, const std::string& tab);

private:
    MenuArt& art_;
    platform::GameObject& panel_;
    platform::Log& log_;
    std::function<void()> click_;
    SettingsPages* pages_;
    TabFaces* faces_;
};

}  // namespace content::menu
