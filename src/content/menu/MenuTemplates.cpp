/*
 * Builds two widget trees on a root object supplied at instantiation: the message dialog and the
 * result panel of a hunt. Each builder first puts its controlling component on the root, then
 * creates the widgets and stores pointers to them in that component's fields. The button handlers
 * capture the same component, so taps come back to it. Nothing is built when a template is merely
 * requested; the work sits in the returned lambda.
 */
#include "content/menu/MenuTemplates.h"

#include "content/menu/ButtonRow.h"
#include "content/menu/MenuWidgets.h"
#include "menus/GameUp.h"
#include "menus/PopUp.h"

#include "platform/Audio.h"
#include "platform/Object.h"
#include "platform/audio/SoundSynth.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiFactory.h"

namespace content::menu {

using namespace platform;

// The lambda captures the art and both clips by value, so the template shares ownership of the art
// and can be instantiated after the caller's own variables are gone.
Template PopUpTemplate(std::shared_ptr<MenuArt> art, AudioClipPtr click, AudioClipPtr sound) {
    return {"PopUp", [art, click, sound](GameObject& root) {
                root.layer = 5;
                ui::RectOf(root).Stretch();
                // The dimmed screen takes every touch, so nothing under the dialog reacts.
                root.AddComponent<Image>()->color = {0, 0, 0, 0.6f};
                root.AddComponent<CanvasGroup>();
                auto* popUp = root.AddComponent<game::menus::PopUp>();
                popUp->clicked = click;
                popUp->popupSound = sound;
                Vec2 size{780, 440};
                GameObject& card = Card(*art, root, "card", {0.5f, 0.5f}, {0, 0}, size, {0.08f, 0.13f, 0.1f, 1});
                // Title and message start empty, and the component gets pointers to both labels.
                popUp->title = &Label(card, "title", "", {0.5f, 1}, {0, -24}, {640, 60}, 40, TextAnchor::MiddleCenter,
                                      kAccent, true);
                Text& message = Label(card, "msg", "", {0.5f, 0.5f}, {0, 55}, {680, 130}, 28);
                popUp->msg = &message;
                Button& action = FaceButton(*art, card, "actionBtn", "OK", {{0.5f, 0}, {0, 30}, {300, 80}},
                                            {Look::Green, 34}, [popUp] { popUp->PopUpAction(); });
                // FaceButton returns the button, not its label, so the label is looked up by the
                // name it was given, the button's name plus "Label". Renaming the button means
                // changing this string too, and the lookup has to come before the rename below.
                popUp->buttonText =
                    action.gameObject().transform().Find("actionBtnLabel")->gameObject().GetComponent<Text>();
                popUp->buttonText->gameObject().name = "buttonText";
                // Sits above the action button: that one spans 30 to 110 from the card's bottom,
                // this one 124 to 188, leaving a gap of 14.
                Button& rate = FaceButton(*art, card, "rateUsBtn", "RATE US", {{0.5f, 0}, {0, 124}, {240, 64}},
                                          {Look::Orange, 28}, [popUp] { popUp->rateUs(); });
                popUp->rateUsBtn = &rate.gameObject();
                FaceButton(*art, card, "closeBtn", "X", {{1, 1}, {-14, -14}, {64, 64}}, {Look::Red, 32},
                           [popUp] { popUp->closePopUp(); });
            }};
}

Template ResultTemplate(const std::string& name) {
    // Only the exact name "GameUp" gives the winning panel; any other name gets the failed title
    // and the retry button.
    bool won = name == "GameUp";
    return {
        name, [won](GameObject& root) {
            root.layer = 5;
            ui::RectOf(root).Stretch();
            root.AddComponent<Image>()->color = {0, 0, 0, 0.7f};
            root.AddComponent<CanvasGroup>();
            root.AddComponent<AudioSource>();
            auto* screen = root.AddComponent<game::menus::GameUp>();
            // The clip is synthesized inside the builder, so the call is repeated for each
            // instance, unlike the dialog, whose clips come from the caller.
            screen->collectRewardClip = SynthesizeClip("collect");

            // A plain coloured rectangle, and plain buttons below, because no MenuArt reaches this
            // template to draw rounded faces.
            GameObject& card = ui::MakeRect(root, "card", {0.5f, 0.5f}, {0, 0}, {860, 560});
            card.AddComponent<Image>()->color = {0.08f, 0.13f, 0.1f, 1};
            Label(card, "title", won ? "LEVEL COMPLETE" : "HUNT FAILED", {0.5f, 1}, {0, -20}, {760, 64}, 44,
                  TextAnchor::MiddleCenter, kAccent, true);
            // One cell size serves all three reward columns. Centred at -260, 0 and 260 and 240
            // wide, they span -380 to -140, -120 to 120 and 140 to 380: gaps of 20, inside the
            // card's half width of 430. Captions start 110 down and are 40 high, so the values
            // begin right below them at 150.
            Vec2 cell{240, 40};
            Label(card, "cashCaption", "CASH", {0.5f, 1}, {-260, -110}, cell, 24, TextAnchor::MiddleCenter, kDim);
            Label(card, "goldCaption", "GOLD", {0.5f, 1}, {0, -110}, cell, 24, TextAnchor::MiddleCenter, kDim);
            Label(card, "bonusCaption", "BONUS", {0.5f, 1}, {260, -110}, cell, 24, TextAnchor::MiddleCenter, kDim);
            screen->LevelRewardCash = &Label(card, "LevelRewardCash", "0", {0.5f, 1}, {-260, -150}, cell, 36,
                                             TextAnchor::MiddleCenter, kInk, true);
            screen->LevelRewardGold = &Label(card, "LevelRewardGold", "0", {0.5f, 1}, {0, -150}, cell, 36,
                                             TextAnchor::MiddleCenter, kInk, true);
            screen->BonusRewardCash = &Label(card, "BonusRewardCash", "0", {0.5f, 1}, {260, -150}, cell, 36,
                                             TextAnchor::MiddleCenter, kInk, true);
            // Caption and value read as one line, "SCORE 20", with a space's gap between them.
            Label(card, "scoreCaption", "SCORE", {0.5f, 1}, {-130, -215}, cell, 26, TextAnchor::MiddleRight, kDim);
            // The caption's right edge is at -130 + 120 = -10 and this value's left edge at 130 -
            // 120 = 10, so the opposite alignments bring the two texts 20 apart.
            screen->ScoreTxt =
                &Label(card, "ScoreTxt", "0", {0.5f, 1}, {130, -215}, cell, 32, TextAnchor::MiddleLeft, kInk, true);
            screen->XPReward = &Label(card, "XPReward", "", {0.5f, 1}, {-300, -285}, {160, 40}, 28,
                                      TextAnchor::MiddleLeft, kAccent, true);
            screen->xpBar = &Bar(card, "xpBar", {0.5f, 1}, {40, -285}, {420, 26}, {0.95f, 0.65f, 0.15f, 1});
            // The bar starts empty, matching the blank experience texts on either side of it.
            screen->xpBar->fillAmount = 0;
            screen->XPNeededTxt =
                &Label(card, "XPNeededTxt", "", {0.5f, 1}, {330, -285}, {160, 40}, 26, TextAnchor::MiddleRight, kInk);
            // A line of its own under the experience, shown only after a clean kill: "CLEAN KILLS 50".
            GameObject& clean = ui::MakeRect(card, "cleanKillLine", {0.5f, 1}, {0, -335}, {520, 40});
            // Offsets here are from the line's own centre. The line is centred on the card, so the
            // same -130 and 130 align it with the score above.
            Label(clean, "cleanKillCaption", "CLEAN KILLS", {0.5f, 0.5f}, {-130, 0}, cell, 26, TextAnchor::MiddleRight,
                  kDim);
            screen->CleanKillBonus = &Label(clean, "CleanKillBonus", "0", {0.5f, 0.5f}, {130, 0}, cell, 32,
                                            TextAnchor::MiddleLeft, kAccent, true);
            screen->cleanKillLine = &clean;
            // Caption and value are children of this object, so one switch shows or hides both. It
            // is turned off after they are built and linked.
            clean.SetActive(false);

            // A doubled reward leaves only the continue button, so that one collects too: closing
            // without paying would throw the doubled reward away.
            screen->CollectButtton = &ui::MakeButton(card, "CollectButtton", "COLLECT", {0.5f, 0}, {-150, 40},
                                                     {260, 80}, LookColor(Look::Green), 32)
                                          .gameObject();
            // The handler keeps a bare pointer to the component, which lives on the root this
            // button hangs under.
            screen->CollectButtton->GetComponent<Button>()->onClick.AddListener([screen] { screen->collectReward(); });
            screen->doubleReward = &ui::MakeButton(card, "doubleReward", "DOUBLE", {0.5f, 0}, {150, 40}, {260, 80},
                                                   LookColor(Look::Orange), 32)
                                        .gameObject();
            screen->doubleReward->GetComponent<Button>()->onClick.AddListener([screen] { screen->DoubleReward(); });
            // Centred and 300 wide, it covers -150 to 150 and so overlaps both COLLECT (-280 to
            // -20) and DOUBLE (20 to 280). It must not be active together with either, which is
            // why it starts hidden.
            screen->continueButton = &ui::MakeButton(card, "continueButton", "CONTINUE", {0.5f, 0}, {0, 40}, {300, 80},
                                                     LookColor(Look::Green), 32)
                                          .gameObject();
            screen->continueButton->GetComponent<Button>()->onClick.AddListener([screen] { screen->collectReward(); });
            screen->continueButton->SetActive(false);
            // COLLECT and DOUBLE share the bottom row; a lost hunt with nothing to double shows COLLECT alone.
            auto* row = card.AddComponent<ButtonRow>();
            // Reads both fields at once, so the two buttons must already be made and stored. The
            // continue button stays out of the row because it has its own centred place.
            row->buttons = {screen->CollectButtton.get(), screen->doubleReward.get()};
            screen->rateUs =
                &ui::MakeButton(card, "rateUs", "RATE US", {1, 1}, {-20, -20}, {160, 56}, LookColor(Look::Blue), 24)
                     .gameObject();
            screen->rateUs->GetComponent<Button>()->onClick.AddListener([screen] { screen->RateGame(); });
            // Decided when the template is requested, so a winning panel has no retry button at
            // all rather than a hidden one.
            if (!won) {
                Button& retry = ui::MakeButton(card, "oneMoreTry", "ONE MORE TRY", {0.5f, 0}, {0, 140}, {320, 70},
                                               LookColor(Look::Blue), 28);
                retry.onClick.AddListener([screen] { screen->OnMoreTry(); });
            }
        }};
}

}  // namespace content::menu
