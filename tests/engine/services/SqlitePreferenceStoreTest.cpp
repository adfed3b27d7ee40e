/*
 * Checks what a preference store gives back after it is closed and reopened, after the writing
 * process has ended, and after a change was interrupted by an exception. The fixture supplies a
 * temporary folder, a log with a capturing sink and a raw SQLite query that looks at the file
 * independently of the store. Many tests write in an inner scope, so that the first store is
 * closed before a second one reads. The last tests cover the choice of the preferences folder from
 * flag and environment, and the in-memory store used when no folder can be had.
 */
#include "engine/services/SqlitePreferenceStore.h"

#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <fstream>
#include <memory>
#include <stdexcept>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include "tests/engine/services/TempFolder.h"

namespace {

class SqlitePreferenceStoreTest : public ::testing::Test {
 protected:
  SqlitePreferenceStoreTest() { log.addSink(capture); }

  // The database lies one folder below the temporary one, so opening it also covers creating the
  // "prefs" folder. A test that puts its own file there first has to make that folder itself.
  std::filesystem::path file() const { return folder.path() / "prefs" / engine::SqlitePreferenceStore::kFileName; }

  std::unique_ptr<engine::SqlitePreferenceStore> open() {
    auto store = engine::SqlitePreferenceStore::open(file(), log);
    EXPECT_NE(store, nullptr) << "cannot open " << file();
    return store;
  }

  // Runs a statement on the database file through a connection of its own.
  std::string query(const std::filesystem::path& path, const char* sql) {
    sqlite3* db = nullptr;
    std::string result;
    // Opened without SQLITE_OPEN_CREATE, so a wrong path gives an empty result instead of a new,
    // empty database.
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
      sqlite3_stmt* statement = nullptr;
      // Takes the first column of the first row as text. A failed statement, no row and a NULL all
      // give an empty string; the NULL check matters because a std::string must not be built from
      // a null pointer. The single step also runs a statement that returns no rows, such as an
      // UPDATE.
      if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) == SQLITE_OK &&
          sqlite3_step(statement) == SQLITE_ROW && sqlite3_column_text(statement, 0))
        result = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
      sqlite3_finalize(statement);
    }
    // Also reached after a failed open, because SQLite usually hands back a handle even then and
    // it has to be released.
    sqlite3_close(db);
    return result;
  }

  testsupport::TempFolder folder;
  engine::Log log;
  std::shared_ptr<engine::CaptureSink> capture = std::make_shared<engine::CaptureSink>();
};

struct IntCase {
  const char* key;
  int value;
};

TEST_F(SqlitePreferenceStoreTest, IntsComeBackAfterReopening) {
  // Covers both ends of the int range, and keys with spaces, non-ASCII text and SQL punctuation.
  // The last key would break a statement that pasted keys into its text instead of binding them.
  const IntCase cases[] = {{"cash", 10},         {"unlocklevel", 1},        {"zero", 0},
                           {"negative", -250},   {"smallest", INT_MIN},     {"largest", INT_MAX},
                           {"with space key", 7}, {"中文键", 3},            {"'); DROP TABLE preferences; --", 42}};
  {
    auto store = open();
    for (const auto& c : cases) store->setInt(c.key, c.value);
  }
  auto store = open();
  for (const auto& c : cases) {
    EXPECT_TRUE(store->hasKey(c.key)) << c.key;
    // None of the cases stores -1, so a missing key cannot pass for a stored value.
    EXPECT_EQ(store->getInt(c.key, -1), c.value) << c.key;
  }
  for (const auto& line : capture->lines()) EXPECT_NE(line.level, engine::LogLevel::Error) << line.text;
}

TEST_F(SqlitePreferenceStoreTest, StringsComeBackExactly) {
  // The explicit length 10 keeps the whole of "nul", the zero byte and "inside" (3 + 1 + 6);
  // without it the string would end after "nul". It shows that text is stored by length and not up
  // to the first zero.
  const std::string values[] = {"", "Agreed", "同意隐私政策", "quote ' and \" and ; --", std::string("nul\0inside", 10),
                                std::string(10000, 'x')};
  {
    auto store = open();
    for (std::size_t i = 0; i < std::size(values); ++i) store->setString("s" + std::to_string(i), values[i]);
  }
  auto store = open();
  // The default "absent" tells a stored empty string from a key that was lost.
  for (std::size_t i = 0; i < std::size(values); ++i)
    EXPECT_EQ(store->getString("s" + std::to_string(i), "absent"), values[i]) << i;
}

