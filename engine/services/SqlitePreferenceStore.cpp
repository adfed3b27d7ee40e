/*
 * Keeps preferences as rows of one SQLite table. open() sets up the database and prepares the
 * statements that later reads, writes and changes share, so each use has to reset its statement
 * before the next. Two flags link a change to its writes: beginChange() opens a transaction, a
 * failing write or delete marks it, and commitChange() then commits or rolls back. SQLite failures
 * are logged rather than thrown, and reads fall back to the caller's default.
 * openUserPreferences() chooses the folder and falls back to a memory store when the database
 * can't be opened.
 */
#include "engine/services/SqlitePreferenceStore.h"

#include <fcntl.h>
#include <unistd.h>

#include <sqlite3.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <system_error>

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
  // Declared before the statements, so it is destroyed after them.
  DbHandle db;
  Statement select;
  Statement upsert;
  Statement remove;
  Statement removeAll;
  Statement checkpoint;
  Statement begin;
  Statement commit;
  Statement rollback;
  // True only between a successful BEGIN and the end of the change. Writes read it to know whether
  // a failure must also undo the others.
  bool inChange = false;
  bool changeFailed = false;  // a write of the open change failed: it is taken back at its end

  // Appends SQLite's message for the latest failed call on this connection, so call it before
  // making another SQLite call.
  void error(std::string_view what, std::string_view key = {}) const {
    std::string line = "preferences '" + path.string() + "': " + std::string(what);
    if (!key.empty()) line += " '" + std::string(key) + "'";
    if (db) line += ": " + std::string(sqlite3_errmsg(db.get()));
    log.error(line);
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
    if (!statement) return false;
    int rc;
    while ((rc = sqlite3_step(statement.get())) == SQLITE_ROW) {
    }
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

  // Binds the key as parameter 1 and lets bindValue fill parameter 2, so ints and strings share
  // one path. On failure the old value stays; inside a change the failure is also remembered,
  // which makes commitChange() roll everything back.
  template <typename BindValue>
  void write(std::string_view key, BindValue bindValue) {
    StatementUse use(upsert.get());
    if (bindText(upsert.get(), 1, key) != SQLITE_OK || bindValue(upsert.get()) != SQLITE_OK ||
        sqlite3_step(upsert.get()) != SQLITE_DONE) {
      error("cannot write", key);
      if (inChange) changeFailed = true;
    }
  }

  // For statements that return no rows, such as BEGIN and COMMIT; a row would count as failure.
  bool step(const Statement& statement) {
    StatementUse use(statement.get());
    return sqlite3_step(statement.get()) == SQLITE_DONE;
  }
};

SqlitePreferenceStore::SqlitePreferenceStore(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
// Defined here because unique_ptr can destroy Impl only where its full type is known.
SqlitePreferenceStore::~SqlitePreferenceStore() = default;

std::unique_ptr<SqlitePreferenceStore> SqlitePreferenceStore::open(const std::filesystem::path& file, Log& log) {
  auto impl = std::make_unique<Impl>(file, log);
  std::error_code ec;
  // A bare file name has no parent folder to create. A folder that already exists is no error.
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
  if (ec) {
    log.error("preferences '" + file.string() + "': cannot create its folder: " + ec.message());
    return nullptr;
  }
  sqlite3* raw = nullptr;
  int rc = sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  // SQLite usually hands back a handle even when opening fails. Taking it first lets error() read
  // its message and makes sure it gets closed.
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
      impl->error("cannot open");
      return nullptr;
    }
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(mode.get(), 0));
    // When it can't switch, SQLite answers with the mode still in force, such as "delete", instead
    // of an error. The store then opens anyway in that mode.
    if (!text || std::strcmp(text, "wal") != 0)
      log.info("preferences '" + file.string() + "': write-ahead logging unavailable here, journal mode " +
               (text ? text : "unknown"));
  }
  // The table must exist before the statements below are prepared, because SQLite checks table and
  // column names at that point. An existing preferences table with other columns passes IF NOT
  // EXISTS and is caught by the null check after the prepares.
  if (!impl->run("PRAGMA synchronous=NORMAL") || !impl->run(kSchema)) {
    impl->error("cannot open");
    return nullptr;
  }
  impl->select = impl->prepare("SELECT value FROM preferences WHERE key = ?1");
  // Overwrites the key's row in place, whatever type it held: setInt("a", 5) followed by
  // setString("a", "x") leaves one row holding text.
  impl->upsert = impl->prepare(
      "INSERT INTO preferences(key, value) VALUES(?1, ?2) ON CONFLICT(key) DO UPDATE SET value = excluded.value");
  impl->remove = impl->prepare("DELETE FROM preferences WHERE key = ?1");
  impl->removeAll = impl->prepare("DELETE FROM preferences");
  impl->checkpoint = impl->prepare("PRAGMA wal_checkpoint(TRUNCATE)");
  // IMMEDIATE takes the write lock at the start, so a change never fails halfway for a lock.
  impl->begin = impl->prepare("BEGIN IMMEDIATE");
  impl->commit = impl->prepare("COMMIT");
  impl->rollback = impl->prepare("ROLLBACK");
  if (!impl->select || !impl->upsert || !impl->remove || !impl->removeAll || !impl->checkpoint || !impl->begin ||
      !impl->commit || !impl->rollback) {
    impl->error("unexpected database layout");
    return nullptr;
  }
  // The constructor is private, so make_unique can't call it.
  return std::unique_ptr<SqlitePreferenceStore>(new SqlitePreferenceStore(std::move(impl)));
}

