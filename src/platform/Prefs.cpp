/*
 * Reads are answered from a map in memory, and changes are mirrored to a SQLite table while db_ is
 * open; a null db_ means memory alone. The constructor fills the map through Open or LoadReadOnly,
 * and both load rows with the same checks. Setters and deletes meet in Write, which changes the
 * map first, then stores the row at once or, inside a transaction, queues it for Commit. The
 * previous value is held until the database accepts the change, so a refusal can put the map back.
 */
#include "platform/Prefs.h"

#include "platform/Log.h"

#include <sqlite3.h>

#include <climits>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <optional>
#include <utility>
#include <vector>

namespace platform {

namespace {
// These numbers are stored in the kind column and must match the order of the alternatives in
// Stored, because WriteRow writes the variant's index. A float has index 1 and is read back as
// kFloat; reordering either list would misread existing files.
enum Kind { kInt = 0, kFloat = 1, kString = 2 };
}

Prefs::Prefs(const std::string& path, Log& log, bool readOnly) : log_(log), wanted_(!path.empty()) {
    if (path.empty()) return;
    if (readOnly) LoadReadOnly(path);
    else Open(path);
}

Prefs::~Prefs() {
    if (db_) sqlite3_close(db_);
}

// The message is built before the close because sqlite3_errmsg needs the open handle. Values
// already loaded stay in the map.
void Prefs::Fail(const std::string& what) {
    log_.Error("preference store: " + what + (db_ ? std::string(" (") + sqlite3_errmsg(db_) + ")" : "") +
               "; going on in memory, changes will not be kept");
    if (db_) sqlite3_close(db_);
    db_ = nullptr;
}

void Prefs::Open(const std::string& path) {
    // Anything else (a FIFO blocks the open until a writer comes) is left alone.
    std::error_code ec;
    auto status = std::filesystem::status(path, ec);
    // A missing file passes this test so that the open below can create it. A path whose status
    // cannot be read passes too, and SQLite reports the trouble.
    if (!ec && std::filesystem::exists(status) && !std::filesystem::is_regular_file(status)) {
        log_.Error("preference store: '" + path +
                   "' is not a regular file; going on in memory, changes will not be kept");
        return;
    }
    int rc = sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    // SQLite may report success for a write-protected file and open it read-only, so the result
    // code alone does not prove that writes are possible.
    if (rc == SQLITE_OK && sqlite3_db_readonly(db_, "main") != 1) {
        // Set before the setup statements, which need locks themselves: a locked file is retried
        // for up to two seconds before SQLITE_BUSY comes back.
        sqlite3_busy_timeout(db_, 2000);
        // With a write-ahead log, FULL syncs the log at each commit, which makes a returned write
        // durable. The value column has no declared type, so SQLite keeps integers, floats and
        // text as they were bound, and ReadRow can check them.
        const char* setup =
            "PRAGMA journal_mode=WAL;"
            "PRAGMA synchronous=FULL;"
            "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value);";
        if ((rc = sqlite3_exec(db_, setup, nullptr, nullptr, nullptr)) == SQLITE_OK) {
            Load();
            return;
        }
        log_.Warning("preference store: '" + path + "' cannot be opened for writing (" + sqlite3_errmsg(db_) + ")");
    }
    // A read-only directory, a full disk, another program's exclusive lock: what is stored is shown,
    // and never written over.
    if (db_) sqlite3_close(db_);
    // SQLite usually hands out a handle even when an open fails, hence the close; the pointer is
    // cleared so that LoadReadOnly does not close it again.
    db_ = nullptr;
    LoadReadOnly(path);
}

namespace {

using RowValue = std::variant<int, float, std::string>;  // what the store keeps under a key

/// The value of one stored row, or why the row cannot be used. Columns: key, kind, value.
std::optional<std::pair<std::string, RowValue>> ReadRow(sqlite3_stmt* st, std::string& why) {
    if (sqlite3_column_type(st, 0) != SQLITE_TEXT) {
        why = "a row without a key";
        return std::nullopt;
    }
    std::string key(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)),
                    static_cast<std::size_t>(sqlite3_column_bytes(st, 0)));
    const int type = sqlite3_column_type(st, 2);
    // A kind that is not an integer becomes -1 and ends in the default case.
    const int kind = sqlite3_column_type(st, 1) == SQLITE_INTEGER ? sqlite3_column_int(st, 1) : -1;
    auto bad = [&](const char* what) {
        why = "'" + key + "' " + what;
        return std::nullopt;
    };
    switch (kind) {
        case kInt: {
            if (type != SQLITE_INTEGER) return bad("is not a whole number");
            sqlite3_int64 v = sqlite3_column_int64(st, 2);
            // Checked in 64 bits before narrowing: 3000000000 is refused, not wrapped to a
            // negative int.
            if (v < INT_MIN || v > INT_MAX) return bad("is beyond the range of an int");
            return std::pair{key, RowValue{static_cast<int>(v)}};
        }
        case kFloat:
            // Whole numbers are accepted as well, so a stored 2 loads as 2.0f.
            if (type != SQLITE_FLOAT && type != SQLITE_INTEGER) return bad("is not a number");
            return std::pair{key, RowValue{static_cast<float>(sqlite3_column_double(st, 2))}};
        case kString:
            if (type != SQLITE_TEXT) return bad("is not a text");
            return std::pair{key, RowValue{std::string(reinterpret_cast<const char*>(sqlite3_column_text(st, 2)),
                                                       static_cast<std::size_t>(sqlite3_column_bytes(st, 2)))}};
        default: return bad("has no known kind");
    }
}

}  // namespace

