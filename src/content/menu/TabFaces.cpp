/*
 * Every frame, asks each tab whether its page is shown and assigns its sprite only on change.
 */
#include "content/menu/TabFaces.h"

#include "platform/ui/Graphic.h"

namespace content::menu {

void TabFaces::LateUpdate() {
    for (Tab& t : tabs) {
        const platform::SpritePtr& want = t.shown() ? t.pressed : t.normal;
        if (t.face->sprite != want) t.face->sprite = want;
    }
}

}  // namespace content::menu
