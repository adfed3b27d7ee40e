#include "engine/services/SqlitePreferenceStore.h"

#include <fcntl.h>
#include <unistd.h>

#include <sqlite3.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <set>
#include <system_error>

#include "engine/services/DamagedCopy.h"
#include "engine/services/UnsavedPreferences.h"

namespace engine {

namespace {

struct DbCloser {
  // The v2 close waits for statements that are not finalized yet instead of refusing to close.
  void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
struct StatementFinalizer {
  void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using DbHandle = std::unique_ptr<sqlite3, DbCloser>;
using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

// Leaves a shared prepared statement ready for its next use however the current use ends.
class StatementUse {
 public:
  explicit StatementUse(sqlite3_stmt* statement) : statement_(statement) {}
  ~StatementUse() {
    // A select left on its row would keep its read transaction open, which can stop a checkpoint
    // from emptying the log. Reset keeps the bound values, so they are cleared separately.
    sqlite3_reset(statement_);
    sqlite3_clear_bindings(statement_);
  }
  StatementUse(const StatementUse&) = delete;
  StatementUse& operator=(const StatementUse&) = delete;

 private:
  sqlite3_stmt* statement_;
};

int bindText(sqlite3_stmt* statement, int index, std::string_view text) {
  // SQLITE_TRANSIENT makes SQLite copy the text, so the view may end right after the call. The
  // length is passed, so the text needs no terminating zero.
  return sqlite3_bind_text64(statement, index, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
}

// fsync of a file or folder; false with errno set when it fails.
bool syncPath(const std::filesystem::path& path, int flags) {
  int fd = ::open(path.c_str(), flags | O_CLOEXEC);
  if (fd < 0) return false;
  bool ok = ::fsync(fd) == 0;
  // close() may overwrite errno, and save() prints it as the reason the sync failed.
  int savedErrno = errno;
  ::close(fd);
  errno = savedErrno;
  return ok;
}

// The value column has no declared type, so SQLite stores an int as an integer and a string as
// text without converting either. The getters rely on this when they check the column type.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS preferences(key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID";

}  // namespace

struct SqlitePreferenceStore::Impl {
  Impl(std::filesystem::path filePath, Log& logRef) : path(std::move(filePath)), log(logRef) {}

  std::filesystem::path path;
  Log& log;
  DbHandle db;
  Statement select;
  Statement upsert;
  Statement remove;
  Statement removeAll;
  Statement begin;
  Statement commit;
  Statement rollback;
  bool inChange = false;       // inside a change of several keys
  bool inTransaction = false;  // ... and the database holds it as one transaction
  bool changeFailed = false;   // a write of the open change failed: it is taken back at its end
  UnsavedPreferences changeWrites;  // the open change's writes, kept in case it is refused whole
  UnsavedPreferences unsaved;       // refused writes, read back from here until they are stored
  std::string failure;              // SQLite's message for the last call that failed
  std::set<std::string, std::less<>> wrongTypeReported;
  std::filesystem::path damagedCopy;  // the copy kept of this file once damage was found in it
  SqlitePreferenceStore* owner = nullptr;

  // Remembers SQLite's own message for the call that just failed, before a reset replaces it.
  void noteFailure() { failure = db ? sqlite3_errmsg(db.get()) : "no database"; }

  // "preferences '<file>': <what> '<key>': <SQLite's message><after>"
  void error(std::string_view what, std::string_view key = {}, std::string_view after = {}) const {
    std::string line = "preferences '" + path.string() + "': " + std::string(what);
    if (!key.empty()) line += " '" + std::string(key) + "'";
    if (!failure.empty()) line += ": " + failure;
    else if (db) line += ": " + std::string(sqlite3_errmsg(db.get()));
    line += after;
    log.error(line);
  }

  // What a read of `key` finds among the writes the database has not taken yet.
  UnsavedPreferences::Lookup pending(std::string_view key) const {
    if (inChange && changeFailed)
      if (auto found = changeWrites.find(key); found.known) return found;
    return unsaved.find(key);
  }

  Statement prepare(const char* sql) {
    sqlite3_stmt* raw = nullptr;
    // The persistent flag tells SQLite that the statement will be kept and reused for long. Null
    // is returned on failure, and the caller reports it.
    if (sqlite3_prepare_v3(db.get(), sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr) != SQLITE_OK) {
      sqlite3_finalize(raw);
      return nullptr;
    }
    return Statement(raw);
  }

