/*
 * On each `LateUpdate`, calls `Show` only on a page whose alpha disagrees with
 * `modes->seriesName`; any name but `kShotgun` counts as rifle.
 */
#include "content/menu/SeriesPages.h"

#include "data/GameConstants.h"
#include "menus/PlayModes.h"

#include "platform/ui/Canvas.h"

namespace content::menu {

void SeriesPages::LateUpdate() {
    if (!modes) return;
    bool rifle = modes->seriesName != game::data::values::kShotgun;
    if (sniper && (sniper->alpha == 1.0f) != rifle) sniper->Show(rifle);
    if (assault && (assault->alpha == 1.0f) == rifle) assault->Show(!rifle);
}

}  // namespace content::menu