TEST_F(SqlitePreferenceStoreTest, AbsentKeysAndWrongTypesGiveTheDefault) {
  auto store = open();
  EXPECT_EQ(store->getInt("initialvalue"), 0);
  EXPECT_EQ(store->getInt("initialvalue", 5), 5);
  EXPECT_EQ(store->getString("missing", "fallback"), "fallback");
  EXPECT_FALSE(store->hasKey("initialvalue"));

  store->setString("Agree to the privacy policy", "Agreed");
  // A value of the other type is not converted: text read as an int gives the default, and below,
  // the int 110 read as a string gives "none" rather than "110".
  EXPECT_EQ(store->getInt("Agree to the privacy policy", 9), 9);
  store->setInt("cash", 110);
  EXPECT_EQ(store->getString("cash", "none"), "none");
}

TEST_F(SqlitePreferenceStoreTest, AWriteReplacesTheOldValueWhateverItsType) {
  auto store = open();
  store->setString("k", "text");
  store->setInt("k", 4);
  EXPECT_EQ(store->getInt("k"), 4);
  // A key holds one value of one type, so after the int replaced the text, nothing of the old
  // string may be readable.
  EXPECT_EQ(store->getString("k", "none"), "none");
  store->setInt("k", 5);
  EXPECT_EQ(store->getInt("k"), 5);
  store->setString("k", "again");
  EXPECT_EQ(store->getString("k"), "again");
  EXPECT_EQ(store->getInt("k", -1), -1);
}

TEST_F(SqlitePreferenceStoreTest, DeletedKeysStayDeleted) {
  {
    auto store = open();
    store->setInt("rateus", 2);
    store->setInt("cash", 20);
    store->deleteKey("rateus");
    // Deleting a key that does not exist must do nothing and leave the others alone; "cash" is
    // checked after reopening.
    store->deleteKey("never written");
    EXPECT_FALSE(store->hasKey("rateus"));
  }
  auto store = open();
  EXPECT_FALSE(store->hasKey("rateus"));
  EXPECT_EQ(store->getInt("cash"), 20);
}

TEST_F(SqlitePreferenceStoreTest, DeleteAllForgetsEveryKeyForGood) {
  {
    auto store = open();
    store->setInt("cash", 20);
    store->setString("Agree to the privacy policy", "Agreed");
    store->deleteAll();
    EXPECT_FALSE(store->hasKey("cash"));
    store->setInt("rateus", 1);  // the store goes on working
    store->save();
  }
  // Reopening shows that the deletion reached the database and not just the first store's view,
  // and that the key written afterwards survived it.
  auto store = open();
  EXPECT_FALSE(store->hasKey("cash"));
  EXPECT_FALSE(store->hasKey("Agree to the privacy policy"));
  EXPECT_EQ(store->getInt("rateus"), 1);
}

TEST_F(SqlitePreferenceStoreTest, AChildProcessWritesAndTheParentReads) {
  // No store is open at this point, so parent and child each open their own; a SQLite connection
  // must not be carried across a fork.
  pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    engine::Log childLog;
    auto store = engine::SqlitePreferenceStore::open(file(), childLog);
    // The child reports a failed open through exit code 2, since a GoogleTest failure recorded in
    // the child would not reach the parent's results.
    if (!store) ::_exit(2);
    store->setInt("cash", 123);
    store->setString("Agree to the privacy policy", "Agreed");
    // Leave without closing the database, as a crash would.
    ::_exit(0);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  // The exit code has a meaning only if the child exited normally, so this is asserted before the
  // code is read.
  ASSERT_TRUE(WIFEXITED(status));
  ASSERT_EQ(WEXITSTATUS(status), 0);
  auto store = open();
  EXPECT_EQ(store->getInt("cash"), 123);
  EXPECT_EQ(store->getString("Agree to the privacy policy"), "Agreed");
}

TEST_F(SqlitePreferenceStoreTest, SaveMovesEverythingIntoTheDatabaseFile) {
  auto store = open();
  store->setInt("cash", 77);
  store->setString("name", "value");
  store->save();
  // The main file alone, without the write-ahead log beside it, must hold the data now.
  std::filesystem::path copy = folder.path() / "copy.sqlite3";
  std::filesystem::copy_file(file(), copy);
  EXPECT_EQ(query(copy, "SELECT value FROM preferences WHERE key = 'cash'"), "77");
  EXPECT_EQ(query(copy, "SELECT value FROM preferences WHERE key = 'name'"), "value");
  // Write-ahead mode is recorded in the database file itself, so even the lone copy reports it.
  EXPECT_EQ(query(copy, "PRAGMA journal_mode"), "wal");
  EXPECT_FALSE(capture->containsError("preferences"));
}