const std::filesystem::path& SqlitePreferenceStore::path() const { return impl_->path; }

int SqlitePreferenceStore::getInt(std::string_view key, int defaultValue) const {
  StatementUse use(impl_->select.get());
  bool failed = false;
  if (!impl_->find(key, failed)) {
    if (failed) impl_->error("cannot read", key);
    return defaultValue;
  }
  // Stored text is not parsed: a key set to the string "12" gives defaultValue here.
  if (sqlite3_column_type(impl_->select.get(), 0) != SQLITE_INTEGER) return defaultValue;
  sqlite3_int64 value = sqlite3_column_int64(impl_->select.get(), 0);
  // SQLite integers have 64 bits. A stored 2147483648 is one above the largest 32-bit int, so it
  // is logged and the default returned, rather than cast to a different number.
  if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) {
    impl_->log.error("preferences '" + impl_->path.string() + "': value of '" + std::string(key) +
                     "' is out of range: " + std::to_string(value));
    return defaultValue;
  }
  return static_cast<int>(value);
}

void SqlitePreferenceStore::setInt(std::string_view key, int value) {
  impl_->write(key, [value](sqlite3_stmt* s) { return sqlite3_bind_int64(s, 2, value); });
}

std::string SqlitePreferenceStore::getString(std::string_view key, std::string_view defaultValue) const {
  StatementUse use(impl_->select.get());
  bool failed = false;
  if (!impl_->find(key, failed)) {
    if (failed) impl_->error("cannot read", key);
    return std::string(defaultValue);
  }
  if (sqlite3_column_type(impl_->select.get(), 0) != SQLITE_TEXT) return std::string(defaultValue);
  // Reading bytes and length keeps any zero bytes inside the value. SQLite gives a null pointer
  // for a zero-length value, which becomes an empty string, not the default.
  const auto* text = static_cast<const char*>(sqlite3_column_blob(impl_->select.get(), 0));
  int size = sqlite3_column_bytes(impl_->select.get(), 0);
  return text ? std::string(text, static_cast<std::size_t>(size)) : std::string();
}

void SqlitePreferenceStore::setString(std::string_view key, std::string_view value) {
  impl_->write(key, [value](sqlite3_stmt* s) { return bindText(s, 2, value); });
}

bool SqlitePreferenceStore::hasKey(std::string_view key) const {
  StatementUse use(impl_->select.get());
  bool failed = false;
  // A key counts as present whatever the type of its value; a failed read is logged and counts as
  // absent.
  bool found = impl_->find(key, failed);
  if (failed) impl_->error("cannot read", key);
  return found;
}

void SqlitePreferenceStore::deleteKey(std::string_view key) {
  StatementUse use(impl_->remove.get());
  // Deleting a key that isn't there also ends in SQLITE_DONE, so it is no error.
  if (bindText(impl_->remove.get(), 1, key) != SQLITE_OK || sqlite3_step(impl_->remove.get()) != SQLITE_DONE) {
    impl_->error("cannot delete", key);
    if (impl_->inChange) impl_->changeFailed = true;
  }
}

void SqlitePreferenceStore::beginChange() {
  impl_->changeFailed = false;
  impl_->inChange = impl_->step(impl_->begin);
  // Without a transaction each write still commits on its own; say that the change is not whole.
  if (!impl_->inChange) impl_->error("cannot start a change of several keys; its writes are stored one by one");
}

bool SqlitePreferenceStore::commitChange() {
  // BEGIN failed, so there is no transaction to end and the writes were already stored singly.
  if (!impl_->inChange) return false;
  impl_->inChange = false;
  if (impl_->changeFailed) {
    impl_->error("a write of a change of several keys failed; the whole change is taken back");
    impl_->step(impl_->rollback);
    return false;
  }
  if (impl_->step(impl_->commit)) return true;
  impl_->error("cannot commit a change of several keys; it is taken back");
  // A failed COMMIT may leave the transaction open, or SQLite may have rolled it back already.
  // Autocommit is off only while one is open; left open, it would make the next BEGIN fail.
  if (!sqlite3_get_autocommit(impl_->db.get())) impl_->step(impl_->rollback);
  return false;
}

void SqlitePreferenceStore::rollbackChange() {
  if (!impl_->inChange) return;
  impl_->inChange = false;
  if (!impl_->step(impl_->rollback)) impl_->error("cannot take back a change of several keys");
}

