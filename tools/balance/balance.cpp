// The balance runs: every level of both series played headless by the scripted aim, on a fixed set of
// seeds, with each series' starting gun and a bought one. Runs go to worker processes (one engine a
// run, each in its own data folder); the table of wins, shots, time and zones struck comes at the end.
//
// usage: hunt_balance [--jobs N] [--seeds N] [--levels A-B] [--series rifle|shotgun|both] [--runs]
#include "content/hunt/BalanceRun.h"

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

using content::hunt::BalanceCase;
using content::hunt::BalanceResult;

// Expands the options into a flat list of cases, shares it among forked worker processes, and
// folds the text lines they send back through pipes into a Markdown table on stdout. A case's
// position in that list ties the two sides together: the children inherit the list through fork,
// so only the index and the result text cross a pipe. The list must therefore be complete before
// the workers start and stay unchanged until the table is printed. Progress and errors go to
// stderr, apart from the table. The exit code is 2 for bad arguments and 1 when no worker started
// or results are missing.
struct Options {
    int jobs = 6;
    int seeds = 10;
    int firstLevel = 1, lastLevel = 14;
    std::vector<std::string> series{"rifle", "shotgun"};
    bool runs = false;  ///< print every run's line too
};

/// Each series' starting gun and the one bought for the second set of runs.
std::vector<std::string> GunsOf(const std::string& series) {
    if (series == "rifle") return {"MK 11", "AWM"};
    return {"AK 47", "M 16"};
}

// Accepts the text only if all of it is a number from low to high: "12x" leaves end at the x, and
// an empty text leaves end at its start. On failure out keeps its old value. errno is cleared
// first because strtol sets it on overflow but never resets it.
bool ParseInt(const char* text, int low, int high, int& out) {
    char* end = nullptr;
    errno = 0;
    long v = std::strtol(text, &end, 10);
    if (errno || end == text || *end || v < low || v > high) return false;
    out = static_cast<int>(v);
    return true;
}

// An option that needs a value but comes last, such as a closing "--jobs", matches no branch and
// falls through to the final refusal. Options read before a failure stay changed in o.
bool Parse(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        bool more = i + 1 < argc;
        if (a == "--runs") {
            o.runs = true;
        } else if (a == "--jobs" && more) {
            if (!ParseInt(argv[++i], 1, 64, o.jobs)) return false;
        } else if (a == "--seeds" && more) {
            if (!ParseInt(argv[++i], 1, 1000, o.seeds)) return false;
        } else if (a == "--series" && more) {
            std::string s = argv[++i];
            if (s == "both") o.series = {"rifle", "shotgun"};
            else if (s == "rifle" || s == "shotgun") o.series = {s};
            else return false;
        } else if (a == "--levels" && more) {
            std::string s = argv[++i];
            auto dash = s.find('-');
            // "3-7" splits into "3" and "7", while "5" alone serves as both ends. "3-" leaves the
            // last part empty, which ParseInt refuses.
            std::string first = s.substr(0, dash), last = dash == std::string::npos ? first : s.substr(dash + 1);
            // The first level must be parsed first, since it is the lower bound for the last one:
            // "7-3" is refused.
            if (!ParseInt(first.c_str(), 1, 14, o.firstLevel) || !ParseInt(last.c_str(), o.firstLevel, 14, o.lastLevel))
                return false;
        } else {
            return false;
        }
    }
    return true;
}

std::string FreshDataDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "hunt-balance-XXXXXX").string();
    // mkdtemp writes the chosen name over the X's, so it needs a writable buffer ending in a null
    // character.
    std::vector<char> path(pattern.begin(), pattern.end());
    path.push_back('\0');
    if (!::mkdtemp(path.data())) return "";
    return std::string(path.data()) + "/";
}