TEST_F(SqlitePreferenceStoreTest, AChangeOfSeveralKeysIsSeenWholeOrNotAtAll) {
  auto store = open();
  store->setInt("cash", 100);
  store->setInt("unlocklevel", 3);
  std::string cashSeenMidway;
  // The change stays open while the lambda runs. The query in the middle uses its own connection
  // and must see the last committed cash, 100, although the store has already written 150; both
  // new values become visible when the change ends.
  store->change([&] {
    store->setInt("cash", 150);
    // Another connection (another process) still sees the old value between the two writes.
    cashSeenMidway = query(file(), "SELECT value FROM preferences WHERE key = 'cash'");
    store->setInt("unlocklevel", 4);
  });
  EXPECT_EQ(cashSeenMidway, "100");
  EXPECT_EQ(query(file(), "SELECT value FROM preferences WHERE key = 'cash'"), "150");
  EXPECT_EQ(query(file(), "SELECT value FROM preferences WHERE key = 'unlocklevel'"), "4");
  EXPECT_FALSE(capture->containsError("preferences"));
}

// Both stores take back a change whose writes were interrupted, and a change inside a change
// goes with the outer one.
TEST_F(SqlitePreferenceStoreTest, AnInterruptedChangeLeavesNoneOfItsWrites) {
  auto sqlite = open();
  engine::MemoryPreferenceStore memory;
  // The same steps run on both stores through their common interface, so the in-memory store is
  // held to the same rules as the SQLite one.
  for (engine::PreferenceStore* store : {static_cast<engine::PreferenceStore*>(sqlite.get()),
                                         static_cast<engine::PreferenceStore*>(&memory)}) {
    store->setInt("cash", 100);
    store->setString("name", "old");
    // When the exception is thrown, cash has gone from 100 to 150 to deleted, and the inner change
    // has finished with name "new". All of it must be undone, so finishing an inner change must
    // not make its writes permanent.
    EXPECT_THROW(store->change([&] {
      store->setInt("cash", 150);
      store->change([&] { store->setString("name", "new"); });
      store->deleteKey("cash");
      throw std::runtime_error("interrupted");
    }),
                 std::runtime_error);
    EXPECT_EQ(store->getInt("cash"), 100);
    EXPECT_EQ(store->getString("name"), "old");
    // A new change must work after the interrupted one, which shows that no half-open change was
    // left behind.
    store->change([&] { store->setInt("cash", 7); });
    EXPECT_EQ(store->getInt("cash"), 7);
  }
  // Of the three changes started on this store only the last counts: the interrupted outer one and
  // the one nested in it do not.
  EXPECT_EQ(memory.changeCount(), 1);
  EXPECT_FALSE(capture->containsError("preferences"));
}

TEST_F(SqlitePreferenceStoreTest, AnIntTooLargeForTheGameIsAnErrorAndTheDefault) {
  { open()->setInt("cash", 1); }
  // 9999999999 fits SQLite's 64-bit integers but is above the int maximum of 2147483647. The value
  // is thus a whole number the store cannot return, and it must not be cut down to some other int.
  query(file(), "UPDATE preferences SET value = 9999999999 WHERE key = 'cash'");
  auto store = open();
  EXPECT_EQ(store->getInt("cash", 3), 3);
  EXPECT_TRUE(capture->containsError("'cash' is out of range"));
}

TEST_F(SqlitePreferenceStoreTest, AFileThatIsNotADatabaseIsAnErrorNamingIt) {
  std::filesystem::create_directories(file().parent_path());
  std::ofstream(file()) << "this is not a database, just some text that is long enough to have a header.....";
  // Calls the store directly because the fixture's open() would record the expected null as a
  // failure.
  EXPECT_EQ(engine::SqlitePreferenceStore::open(file(), log), nullptr);
  EXPECT_TRUE(capture->containsError(file().string()));
}