void Prefs::LoadReadOnly(const std::string& path) {
    // A store left by a kill still has its write-ahead log beside it, and an ordinary read-only open
    // reads it. A cleanly closed one has none, and in a directory where none can be made SQLite opens it
    // only as immutable.
    std::string uri = "file:";
    for (char c : path) {
        // These characters have a meaning of their own in a URI. "a?b" becomes "a%3Fb"; unescaped,
        // the part after the question mark would be taken as parameters. The buffer holds the
        // three characters and the terminator.
        if (c == '%' || c == '?' || c == '#') {
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", static_cast<unsigned char>(c));
            uri += escaped;
        } else {
            uri += c;
        }
    }
    // The ordinary open comes first because it is the one that reads a leftover log; immutable is
    // only the fallback.
    for (const std::string& name : {uri, uri + "?immutable=1"}) {
        if (db_) sqlite3_close(db_);
        db_ = nullptr;
        if (sqlite3_open_v2(name.c_str(), &db_, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) != SQLITE_OK) continue;
        sqlite3_stmt* probe = nullptr;
        // Opening does not yet read the file, so a small query shows whether it is a database with
        // a prefs table. An empty table gives SQLITE_DONE and counts as readable.
        bool readable = sqlite3_prepare_v2(db_, "SELECT 1 FROM prefs LIMIT 1", -1, &probe, nullptr) == SQLITE_OK;
        if (readable) {
            int rc = sqlite3_step(probe);
            readable = rc == SQLITE_ROW || rc == SQLITE_DONE;
        }
        sqlite3_finalize(probe);
        if (!readable) continue;
        Load();
        if (!db_) return;  // Load failed and said so
        // With the handle closed and db_ null, later writes change the map only.
        sqlite3_close(db_);
        db_ = nullptr;
        log_.Error("preference store: '" + path +
                   "' cannot be written; what it holds is shown, but changes will not be kept");
        return;
    }
    Fail("cannot open '" + path + "'");
}

// Rows another program wrote may break the table's rules; each such row is skipped and the rest loads.
void Prefs::Load() {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db_, "SELECT key, kind, value FROM prefs", -1, &st, nullptr) != SQLITE_OK) {
        Fail("cannot read");
        return;
    }
    // Limits the log: 25 bad rows give ten warnings and one line with the total.
    constexpr int kLoggedRows = 10;
    int skipped = 0;
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        std::string why;
        if (auto row = ReadRow(st, why)) {
            values_[row->first] = std::move(row->second);
        } else if (++skipped <= kLoggedRows) {
            log_.Warning("preference store: skipped " + why);
        }
    }
    // Finalized before Fail can run, since sqlite3_close refuses a connection that still has an
    // open statement.
    sqlite3_finalize(st);
    if (skipped > kLoggedRows)
        log_.Warning("preference store: skipped " + std::to_string(skipped) + " bad rows in all");
    // Rows read before the error stay in the map, but the file is closed, so a partly loaded store
    // is never written back.
    if (rc != SQLITE_DONE) Fail("reading stopped early");
}

