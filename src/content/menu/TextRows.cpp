/*
 * Adds two buttons that step through the language and the text size, and gives the TextSettings
 * component their labels. The component is created first because both click callbacks capture its
 * pointer.
 */
#include "content/menu/TextRows.h"

#include "content/menu/SettingsLayout.h"
#include "menus/TextSettings.h"

#include "platform/Object.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Selectable.h"

namespace content::menu {

using namespace platform;

namespace {

// Finds the caption by name: a button called "language" is expected to have a child
// "languageLabel". Gives null when that child or its Text is absent.
Text* LabelOf(Button& b) {
    Transform* label = b.gameObject().transform().Find(b.gameObject().name + "Label");
    return label ? label->gameObject().GetComponent<Text>() : nullptr;
}

}  // namespace

void BuildTextRows(SettingsColumn& column, GameObject& panel) {
    auto* settings = panel.AddComponent<game::menus::TextSettings>();
    Button& language = column.Action("language", game::menus::TextSettings::LanguageCaption("English"),
                                     [settings] { settings->nextLanguage(); });
    Button& size = column.Action("textSize", game::menus::TextSettings::TextSizeCaption("Normal"),
                                 [settings] { settings->nextTextSize(); });
    // Either pointer may be null here if LabelOf found no caption.
    settings->languageLabel = LabelOf(language);
    settings->textSizeLabel = LabelOf(size);
}

}  // namespace content::menu
