/*
 * Runs a text script against the engine, line by line, between frames. BeforeFrame first finishes
 * what the last command left open (a tap's release, frames to pass, a time or a condition to wait
 * for) and then executes lines until one returns true, which means that it needs frames. Lines
 * come from the loaded text and, once those are used up, from the line source if one is set. A
 * failing line is counted and printed with its number, and the script goes on with the next one.
 */
#include "platform/Automation.h"

#include "platform/Backend.h"
#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/Prefs.h"
#include "platform/Scenes.h"
#include "platform/StringTable.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <sstream>
#include <thread>

namespace platform {

namespace {

constexpr int kTapFinger = 900;  // far from real finger ids

// std::stoi throws when there is no number or it does not fit, and otherwise stops at the first
// character it can't use; comparing the used length is what refuses "12x". `out` may already be
// changed when this returns false.
bool ParseInt(const std::string& s, int& out) {
    try {
        size_t used = 0;
        out = std::stoi(s, &used);
        return used == s.size();
    } catch (...) {
        return false;
    }
}

bool ParseDouble(const std::string& s, double& out) {
    try {
        size_t used = 0;
        out = std::stod(s, &used);
        return used == s.size();
    } catch (...) {
        return false;
    }
}

// Visible and interactable: on an active object, under groups that show it and let input through.
bool Tappable(GameObject& o) {
    if (!o.activeInHierarchy()) return false;
    auto* rt = o.GetComponent<RectTransform>();
    if (!rt) return false;
    GroupState st = GroupStateOf(o);
    if (st.alpha <= 0.001f || !st.blocksRaycasts) return false;
    // An object without a Selectable passes, so a plain graphic can be tapped too; a control that
    // is found but not interactable rules the object out.
    if (auto* sel = o.GetComponentInParent<Selectable>(); sel && !sel->IsInteractable()) return false;
    Rect r = rt->ScreenRect();
    return r.width > 0 && r.height > 0;
}

}  // namespace

Automation::Automation(Engine& engine, Backend& backend, std::ostream& out)
    : engine_(engine), backend_(backend), out_(out) {}

// Splits at spaces and tabs outside quotes. Quotes are dropped and may open inside a word: a"b c"d
// gives the one word ab cd. `any` records that a word has begun, so "" yields an empty word while
// a run of spaces yields none. A quote can't be escaped, and one left open reaches to the end of
// the line.
std::vector<std::string> Automation::Split(const std::string& line) {
    std::vector<std::string> words;
    std::string cur;
    bool quoted = false, any = false;
    for (char c : line) {
        if (c == '"') {
            quoted = !quoted;
            any = true;
        } else if ((c == ' ' || c == '\t') && !quoted) {
            if (any) words.push_back(cur);
            cur.clear();
            any = false;
        } else {
            cur += c;
            any = true;
        }
    }
    if (any) words.push_back(cur);
    return words;
}

namespace {

/// The longest wait a line may ask for: a day, so a script always ends.
constexpr double kMaxWaitSeconds = 86400;

/// Seconds of a wait: a finite number from 0 to a day (NaN and infinity would never end the line).
bool ParseSeconds(const std::string& text, double& out) {
    return ParseDouble(text, out) && std::isfinite(out) && out >= 0 && out <= kMaxWaitSeconds;
}

// std::getline cuts at the line feed only, so a script with CR LF line ends would otherwise keep
// the carriage return in its last word.
void DropCarriageReturn(std::string& line) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
}

}  // namespace

void Automation::Load(const std::string& script) {
    std::istringstream in(script);
    std::string line;
    while (std::getline(in, line)) {
        DropCarriageReturn(line);
        lines_.push_back(line);
    }
}

// True means that lines_[pc_] exists. A line from the source is appended to lines_, so line
// numbers simply go on counting. The output is flushed first, so that whoever supplies the next
// line can already read the results of the earlier ones. A source that reports its end is dropped
// and not asked again.
bool Automation::HasLine() {
    if (pc_ < lines_.size()) return true;
    if (!source_) return false;
    out_.flush();
    std::string line;
    if (!source_(line)) {
        source_ = nullptr;
        return false;
    }
    DropCarriageReturn(line);
    lines_.push_back(line);
    return true;
}

