#include "content/menu/TextRows.h"

#include "content/menu/MenuWidgets.h"
#include "menus/TextSettings.h"

#include "platform/Object.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Selectable.h"

namespace content::menu {

using namespace platform;

namespace {

// Level with the panel's title, one each side of it: the title's row has room the cards lack.
constexpr float kY = 274, kX = 430;
constexpr Vec2 kSize{340, 56};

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