TEST_F(SqlitePreferenceStoreTest, UserPreferencesFallBackToMemoryWhenTheFolderCannotBeMade) {
  // A regular file in the place of a parent folder makes creating "prefs" below it fail whatever
  // permissions the test runs with.
  std::filesystem::path blocker = folder.path() / "blocker";
  std::ofstream(blocker) << "a file where the folder should be";
  auto store = engine::openUserPreferences(blocker / "prefs", log);
  ASSERT_NE(store, nullptr);
  // The caller gets a working store either way, so the concrete type has to be checked to see that
  // the fallback was taken.
  EXPECT_NE(dynamic_cast<engine::MemoryPreferenceStore*>(store.get()), nullptr);
  EXPECT_TRUE(capture->containsError((blocker / "prefs").string()));
  store->setInt("cash", 5);
  EXPECT_EQ(store->getInt("cash"), 5);
  // Nothing reaches the disk, and a save says so instead of passing for a stored one.
  capture->clear();
  EXPECT_FALSE(store->save());
  // The message must name the full path of the database that could not be used, not just the
  // folder.
  EXPECT_TRUE(capture->containsError("not saved, '" + (blocker / "prefs" / engine::SqlitePreferenceStore::kFileName).string()));
  EXPECT_EQ(store->getInt("cash"), 5);
}

TEST_F(SqlitePreferenceStoreTest, UserPreferencesOpenTheDatabaseInTheGivenFolder) {
  {
    auto store = engine::openUserPreferences(folder.path() / "given", log);
    ASSERT_NE(dynamic_cast<engine::SqlitePreferenceStore*>(store.get()), nullptr);
    store->setInt("unlocklevel", 4);
  }
  EXPECT_TRUE(std::filesystem::exists(folder.path() / "given" / engine::SqlitePreferenceStore::kFileName));
  auto again = engine::openUserPreferences(folder.path() / "given", log);
  EXPECT_EQ(again->getInt("unlocklevel"), 4);
}

// For the three environment fields, nullptr stands for a variable that is not set, which is a
// different case from an empty string. An expected value of nullopt means that no folder can be
// determined.
struct DirCase {
  const char* name;
  std::optional<std::string> flag;
  const char* env;
  const char* xdg;
  const char* home;
  std::optional<std::string> expected;
};

TEST(UserPreferencesDir, FlagThenEnvironmentThenDataFolder) {
  const DirCase cases[] = {
      {"flag wins", "/flag", "/env", "/xdg", "/home/p", "/flag"},
      {"environment next", std::nullopt, "/env", "/xdg", "/home/p", "/env"},
      {"empty environment is unset", std::nullopt, "", "/xdg", "/home/p", "/xdg/citydays"},
      {"XDG data home", std::nullopt, nullptr, "/xdg", "/home/p", "/xdg/citydays"},
      {"relative XDG data home ignored", std::nullopt, nullptr, "rel", "/home/p", "/home/p/.local/share/citydays"},
      {"home", std::nullopt, nullptr, nullptr, "/home/p", "/home/p/.local/share/citydays"},
      {"nothing", std::nullopt, nullptr, nullptr, nullptr, std::nullopt},
  };
  for (const auto& c : cases) {
    // All three variables are set or cleared for every row, so the environment of the machine
    // running the tests cannot decide a result.
    testsupport::ScopedEnv env("CITYDAYS_PREFS_DIR", c.env);
    testsupport::ScopedEnv xdg("XDG_DATA_HOME", c.xdg);
    testsupport::ScopedEnv home("HOME", c.home);
    std::optional<std::filesystem::path> flag;
    if (c.flag) flag = *c.flag;
    auto dir = engine::userPreferencesDir(flag);
    // Fatal, because the comparison below dereferences the expected value whenever a folder was
    // returned. In the "rel" row, for example, the relative path is passed over and the folder
    // comes from HOME: "/home/p/.local/share/citydays".
    ASSERT_EQ(dir.has_value(), c.expected.has_value()) << c.name;
    if (dir) {
      EXPECT_EQ(dir->string(), *c.expected) << c.name;
    }
  }
}

TEST(UserPreferencesDir, WithNowhereToGoTheGameStillGetsAStore) {
  // With no flag and all three variables cleared there is no candidate folder left, so the
  // fallback comes from having no path at all and not from a path that failed.
  testsupport::ScopedEnv env("CITYDAYS_PREFS_DIR", nullptr);
  testsupport::ScopedEnv xdg("XDG_DATA_HOME", nullptr);
  testsupport::ScopedEnv home("HOME", nullptr);
  engine::Log log;
  auto capture = std::make_shared<engine::CaptureSink>();
  log.addSink(capture);
  auto store = engine::openUserPreferences(std::nullopt, log);
  ASSERT_NE(dynamic_cast<engine::MemoryPreferenceStore*>(store.get()), nullptr);
  // The logged error has to mention the option with which a player can name a folder.
  EXPECT_TRUE(capture->containsError("--prefs"));
  EXPECT_FALSE(store->save());
  EXPECT_TRUE(capture->containsError("not saved, there is no folder for them"));
}

}  // namespace
