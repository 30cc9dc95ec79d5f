#include "content/menu/TextRows.h"

#include "content/menu/MenuWidgets.h"
#include "menus/TextSettings.h"

#include "platform/Object.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Selectable.h"

namespace content::menu {

using namespace platform;

namespace {

// One each side of the panel's title, where the cards leave room: placed so that each touch area
// reaches 48 CSS pixels on the smallest phone between the header and the cards.
constexpr float kY = 258, kX = 430;
constexpr Vec2 kSize{340, 60};

Text* LabelOf(Button& b) {
    Transform* label = b.gameObject().transform().Find(b.gameObject().name + "Label");
    return label ? label->gameObject().GetComponent<Text>() : nullptr;
}

}  // namespace

void BuildTextRows(MenuArt& art, GameObject& panel) {
    auto* settings = panel.AddComponent<game::TextSettings>();
    const Face face{Look::Blue, 20};
    Button& language = FaceButton(art, panel, "language", game::TextSettings::LanguageCaption("English"),
                                  {{0.5f, 0.5f}, {-kX, kY}, kSize}, face, [settings] { settings->nextLanguage(); });
    Button& size = FaceButton(art, panel, "textSize", game::TextSettings::TextSizeCaption("Normal"),
                              {{0.5f, 0.5f}, {kX, kY}, kSize}, face, [settings] { settings->nextTextSize(); });
    settings->languageLabel = LabelOf(language);
    settings->textSizeLabel = LabelOf(size);
}

}  // namespace content::menu
