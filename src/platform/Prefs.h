#pragma once
// The per-user preference store: integer, float and text values under case-sensitive keys, kept in
// one SQLite file. Every write is on disk when the call returns. If the file cannot be opened or is
// corrupt, the error is logged once and the store goes on in memory.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <variant>

struct sqlite3;

namespace platform {

class Log;

class Prefs {
public:
    /// `path` empty: memory only.
    Prefs(const std::string& path, Log& log);
    ~Prefs();
    Prefs(const Prefs&) = delete;
    Prefs& operator=(const Prefs&) = delete;

    int GetInt(const std::string& key, int fallback = 0) const;
    float GetFloat(const std::string& key, float fallback = 0.0f) const;
    std::string GetString(const std::string& key, const std::string& fallback = "") const;
    void SetInt(const std::string& key, int value);
    void SetFloat(const std::string& key, float value);
    void SetString(const std::string& key, const std::string& value);
    bool HasKey(const std::string& key) const;
    void DeleteKey(const std::string& key);
    /// Tests only; the game never clears the store.
    void DeleteAll();
    /// Makes sure everything written is on disk (the app going to the background).
    void Save();

    bool persistent() const { return db_ != nullptr; }
    /// Called after every write that reached the file (the web build copies the file to the
    /// browser's storage then).
    void SetOnCommit(std::function<void()> hook) { onCommit_ = std::move(hook); }
    /// The stored value as text with its type ("int", "float", "string"), or false when absent.
    bool Describe(const std::string& key, std::string& type, std::string& text) const;

private:
    using Stored = std::variant<int, float, std::string>;
    void Write(const std::string& key, const Stored& value);
    void Open(const std::string& path);
    void Load();
    void Fail(const std::string& what);
    void Committed() {
        if (onCommit_) onCommit_();
    }

    Log& log_;
    sqlite3* db_ = nullptr;
    std::map<std::string, Stored> values_;
    std::function<void()> onCommit_;
};

}  // namespace platform