// Executes the settings at the head of the script and stops at the first other command without
// consuming it, so BeforeFrame starts there. Execute's result can be ignored because neither kind
// of setting takes frames.
void Automation::RunPreamble() {
    while (HasLine()) {
        auto words = Split(lines_[pc_]);
        bool comment = words.empty() || words[0][0] == '#';
        bool setting = words.size() >= 2 && words[0] == "set" && (words[1] == "pref" || words[1] == "clock");
        if (!comment && !setting) return;
        lineNumber_ = static_cast<int>(++pc_);
        if (!comment) Execute(words);
    }
}

void Automation::Fail(const std::string& message) {
    ++errors_;
    out_ << "error: line " << lineNumber_ << ": " << message << "\n";
    out_.flush();
}

void Automation::BeforeFrame() {
    // The press was queued by `tap` in an earlier call, so press and release fall in different
    // frames. Returning here gives the release a frame of its own before the next command runs.
    if (tapRelease_) {
        engine_.input().QueueTouchUp(kTapFinger, tapPoint_);
        tapRelease_ = false;
        return;
    }
    // `frames 3` stores 2: the call that executes it lets the first frame pass, the next two calls
    // return here, and the fourth goes on with the script.
    if (framesLeft_ > 0) {
        --framesLeft_;
        return;
    }
    if (timeTarget_) {
        // The tolerance absorbs rounding in the summed frame times: in double arithmetic ten steps
        // of 0.1 s add up to slightly less than 1, which would cost a further frame.
        if (engine_.time().unscaledTime + 1e-9 < untilTime_) return;
        timeTarget_ = false;
    }
    if (until_) {
        // The condition is tested before the deadline, so one that comes true in the very last
        // frame still counts as met. After a timeout the error is recorded and the script
        // continues in this same frame.
        if (until_->met()) {
            until_.reset();
        } else if (engine_.time().unscaledTime + 1e-9 >= until_->deadline) {
            Fail(until_->failure());
            until_.reset();
        } else {
            PaceForNetwork();
            return;
        }
    }
    // Commands that need no frames run one after another ahead of the same frame. pc_ moves on
    // before Execute, so a command that takes frames is not repeated by the next call.
    while (HasLine()) {
        lineNumber_ = static_cast<int>(pc_) + 1;
        auto words = Split(lines_[pc_++]);
        if (words.empty() || words[0][0] == '#') continue;
        if (Execute(words)) return;  // this command takes frames
    }
}

// While background work runs, holds frames back to real time, so that a timeout counted in engine
// time does not run out before the work has had that long. With steps of 1/60 s and 5 ms already
// spent, it sleeps for about 12 ms. With nothing busy it does not sleep and only moves the
// reference time along.
void Automation::PaceForNetwork() {
    auto now = std::chrono::steady_clock::now();
    if (!engine_.backgroundBusy()) {
        lastPaced_ = now;
        return;
    }
    double step = engine_.time().unscaledDeltaTime > 0 ? engine_.time().unscaledDeltaTime : 1.0 / 60.0;
    auto due = lastPaced_ +
               std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(step));
    if (now < due) std::this_thread::sleep_until(due);
    // A late frame counts from now, not from when it was due; otherwise the frames after a long
    // stall would run unslept until they had caught up.
    lastPaced_ = std::max(now, due);
}