/// One run in an engine of its own, as a line: won, outcome, shots, seconds and the zones' counts.
std::string Play(const BalanceCase& run) {
    std::string dir = FreshDataDir();
    // Has the same nine fields as a played run, so it is read back as a lost run with zero counts
    // and not as a missing result.
    if (dir.empty()) return "0 no-data-folder 0 0 0 0 0 0 0";
    BalanceResult r = content::hunt::PlayBalanceRun(run, dir);
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    std::ostringstream line;
    line << (r.won ? 1 : 0) << ' ' << r.outcome << ' ' << r.shots << ' ' << r.seconds;
    // The zones go out in the order of kBalanceZones, and PrintTable puts them by position under
    // its fixed headings, so the two orders must agree.
    for (const char* zone : content::hunt::kBalanceZones) line << ' ' << (r.hits.count(zone) ? r.hits.at(zone) : 0);
    return line.str();
}

// The parent's side of one child. fd turns -1 once the pipe is closed, and pending keeps the start
// of a line whose newline has not arrived yet.
struct Worker {
    pid_t pid = -1;
    int fd = -1;
    std::string pending;
};

/// Forks the workers; worker j plays the runs j, j + jobs, ... and writes "index line" for each.
std::vector<Worker> Start(const std::vector<BalanceCase>& cases, int jobs) {
    std::vector<Worker> workers;
    for (int j = 0; j < jobs; ++j) {
        int fds[2];
        if (::pipe(fds) != 0) break;
        pid_t pid = ::fork();
        if (pid < 0) {
            ::close(fds[0]);
            ::close(fds[1]);
            break;
        }
        if (pid == 0) {
            ::close(fds[0]);
            // With 6 jobs, worker 2 plays runs 2, 8, 14 and so on. The stride stays at jobs even
            // if fewer workers could be started, so the runs of an unstarted worker are left
            // without a result.
            for (size_t i = static_cast<size_t>(j); i < cases.size(); i += static_cast<size_t>(jobs)) {
                std::string out = std::to_string(i) + ' ' + Play(cases[i]) + '\n';
                if (::write(fds[1], out.data(), out.size()) != static_cast<ssize_t>(out.size())) ::_exit(1);
            }
            ::_exit(0);
        }
        ::close(fds[1]);
        // The parent's write end is closed before the next fork, so no later child holds a copy
        // and end of file arrives when this worker exits.
        workers.push_back({pid, fds[0], ""});
    }
    return workers;
}

/// Reads every worker's lines as they come, showing progress, until all have finished.
std::map<size_t, std::string> Collect(std::vector<Worker>& workers, size_t total) {
    std::map<size_t, std::string> lines;
    size_t open = workers.size();
    while (open > 0) {
        std::vector<pollfd> polls;
        for (auto& w : workers)
            if (w.fd >= 0) polls.push_back({w.fd, POLLIN, 0});
        // An interrupted poll leaves every revents at zero, so no worker counts as ready and the
        // loop polls again.
        if (::poll(polls.data(), polls.size(), -1) < 0 && errno != EINTR) break;
        for (auto& w : workers) {
            if (w.fd < 0) continue;
            bool ready = false;
            // Any event counts, not just POLLIN: a hang-up must also lead to the read that finds
            // the end of file.
            for (auto& p : polls) ready = ready || (p.fd == w.fd && p.revents);
            if (!ready) continue;
            char buf[4096];
            ssize_t n = ::read(w.fd, buf, sizeof buf);
            if (n <= 0) {
                ::close(w.fd);
                w.fd = -1;
                --open;
                continue;
            }
            w.pending.append(buf, static_cast<size_t>(n));
            // One read may bring several lines or end in the middle of one, so only text up to a
            // newline is taken.
            for (auto nl = w.pending.find('\n'); nl != std::string::npos; nl = w.pending.find('\n')) {
                std::string line = w.pending.substr(0, nl);
                w.pending.erase(0, nl + 1);
                size_t index = std::stoul(line);
                lines[index] = line.substr(line.find(' ') + 1);
                std::fprintf(stderr, "\rbalance: %zu of %zu runs", lines.size(), total);
            }
        }
    }
    std::fprintf(stderr, "\n");
    for (auto& w : workers) {
        int status = 0;
        ::waitpid(w.pid, &status, 0);
    }
    return lines;
}

