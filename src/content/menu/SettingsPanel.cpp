#include "content/menu/MenuPanels.h"

#include "content/menu/AboutPage.h"
#include "content/menu/MenuBuild.h"
#include "content/menu/OptionsPanel.h"
#include "platform/Object.h"
#include "platform/ui/Canvas.h"

namespace content::menu {

using namespace platform;

GameObject& BuildSettings(MenuBuild& m) {
    GameObject& panel = MenuPanel(*m.root, "Settings").gameObject();
    PanelTitle(panel, "settingsTitle", "Settings");
    BuildPlayerOptions(m.Art(), panel, *m.buttons);
    m.BackButton(panel);
    BuildAboutPage(m.engine, m.Art(), panel);
    return panel;
}

}  // namespace content::menu