// wait until scene NAME [SECONDS] | text NAME VALUE [SECONDS] | idle [SECONDS]
bool Automation::WaitUntil(const std::vector<std::string>& w) {
    constexpr double kDefaultTimeout = 30;
    const std::string what = w.size() > 2 ? w[2] : std::string();
    // SIZE_MAX marks an unknown condition. The word counts below include "wait until" and the
    // condition's name, so `text` with its two operands takes 5 words, or 6 with seconds.
    size_t operands = what == "scene" ? 1 : what == "text" ? 2 : what == "idle" ? 0 : SIZE_MAX;
    if (operands == SIZE_MAX) return Fail("wait until: expected scene, text or idle"), false;
    if (w.size() < 3 + operands || w.size() > 4 + operands)
        return Fail("wait until " + what + ": expected " +
                    (what == "scene"  ? "NAME"
                     : what == "text" ? "NAME VALUE"
                                      : "nothing") +
                    " and optional seconds"),
               false;
    double timeout = kDefaultTimeout;
    if (w.size() == 4 + operands && !ParseSeconds(w.back(), timeout))
        return Fail("wait until: bad seconds '" + w.back() + "' (a number from 0 to 86400)"), false;

    std::function<bool()> met;
    std::function<std::string()> failure;
    // The last word is the timeout only when one was given; for the short form the next line
    // replaces this text with the default.
    std::string after = " after " + w.back() + " s";
    if (w.size() == 3 + operands) after = " after " + std::to_string(static_cast<int>(kDefaultTimeout)) + " s";
    if (what == "scene") {
        std::string name = w[3];
        // Met once the scene has run a frame, so its components have started.
        met = [this, name, seenAt = -1L]() mutable {
            // Being in another scene, or starting a load, forgets the frame noted so far. If the
            // scene is first seen ready in frame 100, the condition is met from frame 101 on.
            if (engine_.scenes().activeName() != name || engine_.scenes().loading()) return seenAt = -1, false;
            if (seenAt < 0) seenAt = engine_.time().frameCount;
            return engine_.time().frameCount > seenAt;
        };
        failure = [this, name, after] {
            return "wait until scene: still in '" + engine_.scenes().activeName() + "', not '" + name + "'," + after;
        };
    } else if (what == "text") {
        std::string name = w[3], value = w[4];
        met = [this, name, value] {
            GameObject* o = FindTextObject(name);
            // FindTextObject returns only objects that have a Text on or below them, so the result
            // needs no null check.
            return o && o->GetComponentInChildren<Text>()->text == value;
        };
        failure = [this, name, value, after] {
            // Looked up again at the timeout, so the message shows the text as it is then and not
            // as it was when the wait began.
            GameObject* o = FindTextObject(name);
            std::string now = o ? "'" + o->GetComponentInChildren<Text>()->text + "'" : "not an active text object";
            return "wait until text: " + name + " is " + now + ", not '" + value + "'," + after;
        };
    } else {
        met = [this] { return !engine_.scenes().loading() && !engine_.backgroundBusy(); };
        failure = [this, after] {
            return std::string("wait until idle: ") +
                   (engine_.scenes().loading() ? "a scene is still loading," : "a download is still running,") + after;
        };
    }
    return Hold(std::move(met), std::move(failure), timeout);
}

// Leaves the condition for BeforeFrame to poll and returns true, or returns false with nothing
// left pending if it already holds. This first call matters to conditions with a memory: the scene
// condition notes its frame here, so that wait takes at least one frame even when the scene is
// already running.
bool Automation::Hold(std::function<bool()> met, std::function<std::string()> failure, double seconds) {
    if (met()) return false;  // already so: the next command runs in this frame
    until_ = Until{std::move(met), std::move(failure), engine_.time().unscaledTime + seconds};
    // Pacing starts at the beginning of this wait; a time left from an earlier one would lie far
    // back, and the first frame would not be held.
    lastPaced_ = std::chrono::steady_clock::now();
    return true;
}

// Takes the first match in the engine's object order. Objects of the same name that are destroyed,
// inactive or without a text are passed over, so a hidden twin does not hide the visible one.
GameObject* Automation::FindTextObject(const std::string& name) const {
    for (auto& o : engine_.objects())
        if (!o->destroyed() && o->name == name && o->activeInHierarchy() && o->GetComponentInChildren<Text>())
            return o.get();
    return nullptr;
}

// An object's name goes before a label: texts are searched only when no tappable object bears the
// name. `point` is left unchanged when nothing is found.
bool Automation::FindTapPoint(const std::string& name, Vec2& point) const {
    GameObject* found = nullptr;
    for (auto& o : engine_.objects())
        if (!o->destroyed() && o->name == name && Tappable(*o)) {
            found = o.get();
            break;
        }
    if (!found)
        for (auto* t : engine_.FindObjectsOfType<Text>()) {
            // Compared with the stored text, before translation, so the label to give can differ
            // from what `print texts` shows in another language.
            if (t->text != name) continue;
            GameObject* target = &t->gameObject();
            // A label stands for the control it belongs to, so the tap lands at the centre of the
            // button and not of its caption.
            if (auto* sel = target->GetComponentInParent<Selectable>()) target = &sel->gameObject();
            if (Tappable(*target)) {
                found = target;
                break;
            }
        }
    if (!found) return false;
    point = found->GetComponent<RectTransform>()->ScreenRect().center();
    return true;
}

// The constant false lets Execute return this call directly: printing takes no frames. An absent
// key is an answer here, not an error.
bool Automation::PrintPref(const std::string& key) {
    std::string type, text;
    if (engine_.prefs().Describe(key, type, text)) out_ << key << "=" << text << "\n";
    else out_ << key << "=<absent>\n";
    return false;
}

