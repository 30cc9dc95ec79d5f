#pragma once
// The settings panel's language and text size: each a button that steps to the next choice, stores it
// and shows it at once (every text of the game follows on its next frame).
#include "platform/Component.h"
#include "platform/Ref.h"

#include <string>

namespace platform {
class Text;
}  // namespace platform

namespace game::menus {

class TextSettings : public platform::Component {
public:
    /// The buttons' labels: "Language: Español", "Text size: Large".
    platform::Ref<platform::Text> languageLabel, textSizeLabel;

    void Start() override;
    /// The table's next language after the one shown (after the last, English).
    void nextLanguage();
    /// The next larger text size (after the largest, the smallest).
    void nextTextSize();

    /// Visible for testing.
    static std::string LanguageCaption(const std::string& name) { return "Language: " + name; }
    static std::string TextSizeCaption(const std::string& name) { return "Text size: " + name; }

private:
    void Show();
};

}  // namespace game::menus