namespace {

int CodeOf(Prefs::Fault fault) {
    switch (fault) {
        case Prefs::Fault::ioError: return SQLITE_IOERR;
        case Prefs::Fault::diskFull: return SQLITE_FULL;
        case Prefs::Fault::busy: return SQLITE_BUSY;
        case Prefs::Fault::none: break;
    }
    return SQLITE_OK;
}

}  // namespace

// Runs one statement unless the hook injects a fault. Both SQLITE_OK (from exec) and SQLITE_DONE
// (from a step) mean success. The error text is copied to why_ at once, because later calls on the
// connection, such as a rollback, can replace it.
bool Prefs::Run(const std::function<int()>& statement) {
    int rc = beforeWrite_ ? CodeOf(beforeWrite_()) : SQLITE_OK;
    bool injected = rc != SQLITE_OK;
    if (!injected) rc = statement();
    if (rc == SQLITE_OK || rc == SQLITE_DONE) return true;
    why_ = injected ? std::string(sqlite3_errstr(rc)) + ", injected" : std::string(sqlite3_errmsg(db_));
    return false;
}

bool Prefs::Execute(const char* sql) {
    return Run([&] { return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr); });
}

void Prefs::WriteFailed(const std::string& what) {
    // Some errors make SQLite roll back by itself, and a single-row write has no explicit
    // transaction; ROLLBACK is sent only if one is still open.
    if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    ++failedWrites_;
    log_.Error("preference store: " + what + " (" + why_ + "); undone, in memory too: it is not kept");
}