struct Row {
    int runs = 0, wins = 0, shots = 0;
    double seconds = 0;
    int zones[5] = {};
};

void PrintTable(const std::vector<BalanceCase>& cases, const std::map<size_t, std::string>& lines, bool runs) {
    // One row a series, level and gun: wins of the seeds, mean shots and seconds, zones struck in all.
    std::map<std::tuple<std::string, int, std::string>, Row> rows;
    // The map sorts its keys, so this list keeps the rows in the order the cases were made.
    std::vector<std::tuple<std::string, int, std::string>> order;
    for (size_t i = 0; i < cases.size(); ++i) {
        const BalanceCase& s = cases[i];
        auto key = std::make_tuple(s.series, s.level, s.gun);
        if (!rows.count(key)) order.push_back(key);
        Row& row = rows[key];
        auto it = lines.find(i);
        // Counted before the result is looked up, so a run without one still weighs in the row's
        // win count and means.
        ++row.runs;
        if (it == lines.end()) continue;
        std::istringstream in(it->second);
        int won = 0, shots = 0;
        std::string outcome;
        double seconds = 0;
        in >> won >> outcome >> shots >> seconds;
        row.wins += won;
        row.shots += shots;
        row.seconds += seconds;
        for (int& z : row.zones) {
            int n = 0;
            in >> n;
            z += n;
        }
        if (runs)
            std::printf("run %s %d %s seed %u: %s, %d shots, %.0f s\n", s.series.c_str(), s.level, s.gun.c_str(),
                        s.seed, outcome.c_str(), shots, seconds);
    }
    std::printf("| series | level | gun | wins | shots | time (s) | heart | lung | head | body | miss |\n");
    std::printf("|---|---|---|---|---|---|---|---|---|---|---|\n");
    for (const auto& key : order) {
        const Row& r = rows[key];
        // A double, so 25 shots over 10 runs give 2.5 and not 2. It is at least 1, since a row is
        // counted as soon as it is made.
        double n = r.runs;
        std::printf("| %s | %d | %s | %d/%d | %.1f | %.0f | %d | %d | %d | %d | %d |\n", std::get<0>(key).c_str(),
                    std::get<1>(key), std::get<2>(key).c_str(), r.wins, r.runs, r.shots / n, r.seconds / n, r.zones[0],
                    r.zones[1], r.zones[2], r.zones[3], r.zones[4]);
    }
}

}  // namespace

int main(int argc, char** argv) {
    Options o;
    if (!Parse(argc, argv, o)) {
        std::cerr << "usage: hunt_balance [--jobs N] [--seeds N] [--levels A-B] [--series rifle|shotgun|both] "
                     "[--runs]\n";
        return 2;
    }
    // The seed varies fastest, so a row's runs are neighbours and get spread over the workers. The
    // defaults make 2 series x 14 levels x 2 guns x 10 seeds = 560 runs.
    std::vector<BalanceCase> cases;
    for (const std::string& series : o.series)
        for (int level = o.firstLevel; level <= o.lastLevel; ++level)
            for (const std::string& gun : GunsOf(series))
                for (int seed = 1; seed <= o.seeds; ++seed)
                    cases.push_back({series, level, static_cast<unsigned>(seed), gun});
    std::cout.flush();
    std::vector<Worker> workers = Start(cases, o.jobs);
    if (workers.empty()) {
        std::cerr << "balance: no worker could be started: " << std::strerror(errno) << "\n";
        return 1;
    }
    auto lines = Collect(workers, cases.size());
    PrintTable(cases, lines, o.runs);
    // lines holds one entry per index, so the difference in size is the number of runs that sent
    // nothing back.
    if (lines.size() != cases.size()) {
        std::cerr << "balance: " << cases.size() - lines.size() << " runs gave no result\n";
        return 1;
    }
    return 0;
}
