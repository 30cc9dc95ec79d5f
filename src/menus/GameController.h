#pragma once
// The one controller of the main menu: the header (level, experience, cash, gold, score), the wallet
// operations every reward and purchase passes through, the level-up rule, the panel switching with
// Back and the exit dialog, the result panel after a hunt and the first-run jump into the hunt.
// Balances live in the preference store; the controller only mirrors them into texts.
#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Template.h"
#include "platform/Value.h"

#include <string>
#include <vector>

namespace platform {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace platform

namespace game::menus {

class PlayModes;

class GameController : public platform::Component {
public:
    /// One-line notice ("Cash 50 Added").
    platform::Ref<platform::Text> callback;
    /// The dialog every menu creates (PopUp).
    platform::Template popup;
    platform::Ref<PlayModes> PM;
    platform::Ref<platform::Text> lvlTxt;
    int currentLvl = 0;
    platform::Ref<platform::Text> xpText;
    int currentXp = 0;
    int nextTargetXp = 0;
    platform::Ref<platform::Image> xpBar;
    /// Experience needed, by position of the level's element in the player-level document.
    std::vector<int> xpNeed;
    /// Level numbers, by position of the "player_level" field.
    std::vector<int> playerLevel;
    /// Cover over the assault series while it is locked.
    platform::Ref<platform::GameObject> lockPanel;
    platform::Ref<platform::Button> assaultButton;
    platform::Ref<platform::GameObject> ShotGunButton;
    /// The loading screen.
    platform::Template loadingPanel;
    platform::Ref<platform::Text> goldTxt;
    platform::Ref<platform::Text> cashTxt;
    platform::Ref<platform::Text> scoreTxt;
    /// Result panels shown on return from a hunt.
    platform::Template GameUp, GameOver;
    std::vector<platform::Ref<platform::GameObject>> Tasks;
    std::vector<platform::Ref<platform::GameObject>> Menues;
    std::vector<platform::Ref<platform::GameObject>> Store;
    std::vector<platform::Ref<platform::GameObject>> PopUps;
    int xpNeeded = 0;
    int levelNo = 0;
    /// Kills recorded by Hunt since the scene opened.
    int kills = 0;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    /// The menu's frames a second while no finger is down: nothing moves there but what one drags.
    static constexpr int kIdleFrameRate = 30;
    void Update() override;

    /// Shows the panel of the list named `name` and hides the others.
    void OpenMenu(const std::string& name);
    /// Shows the panel `name` and sends it the named message `message` with `arg` (a store opened on
    /// one gun or pack); the panel's own component answers it.
    void OpenMenu(const std::string& name, const std::string& message, const platform::Value& arg);
    void OpenTask(const std::string& name);
    void OpenStore(const std::string& name);
    void OpenPopUp(const std::string& name);
    void Back();

    void UpdateCash(int inc);
    void UpdateGold(int inc);
    void UpdateXP(int inc);
    void UpdateLevel(int inc);
    void UpdateScore(int inc);
    /// Spends `cost` cash when the balance covers it; false and no change otherwise.
    bool buyFromCash(int cost);
    bool buyFromGold(int cost);
    /// Adds `value` to the stored value of `type` ("lvl", "xp", "gold", "cash", "score") and redraws it;
    /// "xp" also applies the level-up rule. Any other type does nothing.
    void setHeaderUI(const std::string& type, int value);
    void Hunt();
    void LoadDataForPlayMode();
    /// Reads the player-level document the main menu's way: positions from the document, numbers
    /// from xpNeed and playerLevel, for the player's level or, after `levelsGained` levels at once, the
    /// highest of them that it lists. Returns false when the pass ended early (logged).
    bool readingXmlData(const std::string& text, int levelsGained = 0);
    /// Fills xpNeed and playerLevel, as the scene sets them, from the player-level document the menu
    /// reads (the content update's copy when usable): each level's "xp_need" and "player_level" by
    /// the position of its element. A document that cannot be read is logged and fills what it can.
    void FillLevelTables();
    void setDefaultGamePrefs();
    /// Reads the content update's copy of `file` the main menu's way when it exists and passes
    /// ContentCheck; returns whether it did. The menu prefers it to the built-in document.
    bool checkFileExists(const std::string& file, int levelsGained = 0);
    /// The per-user data directory followed by `name`.
    std::string getPath(const std::string& name) const;
    std::string GetiPhoneDocumentsPath() const;

    /// The panel of `Menues` that is shown (alpha exactly 1), or null.
    platform::GameObject* ShownMenu() const;
    /// The exit dialog, named "Exit"; null when one exists already.
    platform::GameObject* ShowExitDialog();
    /// The device back key: closes the top dialog, else goes back from the panel shown, else (on
    /// the main menu) offers the exit dialog.
    void BackKey();

private:
    /// Shows `text` on the notice line, unless progress cannot be saved: that stays said.
    void Notice(const std::string& text);
    void WatchTheStore();
    /// Whether `position` is inside `table` (logged when it is not).
    bool InTable(const std::vector<int>& table, int position, const char* what);
    void ShowOnly(const std::vector<platform::Ref<platform::GameObject>>& panels, const std::string& name);
    void DrawXp();
    /// Opens the assault series once the experience reaches its mark (or the player is past level 1).
    void ShowOpenSeries();
    void ReadPlayerLevels(int levelsGained = 0);
    void ShowResultPanel();

    int failedWrites_ = 0;  ///< the store's failed writes already answered
    long updates_ = 0;
};

}  // namespace game::menus
