/*
 * Lays out the About page as a card of centred labels over the settings panel and hands the page
 * to the AboutPanel found there. The credits are read once, during the build, and turned into rows
 * running downward, with the notices line placed after the last one. A missing credits text is
 * logged and leaves the list empty, and the rest of the page is still built.
 */
#include "content/menu/AboutPage.h"

#include "content/menu/MenuWidgets.h"
#include "menus/AboutPanel.h"

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Object.h"
#include "platform/Resources.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/UiFactory.h"

#include <sstream>
#include <string>
#include <vector>

namespace content::menu {

using namespace platform;

namespace {

constexpr float kWidth = 1188;
constexpr float kRowStep = 30;
constexpr int kFont = 20;

// Four of a line's six fields; the package and the use are not shown.
struct Credit {
    std::string name, licence, holder, builds;
};

/// The credits list: "name|package|licence|holder|use|builds" lines, '#' comments.
std::vector<Credit> ReadCredits(Engine& engine) {
    std::vector<Credit> credits;
    std::optional<std::string> text = engine.resources().LoadText("Legal/Credits");
    if (!text) {
        engine.log().Error("about: the built-in credits are missing");
        return credits;
    }
    std::istringstream lines(*text);
    for (std::string line; std::getline(lines, line);) {
        if (line.empty() || line[0] == '#') continue;
        // Starts with one empty field, and each bar opens another, so empty fields keep their
        // place: "a||b" gives three. Lines without exactly six fields are skipped silently.
        std::vector<std::string> f(1);
        for (char c : line) {
            if (c == '|') f.emplace_back();
            else f.back().push_back(c);
        }
        if (f.size() != 6) continue;
        credits.push_back({f[0], f[2], f[3], f[5]});
    }
    return credits;
}

/// "zlib", or "MIT (browser)" for what only one build ships.
std::string LicenceText(const Credit& c) {
    if (c.builds == "web") return c.licence + " (browser)";
    if (c.builds == "desktop") return c.licence + " (desktop)";
    return c.licence;
}

}  // namespace

void BuildAboutPage(Engine& engine, MenuArt& art, GameObject& panel) {
    auto* about = panel.GetComponent<game::menus::AboutPanel>();
    // Without the component nothing is built, as the page could be neither registered nor closed.
    if (!about) return;
    // Over the whole panel: nothing under it takes a touch while it is open.
    CanvasGroup& page = ui::MakePanel(panel, "AboutPage", {0.03f, 0.06f, 0.05f, 0.97f});
    about->page = &page;
    GameObject& p = page.gameObject();
    Card(art, p, "aboutCard", {0.5f, 0.5f}, {0, -8}, {kWidth, 600}, {0.05f, 0.08f, 0.07f, 0.97f});
    Label(p, "aboutTitle", std::string("Hunt ") + HUNT_VERSION, {0.5f, 0.5f}, {0, 255}, {kWidth - 60, 44}, 34,
          TextAnchor::MiddleCenter, kInk, true);
    Label(p, "aboutLicence", "\u00A9 2027 The Hunt developers. Free software under the MIT licence.", {0.5f, 0.5f},
          {0, 216}, {kWidth - 60, 30}, kFont, TextAnchor::MiddleCenter, kInk);
    Label(p, "aboutCreditsCaption", "Made with", {0.5f, 0.5f}, {0, 180}, {kWidth - 60, 30}, kFont,
          TextAnchor::MiddleCenter, kDim);
    float y = 146;
    int i = 0;
    for (const Credit& c : ReadCredits(engine)) {
        std::string n = "credit" + std::to_string(i++);
        // The three columns span -560 to -320, -310 to 90 and 100 to 570, inside the card's half
        // width of 594. Widening one means moving its neighbours.
        Label(p, n + "Name", c.name, {0.5f, 0.5f}, {-440, y}, {240, 28}, kFont, TextAnchor::MiddleLeft, kAccent, true);
        Label(p, n + "Licence", LicenceText(c), {0.5f, 0.5f}, {-110, y}, {400, 28}, kFont, TextAnchor::MiddleLeft);
        Text& holder = Label(p, n + "Holder", "\u00A9 " + c.holder, {0.5f, 0.5f}, {335, y}, {470, 28}, kFont,
                             TextAnchor::MiddleLeft, kDim);
        holder.bestFit = true;
        y -= kRowStep;
    }
    // Follows the list's length: eleven credits put this line at -198, while a twelfth would move
    // it to -228, onto the close button centred at -250.
    Label(p, "aboutNotices", "Their licence texts are in THIRD-PARTY-NOTICES.txt, installed with the game's documents.",
          {0.5f, 0.5f}, {0, y - 14}, {kWidth - 60, 30}, kFont, TextAnchor::MiddleCenter, kDim);
    FaceButton(art, p, "aboutClose", "CLOSE", {{0.5f, 0.5f}, {0, -250}, {200, 64}}, {Look::Grey, 28},
               [about] { about->Close(); });
}

}  // namespace content::menu
