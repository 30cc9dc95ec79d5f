#pragma once
// Settings: server and store addresses, the advertising key, product name and identifier. Built-in
// defaults, then settings.ini in the data directory, then --setting KEY=VALUE on the command line.
#include <map>
#include <string>

namespace platform {

class Log;

class Settings {
public:
    void SetDefaults(const std::map<std::string, std::string>& defaults);
    void Set(const std::string& key, const std::string& value) { values_[key] = value; }
    /// Reads KEY=VALUE lines; '#' starts a comment. Unknown keys are kept.
    void LoadIni(const std::string& text, Log& log);
    std::string Get(const std::string& key, const std::string& fallback = "") const;
    /// The setting as a number; `fallback` when it is missing, not wholly a number or not finite.
    double GetNumber(const std::string& key, double fallback) const;
    bool Has(const std::string& key) const { return values_.count(key) != 0; }
    const std::map<std::string, std::string>& all() const { return values_; }

private:
    std::map<std::string, std::string> values_;
};

}  // namespace platform
