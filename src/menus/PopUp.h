#pragma once
// The one dialog of the game: a title, a message, an action button and, on exit dialogs only, a
// rate-us button. Menus create it from the main menu's template and fill it with setPopUp; the
// action word decides what the action button does.
#include "platform/Audio.h"
#include "platform/Component.h"
#include "platform/Ref.h"

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

namespace platform {
class GameObject;
class Text;
}  // namespace platform

namespace game::menus {

class GameController;

class PopUp : public platform::Component {
public:
    platform::Ref<platform::Text> title;
    platform::Ref<platform::Text> msg;
    platform::Ref<platform::Text> buttonText;
    /// The action word, set by setPopUp or preset on fixed dialogs.
    std::string action;
    platform::AudioClipPtr clicked;
    platform::AudioClipPtr popupSound;
    /// Shown only on dialogs set up with "quit".
    platform::Ref<platform::GameObject> rateUsBtn;

    void setPopUp(const std::string& label, const std::string& des, const std::string& btnText, const std::string& act);
    /// The action button: the click, then the action table.
    void PopUpAction();
    /// Ends a pause for "sens"; removes the dialog 0.2 s of real time later.
    void closePopUp();
    /// Opens the game's store page, then closes.
    void rateUs();
    /// Plays `clip` once when sound effects are on.
    void Sound(const platform::AudioClipPtr& clip);

    void OnEnable() override;
    void Start() override;

    /// Whether closePopUp ran (the dialog is on its way out).
    bool closing() const { return closing_; }

    /// Creates a dialog from the main menu's template under the main menu controller, filled in.
    /// Returns null when there is no controller or template.
    static PopUp* Create(GameController& gc, const std::string& objectName, const std::string& label,
                         const std::string& des, const std::string& btnText, const std::string& act);
    /// "NowDate" in its stored form: the moment's UTC ticks (100 ns since the start of year 1) with
    /// the top bit set, which marks a local time, as signed decimal text.
    static std::string StoredDate(std::chrono::system_clock::time_point moment);
    /// The inverse of StoredDate; null for a moment outside the years the clock holds.
    static std::optional<std::chrono::system_clock::time_point> DecodeStoredDate(std::int64_t stored);

private:
    GameController* Controller() const;
    void PurchaseSeason(const std::string& seasonKey);
    void ResumeHunt();
    platform::Routine RemoveLater();
    bool closing_ = false;
};

}  // namespace game::menus
