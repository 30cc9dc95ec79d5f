/*
 * Opens and closes the page through its CanvasGroup, whose alpha tells whether it is shown.
 */
#include "menus/AboutPanel.h"

#include "platform/ui/Canvas.h"

namespace game::menus {

void AboutPanel::Open() {
    if (auto* p = page.get()) p->Show(true);
}

void AboutPanel::Close() {
    if (auto* p = page.get()) p->Show(false);
}

bool AboutPanel::shown() const { return page && page->alpha > 0; }

}  // namespace game::menus
