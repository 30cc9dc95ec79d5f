#include "update/StartUp.h"

#include "data/ContentCheck.h"
#include "data/ContentDocument.h"
#include "data/GameConstants.h"
#include "update/BackgroundUpdate.h"

#include "platform/App.h"
#include "platform/Engine.h"
#include "platform/Files.h"
#include "platform/Log.h"
#include "platform/Object.h"
#include "platform/Prefs.h"
#include "platform/Random.h"
#include "platform/Scenes.h"
#include "platform/http/HttpSystem.h"
#include "platform/ui/Graphic.h"

#include <algorithm>

namespace game::update {

using namespace platform;

namespace {

/// "1.25" for 1.25, "15" for 15.
std::string SecondsText(float seconds) {
    std::string text = std::to_string(seconds);
    text.erase(text.find_last_not_of('0') + 1);
    if (text.back() == '.') text.pop_back();
    return text;
}

const char* UnderWay(int kind) {
    static const char* const messages[] = {"] Checking Update... ", "] Downloading necessary files...",
                                           "] Installing Update... "};
    return messages[kind];
}

}  // namespace

std::map<std::string, std::string> UpdaterDefaultSettings() {
    return {
        // The content server tool listens here by default; with nothing there the request is refused
        // at once and the game starts with what it has.
        {"content.server_url", "http://127.0.0.1:8080/content/"},
        {"content.update_files", "PlayerLevels,RifleLevels,ShotgunLevels"},
    };
}

std::vector<std::string> UpdateFileNames(const std::string& list) {
    std::vector<std::string> names;
    std::size_t start = 0;
    while (start <= list.size()) {
        std::size_t comma = list.find(',', start);
        if (comma == std::string::npos) comma = list.size();
        std::string name = list.substr(start, comma - start);
        auto b = name.find_first_not_of(" \t");
        auto e = name.find_last_not_of(" \t");
        if (b != std::string::npos) names.push_back(name.substr(b, e - b + 1));
        start = comma + 1;
    }
    return names;
}

std::string UpdateFileUrl(const std::string& server, const std::string& name) {
    if (server.empty() || server.back() == '/') return server + name + ".xml";
    return server + "/" + name + ".xml";
}

void StartUp::Awake() {
    DropUnsafeNames();
    Prefs& prefs = engine().prefs();
    Prefs::Transaction defaults(prefs);  // one commit however long the list
    for (const auto& name : files) {
        // What arrived after the last start is used from this one, before any reader starts.
        BackgroundUpdate::PutInPlace(engine(), name);
        if (!prefs.HasKey(data::keys::VersionKey(name))) prefs.SetInt(data::keys::VersionKey(name), 1);
    }
}

void StartUp::DropUnsafeNames() {
    for (std::size_t i = 0; i < files.size();) {
        if (Files::IsSafeFileName(files[i])) {
            ++i;
            continue;
        }
        engine().log().Warning("content update: skipped '" + files[i] +
                               "': a file name holds only letters, digits, '_' and '-'");
        files.erase(files.begin() + static_cast<std::ptrdiff_t>(i));
        if (i < url.size()) url.erase(url.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

void StartUp::Start() {
    if (tipText && !tips.empty())
        tipText->text = tips[static_cast<std::size_t>(engine().random().Range(0, static_cast<int>(tips.size())))];
    deadline_ = engine().time().unscaledTime + budgetSeconds;
    chkFile();
    engine().time().timeScale = 1;
    engine().app().vSyncCount = 0;
}

void StartUp::Update() {
    if (op && loadingBar) loadingBar->fillAmount = op->progress;
}

void StartUp::chkFile() {
    if (counter < static_cast<int>(files.size()) && BudgetLeft() <= 0) {
        HandOver({});
        GiveUp("the update ran out of its " + SecondsText(budgetSeconds) + " s; the rest goes on behind the menu");
        return;
    }
    if (counter < static_cast<int>(files.size())) {
        fileName = files[static_cast<std::size_t>(counter)];
        fileURL = counter < static_cast<int>(url.size()) ? url[static_cast<std::size_t>(counter)] : std::string();
        checkFileExists(fileName);
        ++counter;
        FillBar();
        action = "refresh";
    } else {
        action = "next";
        BtnAction();
    }
}

void StartUp::checkFileExists(const std::string& file) {
    auto path = ContentDocument::DownloadedPath(engine().files(), file);
    bool present = path && engine().files().Exists(*path);
    StartRoutine(Fetch(present ? Kind::Check : Kind::FirstDownload, file, fileURL, walk_));
}

void StartUp::BtnAction() {
    if (action == "next") {
        if (op) return;  // already on the way
        op = engine().scenes().LoadSceneAsync(1);
        if (LoadingBarObj) LoadingBarObj->SetActive(true);
    } else if (action == "refresh") {
        ++walk_;
        counter = 0;
        deadline_ = engine().time().unscaledTime + budgetSeconds;  // the player asked: a new budget
        chkFile();
    }
}

std::string StartUp::getPath(const std::string& name) {
    filePath = engine().files().PathOf(name);
    return filePath;
}

double StartUp::BudgetLeft() const { return deadline_ - engine().time().unscaledTime; }

Routine StartUp::Fetch(Kind kind, std::string name, std::string address, int walk) {
    HttpRequestHandle request = engine().Service<HttpSystem>().GetText(address);
    while (!request->done && BudgetLeft() > 0) {
        ShowLine(UnderWay(static_cast<int>(kind)));
        co_await WaitFrame{};
    }
    if (!request->done) {
        if (walk != walk_) co_return;  // a retry started over meanwhile; its walk goes on
        // The answer may still come: it is taken behind the menu, with the files not yet asked for.
        HandOver({name, address, std::move(request)});
        GiveUp("the update ran out of its " + SecondsText(budgetSeconds) + " s while fetching " + address +
               "; the rest goes on behind the menu");
        co_return;
    }
    co_await WaitFrame{};
    if (walk != walk_) co_return;  // a retry started over meanwhile
    if (request->unreachable) {
        // Every other file lives on the same server: no point in asking for them one by one.
        GiveUp("the content server cannot be reached: " + request->error);
        co_return;
    }

    std::string failure;
    if (!request->succeeded()) failure = request->error;
    std::optional<int> version;
    if (failure.empty()) {
        if (kind == Kind::Check) engine().app().HideActivityIndicator();
        // Kept off the disk: a bad answer must not replace a good copy. A version check only needs
        // the version; a copy about to be stored passes the readers' own check first.
        std::string why;
        version = ContentCheck::Version(request->text, maxBytes, why);
        if (version && kind != Kind::Check) why = ContentCheck::Problem(name, request->text, maxBytes);
        if (!version || !why.empty()) failure = "unusable content from " + address + ": " + why;
    }
    if (failure.empty() && kind != Kind::Check && !Install(name, request->text, *version))
        failure = "cannot store the new copy";
    if (!failure.empty()) {
        // The server answered, so the player may want to read this and retry before the walk moves on.
        Failed(name, failure);
        WaitRealSeconds hold(std::min<double>(failureHoldSeconds, std::max(0.0, BudgetLeft())));
        co_await hold;
        if (walk == walk_) chkFile();
        co_return;
    }
    if (kind == Kind::Check) {
        if (*version != engine().prefs().GetInt(data::keys::VersionKey(name), 1)) {
            StartRoutine(Fetch(Kind::Update, name, address, walk));  // the update continues the walk
            co_return;
        }
        ShowLine("] Downloaded");
        FillBar();
        chkFile();
        co_return;
    }
    ShowLine(kind == Kind::FirstDownload ? "] Downloaded Successfully" : "] Successfully Updated");
    FillBar();
    chkFile();
}

bool StartUp::Install(const std::string& name, const std::string& text, int version) {
    auto path = ContentDocument::DownloadedPath(engine().files(), name);
    if (!path) return false;
    filePath = *path;
    if (!engine().files().WriteAllText(*path, text)) return false;
    engine().prefs().SetInt(data::keys::VersionKey(name), version);
    return true;
}

void StartUp::HandOver(BackgroundUpdate::File inFlight) {
    std::vector<BackgroundUpdate::File> rest;
    if (!inFlight.name.empty()) rest.push_back(std::move(inFlight));
    for (auto i = static_cast<std::size_t>(std::max(counter, 0)); i < files.size(); ++i)
        rest.push_back({files[i], i < url.size() ? url[i] : std::string(), nullptr});
    if (rest.empty()) return;
    auto* later = engine().CreateObject("BackgroundUpdate").AddComponent<BackgroundUpdate>();
    later->files = std::move(rest);
    later->maxBytes = maxBytes;
}

void StartUp::Failed(const std::string& name, const std::string& cause) {
    engine().log().Warning("content update of '" + name + "' failed: " + cause);
    ShowLine("] Check your internet connection!");
    FillBar();
    action = "refresh";
}

void StartUp::GiveUp(const std::string& cause) {
    engine().log().Warning("content update stopped, the game goes on with the copies it has: " + cause);
    ShowLine("] Check your internet connection!");
    counter = static_cast<int>(files.size());
    FillBar();
    action = "next";
    BtnAction();
}

void StartUp::ShowLine(const std::string& message) {
    if (!progress) return;
    // Appended piece by piece: GCC 12 warns falsely (-Wrestrict) on a chain of + from a literal.
    std::string line(1, '[');
    line += std::to_string(counter);
    line += '/';
    line += std::to_string(files.size());
    line += message;
    progress->text = std::move(line);
}

void StartUp::FillBar() {
    if (bar) bar->fillAmount = files.empty() ? 1.0f : static_cast<float>(counter) / static_cast<float>(files.size());
}

}  // namespace game::update
