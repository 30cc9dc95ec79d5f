#include "content/menu/MenuTemplates.h"

#include "content/menu/MenuWidgets.h"
#include "menus/PopUp.h"

#include "platform/Object.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiFactory.h"

namespace content::menu {

using namespace platform;

Template PopUpTemplate(std::shared_ptr<MenuArt> art, AudioClipPtr click, AudioClipPtr sound) {
    return {"PopUp", [art, click, sound](GameObject& root) {
                root.layer = 5;
                ui::RectOf(root).Stretch();
                // The dimmed screen takes every touch, so nothing under the dialog reacts.
                root.AddComponent<Image>()->color = {0, 0, 0, 0.6f};
                root.AddComponent<CanvasGroup>();
                auto* popUp = root.AddComponent<game::PopUp>();
                popUp->clicked = click;
                popUp->popupSound = sound;
                Vec2 size{780, 440};
                GameObject& card = Card(*art, root, "card", {0.5f, 0.5f}, {0, 0}, size, {0.08f, 0.13f, 0.1f, 0.97f});
                popUp->title = &Label(card, "title", "", {0.5f, 1}, {0, -24}, {640, 60}, 40, TextAnchor::MiddleCenter,
                                      kAccent, true);
                Text& message = Label(card, "msg", "", {0.5f, 0.5f}, {0, 55}, {680, 130}, 28);
                popUp->msg = &message;
                Button& action = FaceButton(*art, card, "actionBtn", "OK", {0.5f, 0}, {0, 30}, {300, 80}, Look::Green, 34,
                                            [popUp] { popUp->PopUpAction(); });
                popUp->buttonText = action.gameObject().transform().Find("actionBtnLabel")->gameObject().GetComponent<Text>();
                popUp->buttonText->gameObject().name = "buttonText";
                Button& rate = FaceButton(*art, card, "rateUsBtn", "RATE US", {0.5f, 0}, {0, 124}, {240, 64}, Look::Orange,
                                          28, [popUp] { popUp->rateUs(); });
                popUp->rateUsBtn = &rate.gameObject();
                FaceButton(*art, card, "closeBtn", "X", {1, 1}, {-14, -14}, {64, 64}, Look::Red, 32,
                           [popUp] { popUp->closePopUp(); });
            }};
}

Template ResultTemplate(const std::string& name) {
    return {name, [](GameObject& root) {
                root.layer = 5;
                ui::RectOf(root).Stretch();
            }};
}

}  // namespace content::menu
