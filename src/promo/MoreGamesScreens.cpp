/*
 * Builds the promotion objects in code: the catalogue holder, the two forms of the promotion
 * screen, and the main menu widget with its item template. The templates carry functions that
 * build their objects when instantiated, while the widget is built at once under the given parent.
 * The builders mostly set layout and fill the references that MoreGames_Loading, MoreGamesList and
 * MoreGames_MainMenu work through; those components supply the content later.
 */
#include "promo/MoreGamesScreens.h"

#include "promo/MoreGameData.h"
#include "promo/MoreGamesList.h"
#include "promo/MoreGames_Loading.h"
#include "promo/MoreGames_MainMenu.h"

#include "platform/Engine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiFactory.h"

namespace game::promo {

using namespace platform;

MoreGameData& AddMoreGameData(Engine& engine) {
    auto* data = engine.CreateObject("MoreGameData").AddComponent<MoreGameData>();
    // Top and bottom share one design; which of the two is used is decided when an overlay is
    // placed.
    data->InterstitialTop = MoreGamesScreenTemplate(false);
    data->InterstitialBottom = MoreGamesScreenTemplate(false);
    data->BannerTop = MoreGamesScreenTemplate(true);
    data->BannerBottom = MoreGamesScreenTemplate(true);
    return *data;
}

Template MoreGamesScreenTemplate(bool banner) {
    // The flag is captured by value because the builder runs after this function has returned.
    return {
        banner ? "MoreGamesBanner" : "MoreGamesInterstitial", [banner](GameObject& root) {
            root.layer = 5;
            RectTransform& rect = ui::RectOf(root);
            if (banner) {
                // The anchors span the parent's bottom edge, so a width delta of 0 means full
                // width. With the pivot at the bottom, the strip rises 120 units from that edge.
                rect.anchorMin = {0, 0};
                rect.anchorMax = {1, 0};
                rect.pivot = {0.5f, 0};
                rect.anchoredPosition = {0, 0};
                rect.sizeDelta = {0, 120};
            } else {
                rect.Stretch();
            }
            root.AddComponent<Image>()->color = {0, 0, 0, banner ? 0.85f : 0.75f};
            auto* screen = root.AddComponent<MoreGames_Loading>();
            if (banner) {
                screen->icon = &ui::MakeImage(root, "icon", {0, 0.5f}, {70, 0}, {100, 100});
                screen->title = &ui::MakeText(root, "title", "", {0.5f, 0.5f}, {-60, 14}, {600, 50}, 32);
                screen->stars = &ui::MakeImage(root, "stars", {0.5f, 0.5f}, {-60, -28}, {200, 28}, {1, 0.8f, 0.2f, 1});
                // A horizontal fill lets fillAmount show the rating as a share of the width: 0.5
                // uncovers 100 of the 200 units.
                screen->stars->fillMethod = FillMethod::Horizontal;
                screen->download = &ui::MakeButton(root, "download", "INSTALL", {1, 0.5f}, {-120, 0}, {200, 80});
                // The strip has no account line, splash picture or exit button. Those references
                // stay empty, which is why MoreGames_Loading tests each one before using it.
                return;
            }
            GameObject& card = ui::MakeRect(root, "card", {0.5f, 0.5f}, {0, 0}, {900, 600});
            card.AddComponent<Image>()->color = {0.08f, 0.13f, 0.1f, 0.97f};
            screen->account = &ui::MakeText(card, "account", "", {0.5f, 1}, {0, -30}, {800, 40}, 24);
            screen->title = &ui::MakeText(card, "title", "", {0.5f, 1}, {0, -80}, {800, 60}, 42);
            screen->splash = &ui::MakeImage(card, "splash", {0.5f, 0.5f}, {120, 10}, {480, 300});
            screen->splash->preserveAspect = true;
            screen->icon = &ui::MakeImage(card, "icon", {0.5f, 0.5f}, {-260, 10}, {180, 180});
            screen->stars = &ui::MakeImage(card, "stars", {0.5f, 0.5f}, {-260, -120}, {200, 32}, {1, 0.8f, 0.2f, 1});
            screen->stars->fillMethod = FillMethod::Horizontal;
            screen->download = &ui::MakeButton(card, "download", "DOWNLOAD", {0.5f, 0}, {0, 70}, {320, 90});
            // Leads to HideMoreGamesInterstitial, which destroys the whole overlay, not just this
            // card.
            screen->ExitButton =
                &ui::MakeButton(card, "exit", "X", {1, 1}, {-40, -40}, {64, 64}, {0.6f, 0.15f, 0.1f, 1});
        }};
}

namespace {

// Image, record and button sit on one object, so the picture itself is the tap area and the
// listener's raw entry pointer refers to a component beside the button.
Template ItemTemplate() {
    return {"MoreGamesItem", [](GameObject& root) {
                RectTransform& rect = ui::RectOf(root);
                rect.Stretch();
                auto* picture = root.AddComponent<Image>();
                auto* entry = root.AddComponent<MoreGamesList>();
                entry->icon = picture;
                root.AddComponent<Button>()->onClick.AddListener([entry] { entry->OnButtonClick(); });
            }};
}

}  // namespace

MoreGames_MainMenu& PlaceMoreGamesWidget(GameObject& parent, Vec2 anchor, Vec2 pos) {
    GameObject& box = ui::MakeRect(parent, "MoreGames", anchor, pos, {160, 210});
    ui::MakeImage(box, "frame", {0.5f, 1}, {0, -6}, {140, 140}, {0, 0, 0, 0.35f});
    GameObject& items = ui::MakeRect(box, "items", {0.5f, 1}, {0, -12}, {128, 128});
    auto* widget = box.AddComponent<MoreGames_MainMenu>();
    // The widget's Build needs the template, since Create adds nothing without it; the items
    // object becomes the parent of each item and sets the area it stretches over.
    widget->itemPrefab = ItemTemplate();
    widget->itemsParent = &items;
    Text& note =
        ui::MakeText(box, "moreGamesOffline", "Offline:\nno games\nto show", {0.5f, 1}, {0, -6}, {140, 140}, 22);
    // The note covers the same area as the frame, so it is kept from catching taps.
    note.raycastTarget = false;
    // Starts hidden; the widget's Update shows it while no catalogue can be had.
    note.gameObject().SetActive(false);
    widget->unavailableNote = &note.gameObject();
    Button& more =
        ui::MakeButton(box, "moreGamesBtn", "MORE GAMES", {0.5f, 0}, {0, 6}, {160, 52}, {0.2f, 0.45f, 0.25f, 1}, 20);
    // The widget sits on the box that is this button's parent, so the captured pointer refers to a
    // component higher in the same object tree.
    more.onClick.AddListener([widget] { widget->OpenMoreGames(); });
    widget->moreGamesButton = &more.gameObject();
    return *widget;
}

}  // namespace game::promo
