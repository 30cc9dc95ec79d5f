#include "app/Options.h"

#include <cstdio>
#include <cstdlib>

namespace app {

const char* Usage() {
    return "usage: hunt [--headless] [--data-dir DIR] [--seed N] [--frames N] [--script FILE|-]\n"
           "            [--time-step S] [--scene NAME] [--setting KEY=VALUE]... [--screenshot FILE]\n"
           "            [--stats FILE] [--size WxH] [--verbose]\n";
}

bool ParseOptions(int argc, char** argv, Options& o, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= argc) {
                error = a + " needs a value";
                return false;
            }
            out = argv[++i];
            return true;
        };
        auto number = [&](double& out) {
            std::string v;
            if (!value(v)) return false;
            char* end = nullptr;
            out = std::strtod(v.c_str(), &end);
            if (v.empty() || *end) {
                error = a + ": '" + v + "' is not a number";
                return false;
            }
            return true;
        };
        double n = 0;
        std::string s;
        if (a == "--headless") o.headless = true;
        else if (a == "--verbose") o.verbose = true;
        else if (a == "--help" || a == "-h") o.help = true;
        else if (a == "--data-dir") { if (!value(o.dataDir)) return false; }
        else if (a == "--script") { if (!value(o.script)) return false; }
        else if (a == "--scene") { if (!value(o.scene)) return false; }
        else if (a == "--screenshot") { if (!value(o.screenshot)) return false; }
        else if (a == "--stats") { if (!value(o.stats)) return false; }
        else if (a == "--seed") { if (!number(n)) return false; o.seed = static_cast<unsigned>(n); }
        else if (a == "--frames") {
            if (!number(n)) return false;
            if (n < 0) { error = "--frames must be 0 or more"; return false; }
            o.frames = static_cast<long>(n);
        } else if (a == "--time-step") {
            if (!number(n)) return false;
            if (n <= 0 || n > 1) { error = "--time-step must be in (0, 1]"; return false; }
            o.timeStep = n;
        } else if (a == "--setting") {
            if (!value(s)) return false;
            auto eq = s.find('=');
            if (eq == std::string::npos || eq == 0) { error = "--setting needs KEY=VALUE"; return false; }
            o.settings.push_back({s.substr(0, eq), s.substr(eq + 1)});
        } else if (a == "--size") {
            if (!value(s)) return false;
            int w = 0, h = 0;
            if (std::sscanf(s.c_str(), "%dx%d", &w, &h) != 2 || w < 64 || h < 64) { error = "--size needs WxH"; return false; }
            o.width = w;
            o.height = h;
        } else {
            error = "unknown flag '" + a + "'";
            return false;
        }
    }
    return true;
}

}  // namespace app
