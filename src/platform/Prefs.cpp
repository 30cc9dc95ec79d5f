#include "platform/Prefs.h"

#include "platform/Log.h"

#include <sqlite3.h>

#include <climits>
#include <cstdio>
#include <optional>
#include <utility>

namespace platform {

namespace {
enum Kind { kInt = 0, kFloat = 1, kString = 2 };
}

Prefs::Prefs(const std::string& path, Log& log) : log_(log) {
    if (!path.empty()) Open(path);
}

Prefs::~Prefs() {
    if (db_) sqlite3_close(db_);
}

void Prefs::Fail(const std::string& what) {
    log_.Error("preference store: " + what + (db_ ? std::string(" (") + sqlite3_errmsg(db_) + ")" : "") +
               "; going on in memory, changes will not be kept");
    if (db_) sqlite3_close(db_);
    db_ = nullptr;
}

void Prefs::Open(const std::string& path) {
    if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
        Fail("cannot open '" + path + "'");
        return;
    }
    sqlite3_busy_timeout(db_, 2000);
    const char* setup =
        "PRAGMA journal_mode=WAL;"
        "PRAGMA synchronous=FULL;"
        "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value);";
    char* err = nullptr;
    if (sqlite3_exec(db_, setup, nullptr, nullptr, &err) != SQLITE_OK) {
        std::string msg = err ? err : "unknown error";
        sqlite3_free(err);
        Fail("cannot use '" + path + "': " + msg);
        return;
    }
    Load();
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
    const int kind = sqlite3_column_type(st, 1) == SQLITE_INTEGER ? sqlite3_column_int(st, 1) : -1;
    auto bad = [&](const char* what) {
        why = "'" + key + "' " + what;
        return std::nullopt;
    };
    switch (kind) {
        case kInt: {
            if (type != SQLITE_INTEGER) return bad("is not a whole number");
            sqlite3_int64 v = sqlite3_column_int64(st, 2);
            if (v < INT_MIN || v > INT_MAX) return bad("is beyond the range of an int");
            return std::pair{key, RowValue{static_cast<int>(v)}};
        }
        case kFloat:
            if (type != SQLITE_FLOAT && type != SQLITE_INTEGER) return bad("is not a number");
            return std::pair{key, RowValue{static_cast<float>(sqlite3_column_double(st, 2))}};
        case kString:
            if (type != SQLITE_TEXT) return bad("is not a text");
            return std::pair{key, RowValue{std::string(reinterpret_cast<const char*>(sqlite3_column_text(st, 2)),
                                                            static_cast<std::size_t>(sqlite3_column_bytes(st, 2)))}};
        default:
            return bad("has no known kind");
    }
}

}  // namespace

// Rows another program wrote may break the table's rules; each such row is skipped and the rest loads.
void Prefs::Load() {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db_, "SELECT key, kind, value FROM prefs", -1, &st, nullptr) != SQLITE_OK) {
        Fail("cannot read");
        return;
    }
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
    sqlite3_finalize(st);
    if (skipped > kLoggedRows)
        log_.Warning("preference store: skipped " + std::to_string(skipped) + " bad rows in all");
    if (rc != SQLITE_DONE) Fail("reading stopped early");
}

void Prefs::Write(const std::string& key, const Stored& value) {
    values_[key] = value;
    if (!db_) return;
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db_, "INSERT OR REPLACE INTO prefs(key, kind, value) VALUES(?, ?, ?)", -1, &st,
                           nullptr) != SQLITE_OK) {
        Fail("cannot write '" + key + "'");
        return;
    }
    sqlite3_bind_text(st, 1, key.c_str(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    sqlite3_bind_int(st, 2, static_cast<int>(value.index()));
    if (auto i = std::get_if<int>(&value)) sqlite3_bind_int(st, 3, *i);
    if (auto f = std::get_if<float>(&value)) sqlite3_bind_double(st, 3, *f);
    if (auto s = std::get_if<std::string>(&value))
        sqlite3_bind_text(st, 3, s->c_str(), static_cast<int>(s->size()), SQLITE_TRANSIENT);
    int rc = sqlite3_step(st);
    sqlite3_finalize(st);
    if (rc != SQLITE_DONE) Fail("write of '" + key + "' failed");
}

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

void Prefs::SetInt(const std::string& key, int value) { Write(key, value); }
void Prefs::SetFloat(const std::string& key, float value) { Write(key, value); }
void Prefs::SetString(const std::string& key, const std::string& value) { Write(key, value); }

bool Prefs::HasKey(const std::string& key) const { return values_.count(key) != 0; }

void Prefs::DeleteKey(const std::string& key) {
    values_.erase(key);
    if (!db_) return;
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db_, "DELETE FROM prefs WHERE key = ?", -1, &st, nullptr) != SQLITE_OK) {
        Fail("cannot delete '" + key + "'");
        return;
    }
    sqlite3_bind_text(st, 1, key.c_str(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    int rc = sqlite3_step(st);
    sqlite3_finalize(st);
    if (rc != SQLITE_DONE) Fail("delete of '" + key + "' failed");
}

void Prefs::DeleteAll() {
    values_.clear();
    if (db_ && sqlite3_exec(db_, "DELETE FROM prefs", nullptr, nullptr, nullptr) != SQLITE_OK) Fail("cannot clear");
}

void Prefs::Save() {
    if (db_) sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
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
        std::snprintf(buf, sizeof buf, "%g", static_cast<double>(*f));
        text = buf;
    } else {
        type = "string";
        text = std::get<std::string>(it->second);
    }
    return true;
}

}  // namespace platform
