#pragma once
// The per-user preference store: integer, float and text values under case-sensitive keys, kept in
// one SQLite file. Every write is on disk when the call returns, or, inside a Transaction, when the
// outermost transaction ends. A write the disk refuses (full, locked by another program, an I/O error)
// is undone in memory too, so that what the game shows is what is stored, and counted. A file that can
// be read but not written shows what it holds and the store goes on in memory without writing to it;
// one that cannot be read at all (or is not a regular file) leaves the store in memory alone.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>

struct sqlite3;

namespace platform {

class Log;

class Prefs {
public:
    /// Groups the writes of one operation so that they reach the disk together or not at all. While
    /// one is open, writes and deletes change memory at once (reads see them) and are kept back from
    /// the disk; when the outermost scope ends they are committed in one database transaction. A scope
    /// left by an exception rolls everything back, memory included. Scopes nest: an inner scope joins
    /// the outer one, and an exception through an inner scope rolls back the whole transaction.
    class Transaction {
    public:
        explicit Transaction(Prefs& prefs);
        ~Transaction();
        Transaction(const Transaction&) = delete;
        Transaction& operator=(const Transaction&) = delete;

    private:
        Prefs& prefs_;
        int exceptions_;
    };

    /// Test aid: how the fault-injection hook makes a store write fail, as SQLite would report it.
    enum class Fault { none, ioError, diskFull, busy };

    /// `path` empty: memory only. `readOnly`: the file is only read (another copy of the game writes it).
    Prefs(const std::string& path, Log& log, bool readOnly = false);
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
    /// A file was asked for but changes are not kept: it could not be opened for writing (a read-only
    /// data directory shows what it holds), or a write failed since (and was undone). The menu tells
    /// the player.
    bool cannotSave() const { return wanted_ && (!db_ || failedWrites_ > 0); }
    /// The writes and transactions the disk refused since the store was opened. Each was undone in
    /// memory as well; later writes are tried again.
    int failedWrites() const { return failedWrites_; }
    bool inTransaction() const { return depth_ > 0; }

    /// Called after every write, delete or transaction that reached the disk, once per commit; the
    /// one place where stored data is known to be final (the web build copies its files out here).
    /// Not called for rolled-back transactions or while the store runs in memory.
    void SetOnCommit(std::function<void()> onCommit) { onCommit_ = std::move(onCommit); }
    /// Test aid: called just before every statement that changes the database file (each row written
    /// or deleted, each commit, each checkpoint). The crash-injection test kills the process here; the
    /// I/O-error test returns a fault, and the statement then fails with it without being run.
    void SetBeforeWrite(std::function<Fault()> beforeWrite) { beforeWrite_ = std::move(beforeWrite); }
    /// The stored value as text with its type ("int", "float", "string"), or false when absent.
    bool Describe(const std::string& key, std::string& type, std::string& text) const;

private:
    using Stored = std::variant<int, float, std::string>;
    /// A key's value, or nullopt for a deleted key.
    using Change = std::optional<Stored>;
    void Write(const std::string& key, const Change& value);
    void Put(const std::string& key, const Change& value);
    bool WriteRow(const std::string& key, const Change& value);
    bool Execute(const char* sql);
    bool Run(const std::function<int()>& statement);
    void WriteFailed(const std::string& what);
    void RestoreBefore();
    void Begin();
    void End(bool failed);
    void Commit();
    void Rollback();
    void Committed();
    void Open(const std::string& path);
    void LoadReadOnly(const std::string& path);
    void Load();
    void Fail(const std::string& what);

    Log& log_;
    sqlite3* db_ = nullptr;
    bool wanted_ = false;
    std::map<std::string, Stored> values_;
    // The open transaction: its nesting depth, the changes kept back from the disk, and the values
    // the changed keys had before it (to roll back).
    int depth_ = 0;
    bool doomed_ = false;
    std::map<std::string, Change> pending_;
    std::map<std::string, Change> before_;
    std::function<void()> onCommit_;
    std::function<Fault()> beforeWrite_;
    int failedWrites_ = 0;
    std::string why_;  ///< what the last failed statement reported
};

}  // namespace platform