void SqlitePreferenceStore::deleteAll() {
  StatementUse use(impl_->removeAll.get());
  if (sqlite3_step(impl_->removeAll.get()) != SQLITE_DONE) {
    impl_->error("cannot delete every key");
    if (impl_->inChange) impl_->changeFailed = true;
  }
}

// Call this outside a change: SQLite refuses to checkpoint while the same connection has a write
// transaction open.
void SqlitePreferenceStore::save() {
  {
    StatementUse use(impl_->checkpoint.get());
    int rc = sqlite3_step(impl_->checkpoint.get());
    // The row is (busy, log pages, checkpointed pages); busy means a reader kept part of the log.
    if (rc != SQLITE_ROW || sqlite3_column_int(impl_->checkpoint.get(), 0) != 0) {
      impl_->error("cannot move the write-ahead log into the database");
      return;
    }
  }
  // The checkpoint syncs the database file already; syncing it and its folder here also covers
  // a file that was just created, whose folder entry is not on disk until the folder is synced.
  std::filesystem::path folder = impl_->path.has_parent_path() ? impl_->path.parent_path() : ".";
  // Without a parent folder in the path, the current directory is synced. The file goes first, and
  // the folder is skipped if that fails.
  if (!syncPath(impl_->path, O_RDONLY) || !syncPath(folder, O_RDONLY | O_DIRECTORY))
    impl_->log.error("preferences '" + impl_->path.string() + "': cannot sync to disk: " + std::strerror(errno));
}

std::vector<PreferenceEntry> SqlitePreferenceStore::entries() const {
  std::vector<PreferenceEntry> out;
  // Keys compare byte by byte, as std::string does, so "B" comes before "a" here just as in the
  // memory store.
  Statement all = impl_->prepare("SELECT key, value FROM preferences ORDER BY key");
  if (!all) {
    impl_->error("cannot list the keys");
    return out;
  }
  int rc;
  while ((rc = sqlite3_step(all.get())) == SQLITE_ROW) {
    const auto* key = static_cast<const char*>(sqlite3_column_blob(all.get(), 0));
    std::string name = key ? std::string(key, static_cast<std::size_t>(sqlite3_column_bytes(all.get(), 0))) : "";
    if (sqlite3_column_type(all.get(), 1) == SQLITE_INTEGER) {
      const sqlite3_int64 v = sqlite3_column_int64(all.get(), 1);
      // Integers outside the int range are left out without a log line, as are values that are
      // neither integer nor text, although hasKey() still finds their keys.
      if (v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max())
        out.push_back({std::move(name), static_cast<int>(v)});
    } else if (sqlite3_column_type(all.get(), 1) == SQLITE_TEXT) {
      const auto* text = static_cast<const char*>(sqlite3_column_blob(all.get(), 1));
      out.push_back({std::move(name), text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(all.get(), 1)))
                                           : std::string()});
    }
  }
  // After an error midway, the entries read so far are still returned.
  if (rc != SQLITE_DONE) impl_->error("cannot list the keys");
  return out;
}

std::optional<std::filesystem::path> userPreferencesDir(const std::optional<std::filesystem::path>& dir) {
  // An empty path counts as not given. This folder and the one from CITYDAYS_PREFS_DIR are used as
  // they are, while the later choices add a citydays subfolder.
  if (dir && !dir->empty()) return *dir;
  if (const char* env = std::getenv("CITYDAYS_PREFS_DIR"); env && *env) return std::filesystem::path(env);
  // Relative values of XDG_DATA_HOME are to be ignored.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg == '/')
    return std::filesystem::path(xdg) / "citydays";
  // With XDG_DATA_HOME set to the relative "data" and HOME to "/home/u", the result is
  // "/home/u/.local/share/citydays".
  if (const char* home = std::getenv("HOME"); home && *home)
    return std::filesystem::path(home) / ".local" / "share" / "citydays";
  return std::nullopt;
}

std::unique_ptr<PreferenceStore> openUserPreferences(const std::optional<std::filesystem::path>& dir, Log& log) {
  std::optional<std::filesystem::path> folder = userPreferencesDir(dir);
  if (!folder) {
    log.error("preferences: no folder for them (give --prefs DIR or set CITYDAYS_PREFS_DIR or HOME); "
              "progress is kept in memory for this run only");
    return std::make_unique<MemoryPreferenceStore>();
  }
  std::filesystem::path file = *folder / SqlitePreferenceStore::kFileName;
  // open() has already logged the cause of a failure; the line below adds what it means for the
  // player's progress. The caller gets a usable store either way, not null.
  if (auto store = SqlitePreferenceStore::open(file, log)) return store;
  log.error("preferences '" + file.string() + "': not available; progress is kept in memory for this run only");
  return std::make_unique<MemoryPreferenceStore>();
}

}  // namespace engine