// Stores one row, or deletes it when value is nullopt. It leaves the map alone: on false the
// caller must restore it and report why_.
bool Prefs::WriteRow(const std::string& key, const Change& value) {
    const char* sql =
        value ? "INSERT OR REPLACE INTO prefs(key, kind, value) VALUES(?, ?, ?)" : "DELETE FROM prefs WHERE key = ?";
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db_, sql, -1, &st, nullptr) != SQLITE_OK) {
        why_ = sqlite3_errmsg(db_);
        return false;
    }
    // The key is parameter 1 in both statements. Passing the length keeps any zero bytes inside
    // it.
    sqlite3_bind_text(st, 1, key.c_str(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    if (value) {
        sqlite3_bind_int(st, 2, static_cast<int>(value->index()));
        if (auto i = std::get_if<int>(&*value)) sqlite3_bind_int(st, 3, *i);
        if (auto f = std::get_if<float>(&*value)) sqlite3_bind_double(st, 3, *f);
        if (auto s = std::get_if<std::string>(&*value))
            sqlite3_bind_text(st, 3, s->c_str(), static_cast<int>(s->size()), SQLITE_TRANSIENT);
    }
    bool done = Run([&] { return sqlite3_step(st); });
    sqlite3_finalize(st);
    return done;
}

void Prefs::Write(const std::string& key, const Change& value) {
    auto it = values_.find(key);
    Change old = it == values_.end() ? Change() : Change(it->second);
    // Also covers deleting an absent key. The type counts: int 1 replaced by float 1 is a change.
    if (old == value) return;  // already stored as it is
    Put(key, value);
    if (depth_ > 0) {
        // try_emplace keeps the first old value while pending_ keeps the last new one. A key going
        // 5, 6, 7 in one transaction has 5 to restore and 7 to store.
        before_.try_emplace(key, std::move(old));
        pending_[key] = value;
        return;
    }
    if (!db_) return;
    if (!WriteRow(key, value)) {
        Put(key, old);
        WriteFailed((value ? "the write of '" : "the delete of '") + key + "' failed");
        return;
    }
    Committed();
}

void Prefs::Put(const std::string& key, const Change& value) {
    if (value) values_[key] = *value;
    else values_.erase(key);
}

void Prefs::RestoreBefore() {
    // A key that did not exist before the transaction has nullopt here and is erased.
    for (auto& [key, old] : before_) Put(key, old);
}

void Prefs::Committed() {
    if (onCommit_) onCommit_();
}

// The count of exceptions in flight is taken on entry, so a scope opened during unwinding is not
// mistaken for a failed one; only a higher count at the end means an exception is leaving this
// scope.
Prefs::Transaction::Transaction(Prefs& prefs) : prefs_(prefs), exceptions_(std::uncaught_exceptions()) {
    prefs_.Begin();
}

Prefs::Transaction::~Transaction() { prefs_.End(std::uncaught_exceptions() > exceptions_); }

void Prefs::Begin() { ++depth_; }

void Prefs::End(bool failed) {
    // Stays set until the outermost scope ends. If an inner scope throws and the outer one catches
    // it, depth goes from 2 to 1 and returns here; the outer end then still rolls back.
    if (failed) doomed_ = true;
    if (--depth_ > 0) return;
    if (doomed_) Rollback();
    else Commit();
    doomed_ = false;
    pending_.clear();
    before_.clear();
}

// Only memory needs restoring, since the queued changes were never sent to the database.
void Prefs::Rollback() {
    log_.Warning("preference store: an operation failed part-way; its " + std::to_string(pending_.size()) +
                 " change(s) were rolled back");
    RestoreBefore();
}

void Prefs::Commit() {
    if (!db_ || pending_.empty()) return;
    std::string failed;
    // IMMEDIATE takes the write lock now, so another writer's lock is met before any row is
    // written.
    if (sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) {
        why_ = sqlite3_errmsg(db_);
        failed = "no transaction could begin";
    }
    for (auto it = pending_.begin(); failed.empty() && it != pending_.end(); ++it)
        if (!WriteRow(it->first, it->second)) failed = "the write of '" + it->first + "' failed";
    if (failed.empty() && !Execute("COMMIT")) failed = "the commit failed";
    if (failed.empty()) {
        Committed();
        return;
    }
    // Memory is restored first; pending_ is still filled for the count in the message, and End
    // clears it afterwards.
    RestoreBefore();
    WriteFailed("an operation of " + std::to_string(pending_.size()) + " change(s) was not stored: " + failed);
}

// No conversion between types: after SetFloat on a key, GetInt returns the fallback. The other
// getters behave alike.
int Prefs::GetInt(const std::string& key, int fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    if (auto i = std::get_if<int>(&it->second)) return *i;
    return fallback;
}

float Prefs::GetFloat(const std::string& key, float fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    if (auto f = std::get_if<float>(&it->second)) return *f;
    return fallback;
}

std::string Prefs::GetString(const std::string& key, const std::string& fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    if (auto s = std::get_if<std::string>(&it->second)) return *s;
    return fallback;
}

void Prefs::SetInt(const std::string& key, int value) { Write(key, Stored(value)); }
void Prefs::SetFloat(const std::string& key, float value) { Write(key, Stored(value)); }
void Prefs::SetString(const std::string& key, const std::string& value) { Write(key, Stored(value)); }

bool Prefs::HasKey(const std::string& key) const { return values_.count(key) != 0; }

void Prefs::DeleteKey(const std::string& key) { Write(key, std::nullopt); }

void Prefs::DeleteAll() {
    Transaction all(*this);
    // Keys are copied first because each delete erases from values_, which would invalidate the
    // loop's iterator. The transaction turns the deletes into one commit.
    std::vector<std::string> keys;
    for (auto& entry : values_) keys.push_back(entry.first);
    for (auto& key : keys) DeleteKey(key);
}

void Prefs::Save() {
    if (!db_) return;
    // Everything committed is in the write-ahead log already; a checkpoint that fails loses nothing.
    if (!Run([&] { return sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr); }))
        log_.Warning("preference store: checkpoint failed (" + why_ + "); what is stored stays in its log");
}

}  // namespace platform

namespace platform {

bool Prefs::Describe(const std::string& key, std::string& type, std::string& text) const {
    auto it = values_.find(key);
    if (it == values_.end()) return false;
    if (auto i = std::get_if<int>(&it->second)) {
        type = "int";
        text = std::to_string(*i);
    } else if (auto f = std::get_if<float>(&it->second)) {
        type = "float";
        char buf[64];
        // Gives six significant digits, for display and not for an exact round trip: 16777216
        // becomes "1.67772e+07".
        std::snprintf(buf, sizeof buf, "%g", static_cast<double>(*f));
        text = buf;
    } else {
        type = "string";
        text = std::get<std::string>(it->second);
    }
    return true;
}

}  // namespace platform