  // Runs a fixed statement (schema, pragmas) to its end.
  bool run(const char* sql) {
    Statement statement = prepare(sql);
    if (!statement) {
      noteFailure();
      return false;
    }
    int rc;
    while ((rc = sqlite3_step(statement.get())) == SQLITE_ROW) {
    }
    if (rc != SQLITE_DONE) noteFailure();
    return rc == SQLITE_DONE;
  }

  // Steps the select for `key`; true with the statement on its row when the key exists.
  bool find(std::string_view key, bool& failed) const {
    // Returning false has two meanings: a missing key leaves failed false, an SQLite error sets
    // it. The caller must hold a StatementUse on select and read the column before that ends.
    failed = false;
    if (bindText(select.get(), 1, key) != SQLITE_OK) {
      failed = true;
      return false;
    }
    int rc = sqlite3_step(select.get());
    if (rc == SQLITE_ROW) return true;
    failed = rc != SQLITE_DONE;
    return false;
  }

  // One row into the database as it is now (inside a transaction or on its own); false after
  // noting SQLite's message.
  bool store(std::string_view key, const std::optional<UnsavedPreferences::Value>& value) {
    sqlite3_stmt* statement = value ? upsert.get() : remove.get();
    StatementUse use(statement);
    int rc = bindText(statement, 1, key);
    if (rc == SQLITE_OK && value) {
      if (const int* number = std::get_if<int>(&*value)) rc = sqlite3_bind_int64(statement, 2, *number);
      else rc = bindText(statement, 2, std::get<std::string>(*value));
    }
    if (rc == SQLITE_OK) rc = sqlite3_step(statement);
    if (rc == SQLITE_DONE) return true;
    noteFailure();
    return false;
  }

  // A write of the game's: part of the open change, behind earlier refused writes, or on its own.
  // A refused write is kept in memory; it is read back from there and stored at the next chance.
  void write(std::string_view key, std::optional<UnsavedPreferences::Value> value) {
    const char* what = value ? "cannot write" : "cannot delete";
    if (inChange) {
      if (value) changeWrites.set(key, *value);
      else changeWrites.erase(key);
      if (changeFailed) return;  // refused already: kept with the rest of the change
      if (!store(key, value)) {
        error(what, key);
        changeFailed = true;
      }
      return;
    }
    const bool behind = !unsaved.empty();
    if (value) unsaved.set(key, *value);
    else unsaved.erase(key);
    if (behind) {
      flush();  // with the earlier refused writes, in one transaction
    } else if (store(key, value)) {
      unsaved.forget();
    } else {
      error(what, key, "; the value is kept in memory and written at the next chance");
    }
  }

  // Stores every refused write in one transaction; true when none is left over.
  bool flush() {
    if (unsaved.empty()) return true;
    if (!step(begin)) {
      error("cannot store the values kept in memory; they stay there and are written at the next chance");
      return false;
    }
    bool ok = true;
    if (unsaved.clearsAll()) ok = step(removeAll);
    for (auto it = unsaved.writes().begin(); ok && it != unsaved.writes().end(); ++it) ok = store(it->first, it->second);
    if (ok) ok = step(commit);
    if (!ok) {
      error("cannot store the values kept in memory; they stay there and are written at the next chance");
      if (!sqlite3_get_autocommit(db.get())) step(rollback);
      return false;
    }
    unsaved.forget();
    failure.clear();
    return true;
  }

  bool step(const Statement& statement) {
    StatementUse use(statement.get());
    if (sqlite3_step(statement.get()) == SQLITE_DONE) return true;
    noteFailure();
    return false;
  }

  // The value of `key` is not of the type it is read as: said once a key, with a copy of the file
  // kept beside it before the game writes over the value.
  void wrongType(std::string_view key, const char* wanted, int columnType) {
    if (wrongTypeReported.count(key)) return;
    wrongTypeReported.insert(std::string(key));
    const char* held = columnType == SQLITE_TEXT      ? "text"
                       : columnType == SQLITE_INTEGER ? "a whole number"
                       : columnType == SQLITE_FLOAT   ? "a fraction"
                       : columnType == SQLITE_BLOB    ? "binary data"
                                                      : "nothing (null)";
    keepDamagedCopy();
    std::string line = "preferences '" + path.string() + "': the value of '" + std::string(key) + "' is " + held +
                       ", not " + wanted + "; it is read as if it were not there";
    if (!damagedCopy.empty()) line += " (the file as it was is kept as " + damagedCopy.filename().string() + ")";
    log.error(line);
    owner->reportDamage(line);
  }

