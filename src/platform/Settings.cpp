/*
 * Keeps settings as strings in one map, fills it from defaults and ini text, and converts to
 * numbers only on reading. SetDefaults adds just the missing keys, while LoadIni overwrites, so
 * loaded values win whichever is called first.
 */
#include "platform/Settings.h"

#include "platform/Log.h"

#include <cmath>
#include <cstdlib>
#include <sstream>

namespace platform {

namespace {
std::string Trim(const std::string& s) {
    // The carriage return counts as blank because getline leaves it on lines that end in CR LF.
    auto b = s.find_first_not_of(" \t\r");
    if (b == std::string::npos) return "";
    auto e = s.find_last_not_of(" \t\r");
    return s.substr(b, e - b + 1);
}
}  // namespace

void Settings::SetDefaults(const std::map<std::string, std::string>& defaults) {
    for (auto& [k, v] : defaults) values_.emplace(k, v);
}

void Settings::LoadIni(const std::string& text, Log& log) {
    std::istringstream in(text);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        line = Trim(line);
        if (line.empty() || line[0] == '#' || line[0] == ';' || line[0] == '[') continue;
        auto eq = line.find('=');
        if (eq == std::string::npos) {
            log.Warning("settings.ini line " + std::to_string(number) + " has no '=' and is ignored");
            continue;
        }
        // Splits at the first '=', so "a = b=c" gives key a the value b=c. The last line for a key
        // wins.
        values_[Trim(line.substr(0, eq))] = Trim(line.substr(eq + 1));
    }
}

std::string Settings::Get(const std::string& key, const std::string& fallback) const {
    auto it = values_.find(key);
    return it == values_.end() ? fallback : it->second;
}

double Settings::GetNumber(const std::string& key, double fallback) const {
    std::string v = Get(key);
    // An empty string would pass the check below as 0, since strtod stops right at its terminator.
    if (v.empty()) return fallback;
    char* end = nullptr;
    double d = std::strtod(v.c_str(), &end);
    // NaN and infinities would make a timer that never runs out.
    return end && *end == '\0' && std::isfinite(d) ? d : fallback;
}

}  // namespace platform
