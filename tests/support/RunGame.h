#pragma once
// Runs the game binary headless with a script on standard input and collects what it prints.
#include <sys/wait.h>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace testing_support {

/// Script lines of a player past the first run who owns and carries the starting rifle.
inline constexpr const char* kReturningWithStartingRifle =
    "set pref int PheliDafa 2\n"
    "set pref string \"MK 11_status\" purchased\n"
    "set pref string current_rifle \"MK 11\"\n";

struct GameRun {
    int status = -1;
    std::string out;
    /// The value printed as KEY=value, or "<missing>" when KEY was not printed.
    std::string Value(const std::string& key) const {
        std::string found = "<missing>";
        size_t pos = 0;
        while ((pos = out.find(key + "=", pos)) != std::string::npos) {
            if (pos == 0 || out[pos - 1] == '\n') {
                auto end = out.find('\n', pos);
                found = out.substr(pos + key.size() + 1, end - pos - key.size() - 1);
            }
            pos += key.size();
        }
        return found;
    }
};

/// `args` are extra flags, e.g. "--scene Demo".
inline GameRun RunGame(const std::string& dataDir, const std::string& script, const std::string& args) {
    std::string scriptPath = dataDir + "script.txt";
    std::filesystem::create_directories(dataDir);
    std::ofstream(scriptPath) << script;
    std::string cmd = std::string(HUNT_BINARY) + " --headless --data-dir " + dataDir + " " + args + " --script " +
                      scriptPath + " 2>" + dataDir + "stderr.txt";
    GameRun run;
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return run;
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0) run.out.append(buf, n);
    int st = pclose(p);
    run.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    return run;
}

}  // namespace testing_support