  // A consistent copy of the database, once per opened store, beside it as
  // preferences.sqlite3.damaged-<time>; the file itself is never removed.
  void keepDamagedCopy() {
    if (!damagedCopy.empty()) return;
    const std::filesystem::path copy = damagedName(path);
    Statement into = prepare("VACUUM INTO ?1");
    if (into && bindText(into.get(), 1, copy.string()) == SQLITE_OK && sqlite3_step(into.get()) == SQLITE_DONE) {
      damagedCopy = copy;
      return;
    }
    noteFailure();
    error("cannot keep a copy of the damaged file as " + copy.filename().string());
  }
};

SqlitePreferenceStore::SqlitePreferenceStore(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {
  impl_->owner = this;
}
SqlitePreferenceStore::~SqlitePreferenceStore() = default;

std::unique_ptr<SqlitePreferenceStore> SqlitePreferenceStore::open(const std::filesystem::path& file, Log& log) {
  auto impl = std::make_unique<Impl>(file, log);
  std::error_code ec;
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
  if (ec) {
    log.error("preferences '" + file.string() + "': cannot create its folder: " + ec.message());
    return nullptr;
  }
  // SQLite takes an empty file for a new database; a store that was there and lost its bytes is
  // damage to be told, with the empty file kept as it was found.
  std::string emptyFileLine;
  if (std::filesystem::is_regular_file(file, ec) && std::filesystem::file_size(file, ec) == 0 && !ec) {
    const std::filesystem::path copy = damagedName(file);
    emptyFileLine = "preferences '" + file.string() + "': the file is empty (0 bytes), so the progress in it is gone";
    if (std::filesystem::copy_file(file, copy, ec)) {
      impl->damagedCopy = copy;
      emptyFileLine += " and a new store is started; the empty file is kept as " + copy.filename().string();
    } else {
      emptyFileLine += " and a new store is started; a copy of it cannot be kept as " + copy.filename().string() +
                       ": " + ec.message();
    }
    log.error(emptyFileLine);
  }
  sqlite3* raw = nullptr;
  int rc = sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  impl->db.reset(raw);
  if (rc != SQLITE_OK) {
    impl->error("cannot open");
    return nullptr;
  }
  sqlite3_extended_result_codes(raw, 1);
  // A second copy of the game may hold the database for a moment; wait rather than fail.
  sqlite3_busy_timeout(raw, 2000);

  // Write-ahead logging: a commit is one append to the log, which the OS keeps even when the
  // process dies right after. NORMAL synchronisation skips the fsync per commit; save() is the
  // point where the data is forced to the disk.
  {
    Statement mode = impl->prepare("PRAGMA journal_mode=WAL");
    if (!mode || sqlite3_step(mode.get()) != SQLITE_ROW) {
      impl->noteFailure();
      impl->error("cannot open");
      return nullptr;
    }
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(mode.get(), 0));
    if (!text || std::strcmp(text, "wal") != 0)
      log.info("preferences '" + file.string() + "': write-ahead logging unavailable here, journal mode " +
               (text ? text : "unknown"));
  }
  if (!impl->run("PRAGMA synchronous=NORMAL") || !impl->run(kSchema)) {
    impl->error("cannot open");
    return nullptr;
  }
  impl->select = impl->prepare("SELECT value FROM preferences WHERE key = ?1");
  impl->upsert = impl->prepare(
      "INSERT INTO preferences(key, value) VALUES(?1, ?2) ON CONFLICT(key) DO UPDATE SET value = excluded.value");
  impl->remove = impl->prepare("DELETE FROM preferences WHERE key = ?1");
  impl->removeAll = impl->prepare("DELETE FROM preferences");
  // IMMEDIATE takes the write lock at the start, so a change never fails halfway for a lock.
  impl->begin = impl->prepare("BEGIN IMMEDIATE");
  impl->commit = impl->prepare("COMMIT");
  impl->rollback = impl->prepare("ROLLBACK");
  if (!impl->select || !impl->upsert || !impl->remove || !impl->removeAll || !impl->begin || !impl->commit ||
      !impl->rollback) {
    impl->noteFailure();
    impl->error("unexpected database layout");
    return nullptr;
  }
  auto store = std::unique_ptr<SqlitePreferenceStore>(new SqlitePreferenceStore(std::move(impl)));
  if (!emptyFileLine.empty()) store->reportDamage(emptyFileLine);
  return store;
}

const std::filesystem::path& SqlitePreferenceStore::path() const { return impl_->path; }

int SqlitePreferenceStore::getInt(std::string_view key, int defaultValue) const {
  if (auto kept = impl_->pending(key); kept.known) {
    const int* number = kept.value ? std::get_if<int>(kept.value) : nullptr;
    return number ? *number : defaultValue;
  }
  int type = SQLITE_NULL;
  sqlite3_int64 value = 0;
  {
    StatementUse use(impl_->select.get());
    bool failed = false;
    if (!impl_->find(key, failed)) {
      if (failed) {
        impl_->noteFailure();
        impl_->error("cannot read", key);
      }
      return defaultValue;
    }
    type = sqlite3_column_type(impl_->select.get(), 0);
    value = sqlite3_column_int64(impl_->select.get(), 0);
  }
  if (type != SQLITE_INTEGER) {  // said once the read is over: the copy of the file needs no statement running
    impl_->wrongType(key, "a whole number", type);
    return defaultValue;
  }
  if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) {
    impl_->log.error("preferences '" + impl_->path.string() + "': value of '" + std::string(key) +
                     "' is out of range: " + std::to_string(value));
    return defaultValue;
  }
  return static_cast<int>(value);
}

void SqlitePreferenceStore::setInt(std::string_view key, int value) { impl_->write(key, UnsavedPreferences::Value(value)); }

std::string SqlitePreferenceStore::getString(std::string_view key, std::string_view defaultValue) const {
  if (auto kept = impl_->pending(key); kept.known) {
    const std::string* text = kept.value ? std::get_if<std::string>(kept.value) : nullptr;
    return text ? *text : std::string(defaultValue);
  }
  int type = SQLITE_NULL;
  std::string value;
  {
    StatementUse use(impl_->select.get());
    bool failed = false;
    if (!impl_->find(key, failed)) {
      if (failed) {
        impl_->noteFailure();
        impl_->error("cannot read", key);
      }
      return std::string(defaultValue);
    }
    type = sqlite3_column_type(impl_->select.get(), 0);
    if (type == SQLITE_TEXT) {
      const auto* text = static_cast<const char*>(sqlite3_column_blob(impl_->select.get(), 0));
      const int size = sqlite3_column_bytes(impl_->select.get(), 0);
      if (text) value.assign(text, static_cast<std::size_t>(size));
    }
  }
  if (type != SQLITE_TEXT) {
    impl_->wrongType(key, "text", type);
    return std::string(defaultValue);
  }
  return value;
}

void SqlitePreferenceStore::setString(std::string_view key, std::string_view value) {
  impl_->write(key, UnsavedPreferences::Value(std::string(value)));
}

bool SqlitePreferenceStore::hasKey(std::string_view key) const {
  if (auto kept = impl_->pending(key); kept.known) return kept.value != nullptr;
  StatementUse use(impl_->select.get());
  bool failed = false;
  bool found = impl_->find(key, failed);
  if (failed) {
    impl_->noteFailure();
    impl_->error("cannot read", key);
  }
  return found;
}

void SqlitePreferenceStore::deleteKey(std::string_view key) { impl_->write(key, std::nullopt); }

void SqlitePreferenceStore::beginChange() {
  impl_->changeFailed = false;
  impl_->changeWrites.forget();
  impl_->inChange = true;
  // Writes refused earlier come first: while they cannot be stored, neither can this change.
  impl_->inTransaction = impl_->flush() && impl_->step(impl_->begin);
  if (!impl_->inTransaction) {
    impl_->changeFailed = true;
    impl_->error("cannot start a change of several keys", {}, "; its values are kept in memory and written at the next chance");
  }
}

bool SqlitePreferenceStore::commitChange() {
  if (!impl_->inChange) return false;
  impl_->inChange = false;
  bool stored = false;
  if (impl_->inTransaction) {
    impl_->inTransaction = false;
    if (impl_->changeFailed) {
      impl_->error("a write of a change of several keys failed; the whole change is taken back from the file",
                   {}, " and kept in memory to be written at the next chance");
      impl_->step(impl_->rollback);
    } else if (impl_->step(impl_->commit)) {
      stored = true;
    } else {
      impl_->error("cannot commit a change of several keys", {}, "; it is kept in memory and written at the next chance");
      if (!sqlite3_get_autocommit(impl_->db.get())) impl_->step(impl_->rollback);
    }
  }
  if (!stored) impl_->unsaved.append(impl_->changeWrites);
  impl_->changeWrites.forget();
  impl_->changeFailed = false;
  return stored;
}

void SqlitePreferenceStore::rollbackChange() {
  if (!impl_->inChange) return;
  impl_->inChange = false;
  impl_->changeWrites.forget();
  impl_->changeFailed = false;
  if (!impl_->inTransaction) return;
  impl_->inTransaction = false;
  if (!impl_->step(impl_->rollback)) impl_->error("cannot take back a change of several keys");
}

void SqlitePreferenceStore::deleteAll() {
  if (impl_->inChange) {
    impl_->changeWrites.clearAll();
    if (impl_->changeFailed) return;
    if (!impl_->step(impl_->removeAll)) {
      impl_->error("cannot delete every key");
      impl_->changeFailed = true;
    }
    return;
  }
  const bool behind = !impl_->unsaved.empty();
  impl_->unsaved.clearAll();
  if (behind) impl_->flush();
  else if (impl_->step(impl_->removeAll)) impl_->unsaved.forget();
  else impl_->error("cannot delete every key", {}, "; the store reads as empty and is cleared at the next chance");
}

bool SqlitePreferenceStore::save() {
  if (!impl_->flush()) return false;
  // A reader elsewhere may keep part of the log from being moved into the file (the call is
  // then busy): the log is synced instead, so what it holds is on disk all the same.
  int logFrames = 0, moved = 0;
  const int rc = sqlite3_wal_checkpoint_v2(impl_->db.get(), nullptr, SQLITE_CHECKPOINT_TRUNCATE, &logFrames, &moved);
  const bool logKept = rc == SQLITE_BUSY || (rc == SQLITE_OK && logFrames > 0 && moved < logFrames);
  if (rc != SQLITE_OK && rc != SQLITE_BUSY) {
    impl_->noteFailure();
    impl_->error("cannot move the write-ahead log into the database");
    return false;
  }
  // The checkpoint syncs the database file already; syncing it and its folder here also covers
  // a file that was just created, whose folder entry is not on disk until the folder is synced.
  std::filesystem::path folder = impl_->path.has_parent_path() ? impl_->path.parent_path() : ".";
  const std::filesystem::path log = impl_->path.string() + "-wal";
  if (!syncPath(impl_->path, O_RDONLY) || (logKept && !syncPath(log, O_RDONLY)) ||
      !syncPath(folder, O_RDONLY | O_DIRECTORY)) {
    impl_->log.error("preferences '" + impl_->path.string() + "': cannot sync to disk: " + std::strerror(errno));
    return false;
  }
  return true;
}

std::vector<PreferenceEntry> SqlitePreferenceStore::entries() const {
  std::map<std::string, std::variant<int, std::string>> found;
  Statement all = impl_->prepare("SELECT key, value FROM preferences ORDER BY key");
  if (!all) {
    impl_->noteFailure();
    impl_->error("cannot list the keys");
    return {};
  }
  int rc;
  while ((rc = sqlite3_step(all.get())) == SQLITE_ROW) {
    const auto* key = static_cast<const char*>(sqlite3_column_blob(all.get(), 0));
    std::string name = key ? std::string(key, static_cast<std::size_t>(sqlite3_column_bytes(all.get(), 0))) : "";
    if (sqlite3_column_type(all.get(), 1) == SQLITE_INTEGER) {
      const sqlite3_int64 v = sqlite3_column_int64(all.get(), 1);
      if (v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max())
        found.emplace(std::move(name), static_cast<int>(v));
    } else if (sqlite3_column_type(all.get(), 1) == SQLITE_TEXT) {
      const auto* text = static_cast<const char*>(sqlite3_column_blob(all.get(), 1));
      found.emplace(std::move(name), text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(all.get(), 1)))
                                          : std::string());
    }
  }
  if (rc != SQLITE_DONE) {
    impl_->noteFailure();
    impl_->error("cannot list the keys");
  }
  // What the game wrote and the file refused is what the game reads.
  UnsavedPreferences kept = impl_->unsaved;
  if (impl_->inChange && impl_->changeFailed) kept.append(impl_->changeWrites);
  if (kept.clearsAll()) found.clear();
  for (const auto& [key, value] : kept.writes()) {
    if (value) found.insert_or_assign(key, *value);
    else found.erase(key);
  }
  std::vector<PreferenceEntry> out;
  for (auto& [key, value] : found) out.push_back({key, std::move(value)});
  return out;
}

}  // namespace engine