// Returns true when the command needs frames to run.
bool Automation::Execute(const std::vector<std::string>& w) {
    const std::string& cmd = w[0];
    // `n` counts the command word too: need(5) asks for 4 arguments. Callers must return when it
    // fails, since they index `w` unchecked afterwards; surplus words are ignored.
    auto need = [&](size_t n) {
        if (w.size() >= n) return true;
        Fail("'" + cmd + "' needs " + std::to_string(n - 1) + " argument(s)");
        return false;
    };
    // Must come before the plain wait, which would take "until" for a bad number of seconds.
    if (cmd == "wait" && w.size() >= 2 && w[1] == "until") return WaitUntil(w);
    if (cmd == "wait") {
        double s;
        if (!need(2)) return false;
        if (!ParseSeconds(w[1], s)) return Fail("wait: bad seconds '" + w[1] + "' (a number from 0 to 86400)"), false;
        untilTime_ = engine_.time().unscaledTime + s;
        timeTarget_ = true;
        return true;
    }
    if (cmd == "frames") {
        int n;
        if (!need(2)) return false;
        if (!ParseInt(w[1], n) || n < 0) return Fail("frames: bad count '" + w[1] + "'"), false;
        // No frame is asked for, so the script goes on at once; returning true below would let one
        // frame pass.
        if (n == 0) return false;
        framesLeft_ = n - 1;
        return true;
    }
    if (cmd == "tap") {
        if (!need(2)) return false;
        Vec2 p;
        if (!FindTapPoint(w[1], p))
            return Fail("tap: no visible, interactable UI object named or labelled '" + w[1] + "'"), false;
        engine_.input().QueueTouchDown(kTapFinger, p);
        // The point is kept because the object may have moved or gone by the time BeforeFrame
        // queues the release.
        tapPoint_ = p;
        tapRelease_ = true;
        return true;
    }
    if (cmd == "touch") {
        int id;
        double x, y;
        if (!need(5)) return false;
        if (!ParseInt(w[2], id) || !ParseDouble(w[3], x) || !ParseDouble(w[4], y))
            return Fail("touch: bad id or position"), false;
        Vec2 p{static_cast<float>(x), static_cast<float>(y)};
        if (w[1] == "down") engine_.input().QueueTouchDown(id, p);
        else if (w[1] == "move") engine_.input().QueueTouchMove(id, p);
        else if (w[1] == "up") engine_.input().QueueTouchUp(id, p);
        else Fail("touch: expected down, move or up, got '" + w[1] + "'");
        // The touch is only queued, so a down and an up on neighbouring lines come before the same
        // frame unless a `frames` or `wait` stands between them.
        return false;
    }
    if (cmd == "key") {
        if (!need(3)) return false;
        if (w[1] == "down") engine_.input().QueueKeyDown(w[2]);
        else if (w[1] == "up") engine_.input().QueueKeyUp(w[2]);
        else Fail("key: expected down or up, got '" + w[1] + "'");
        return false;
    }
    if (cmd == "set" && w.size() >= 2 && w[1] == "pref") {
        if (!need(5)) return false;
        // The value is a single word, so a string with spaces has to be quoted in the script.
        const std::string &type = w[2], &key = w[3], &value = w[4];
        if (type == "int") {
            int v;
            if (!ParseInt(value, v)) return Fail("set pref int: bad value '" + value + "'"), false;
            engine_.prefs().SetInt(key, v);
        } else if (type == "float") {
            double v;
            if (!ParseDouble(value, v)) return Fail("set pref float: bad value '" + value + "'"), false;
            engine_.prefs().SetFloat(key, static_cast<float>(v));
        } else if (type == "string") {
            engine_.prefs().SetString(key, value);
        } else {
            Fail("set pref: type must be int, float or string");
        }
        return false;
    }
    if (cmd == "set" && w.size() >= 2 && w[1] == "clock") {
        if (!need(3)) return false;
        auto moment = Clock::ParseIso8601(w[2]);
        if (!moment)
            return Fail("set clock: expected an ISO-8601 date and time from the years " +
                        std::to_string(Clock::kFirstYear) + " to " + std::to_string(Clock::kLastYear) + ", got '" +
                        w[2] + "'"),
                   false;
        engine_.clock().Set(*moment);
        return false;
    }
    if (cmd == "print" && w.size() >= 2) {
        const std::string& what = w[1];
        if (what == "clock") {
            out_ << "clock=" << Clock::FormatIso8601(engine_.clock().Now()) << "\n";
            return false;
        }
        if (what == "scene") {
            out_ << "scene=" << engine_.scenes().activeName() << "\n";
            return false;
        }
        if (what == "targets") {  // each control on screen and how far its touch area reaches, in pixels
            auto& events = engine_.Service<EventSystem>();
            for (auto* sel : engine_.FindObjectsOfType<Selectable>()) {
                if (!Tappable(sel->gameObject())) continue;
                Vec2 c = sel->gameObject().GetComponent<RectTransform>()->ScreenRect().center();
                // Controls scrolled or moved away can still be active, so those whose centre lies
                // outside the screen are left out.
                if (c.x < 0 || c.y < 0 || c.x > float(engine_.screen().width) || c.y > float(engine_.screen().height))
                    continue;
                Vec2 size = events.TouchExtent(*sel);
                out_ << "target " << sel->gameObject().name << "=" << std::lround(size.x) << "x" << std::lround(size.y)
                     << "\n";
            }
            return false;
        }
        if (what == "texts") {  // every text the player sees now, as the chosen language shows it
            const StringTable& strings = engine_.Service<StringTable>();
            for (auto* t : engine_.FindObjectsOfType<Text>())
                if (!t->text.empty() && t->Drawn())
                    out_ << "text " << t->gameObject().name << "=" << strings.Translate(t->text) << "\n";
            return false;
        }
        // The forms above need no further word and have returned by now; the ones below read w[2].
        if (!need(3)) return false;
        if (what == "pref") return PrintPref(w[2]);
        if (what == "text") {
            GameObject* o = FindTextObject(w[2]);
            if (!o) return Fail("print text: no active text object named '" + w[2] + "'"), false;
            out_ << w[2] << "=" << o->GetComponentInChildren<Text>()->text << "\n";
            return false;
        }
        if (what == "count") {
            out_ << w[2] << "=" << engine_.FindGameObjectsWithTag(w[2]).size() << "\n";
            return false;
        }
        if (what == "tap") {  // where `tap NAME` would press, for drivers that touch from outside
            Vec2 p;
            if (!FindTapPoint(w[2], p)) return Fail("print tap: nothing to tap named '" + w[2] + "'"), false;
            // Turns y over: on a screen 720 high, a point at y 700 is printed as 20.
            out_ << w[2] << "=" << int(p.x) << "," << int(float(engine_.screen().height) - p.y) << "\n";
            return false;
        }
        Fail("print: expected pref, text, texts, scene, targets, count or tap");
        return false;
    }
    if (cmd == "background") {
        // As the real-time backend reports it: fingers held are taken away, then no frame runs until
        // the app is back.
        for (const Touch& t : engine_.input().touches()) engine_.input().QueueTouchCancel(t.fingerId);
        engine_.NotifyPause(true);
        engine_.NotifyPause(false);
        return false;
    }
    if (cmd == "gyro") {
        // Tested before the three rates, because need(4) would report this two-word form as an
        // error.
        if (w.size() == 2 && w[1] == "none") {
            engine_.input().SetGyroAvailable(false);
            return false;
        }
        double x, y, z;
        if (!need(4)) return false;
        if (!ParseDouble(w[1], x) || !ParseDouble(w[2], y) || !ParseDouble(w[3], z))
            return Fail("gyro: expected three turn rates or none"), false;
        engine_.input().SetGyroAvailable(true);
        engine_.input().SetGyroRate({static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)});
        return false;
    }
    if (cmd == "screenshot") {
        if (!need(2)) return false;
        std::string error;
        if (!backend_.Screenshot(engine_, w[1], error)) Fail("screenshot: " + error);
        return false;
    }
    // Looked up last, so a built-in form wins over an added command of the same name. The handler
    // gets the words after the command and returns how many frames should pass, with 0 or less
    // meaning that the script goes on in this frame.
    if (auto it = extra_.find(cmd); it != extra_.end()) {
        std::vector<std::string> args(w.begin() + 1, w.end());
        int frames = it->second(args);
        // BeforeFrame runs no line while a condition is pending, so one found here was set by this
        // handler; it takes precedence over the returned frame count.
        if (until_) return true;  // the command holds the script itself
        if (frames <= 0) return false;
        framesLeft_ = frames - 1;
        return true;
    }
    Fail("unknown command '" + cmd + "'");
    return false;
}

}  // namespace platform
