#pragma once
// The game's own test driver: a script of one command a line that drives the game as a player would.
// See docs/automation.md for the commands.
#include "platform/Math.h"

#include <chrono>
#include <functional>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace platform {

class Backend;
class Engine;
class GameObject;

class Automation {
public:
    Automation(Engine& engine, Backend& backend, std::ostream& out);

    /// Splits a line into words at spaces; double quotes keep spaces.
    static std::vector<std::string> Split(const std::string& line);

    void Load(const std::string& script);
    /// Where more lines come from once the loaded ones are used up (standard input, written as the run
    /// goes): it fills `line` and returns true, or returns false at the end. It may block; what the
    /// script printed so far is flushed first, so a writer can read it before sending more.
    using LineSource = std::function<bool(std::string& line)>;
    void SetSource(LineSource source) { source_ = std::move(source); }
    /// Runs the script's leading `set pref` lines (and comments) now: called before the first scene is
    /// built, so a script can set up a player for the scene it starts in.
    void RunPreamble();
    /// Runs commands until one needs frames to pass or the script ends. Call before every frame.
    void BeforeFrame();
    bool finished() const {
        return pc_ >= lines_.size() && !source_ && framesLeft_ == 0 && !tapRelease_ && !timeTarget_ && !until_;
    }
    int errors() const { return errors_; }

    /// A command of the game's own (for example aiming); it returns the frames it needs, or -1 on error
    /// after calling Fail.
    using Command = std::function<int(const std::vector<std::string>& args)>;
    void AddCommand(const std::string& name, Command command) { extra_[name] = std::move(command); }
    /// Holds the script, from a command of the game's own whose work takes a varying number of frames,
    /// until `met` holds (asked before every frame); once `seconds` of real time have passed the line
    /// fails with `failure()`. Returns false, holding nothing, when `met` already holds.
    bool Hold(std::function<bool()> met, std::function<std::string()> failure, double seconds);
    void Fail(const std::string& message);
    std::ostream& out() { return out_; }

    /// The centre, in screen pixels, of the visible interactable UI object named or labelled `name`.
    bool FindTapPoint(const std::string& name, Vec2& point) const;

private:
    /// Whether a line is left to run, pulling one from the source when the loaded ones are used up.
    bool HasLine();
    bool Execute(const std::vector<std::string>& words);
    bool WaitUntil(const std::vector<std::string>& words);
    /// While a download runs, lets each frame last its step in real time (headless frames take none).
    void PaceForNetwork();
    bool PrintPref(const std::string& key);
    GameObject* FindTextObject(const std::string& name) const;

    Engine& engine_;
    Backend& backend_;
    std::ostream& out_;
    std::vector<std::string> lines_;
    LineSource source_;
    size_t pc_ = 0;
    int lineNumber_ = 0;
    long framesLeft_ = 0;
    bool tapRelease_ = false;
    Vec2 tapPoint_{0, 0};
    bool timeTarget_ = false;
    double untilTime_ = 0;
    /// A `wait until`: the condition, what it failed with when its time ran out, and that time.
    struct Until {
        std::function<bool()> met;
        std::function<std::string()> failure;
        double deadline = 0;
    };
    std::optional<Until> until_;
    std::chrono::steady_clock::time_point lastPaced_;
    int errors_ = 0;
    std::map<std::string, Command> extra_;
};

}  // namespace platform
