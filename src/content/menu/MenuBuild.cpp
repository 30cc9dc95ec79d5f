/*
 * Wires the menu's shared buttons and tabs: a button's tap goes to one handler by identifier, and
 * a tab carries the test that tells whether its page shows.
 */
#include "content/menu/MenuBuild.h"

#include "content/menu/TabFaces.h"
#include "menus/ButtonClickActions.h"

#include "platform/Object.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiFactory.h"

#include <algorithm>
#include <cctype>

namespace content::menu {

using namespace platform;

Button& MenuBuild::MenuButton(GameObject& parent, const std::string& id, const std::string& label, Place place,
                              Face face) {
    // Copies the pointer so the tap handler doesn't depend on this MenuBuild still existing;
    // `buttons` must therefore be set before any button is made.
    game::menus::ButtonClickActions* b = buttons;
    return FaceButton(Art(), parent, id, label, place, face, [b, id] { b->actionOfButton(id); });
}

Button& MenuBuild::BackButton(GameObject& panel) {
    return MenuButton(panel, "back", "BACK", kBackButton, {Look::Grey, 30});
}

void AddTab(MenuArt& art, TabFaces& faces, Button& tab, std::function<bool()> shown) {
    // The faces are requested at the tab's present size, so size it before adding it.
    Vec2 size = ui::RectOf(tab.gameObject()).sizeDelta;
    faces.tabs.push_back({tab.gameObject().GetComponent<Image>(), art.Button(Look::TabNormal, size),
                          art.Button(Look::TabPressed, size), std::move(shown)});
}

bool GroupShown(GameObject* o) {
    auto* g = o ? o->GetComponent<CanvasGroup>() : nullptr;
    // A group part way through a fade, say at 0.99, counts as hidden, as do a null object and one
    // without a group.
    return g && g->alpha == 1.0f;
}

std::string Upper(std::string s) {
    // The unsigned char parameter matters: toupper is undefined for negative values, which plain
    // char can give for non-ASCII bytes.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return s;
}

}  // namespace content::menu
