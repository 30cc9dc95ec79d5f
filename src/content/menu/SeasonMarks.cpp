/*
 * Every frame, activates the marks whose name equals the selected season and deactivates the rest,
 * writing only on change.
 */
#include "content/menu/SeasonMarks.h"

#include "menus/LevelSelection.h"

#include "platform/Object.h"

namespace content::menu {

void SeasonMarks::LateUpdate() {
    for (auto& [name, mark] : marks) {
        bool on = seasons && seasons->Season == name;
        if (mark->activeSelf() != on) mark->SetActive(on);
    }
}

}  // namespace content::menu
