// The preference store when the disk refuses it (a lock held by another process, a failing or
// full disk) and when the file holds damage: nothing the game wrote is lost or called stored.
#include <sqlite3.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/services/SqlitePreferenceStore.h"
#include "tests/engine/services/FailingDisk.h"
#include "tests/engine/services/TempFolder.h"

namespace {

namespace fs = std::filesystem;

// A connection of another process's kind, straight to the file.
class OtherConnection {
 public:
  explicit OtherConnection(const fs::path& file) {
    if (sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK)
      ADD_FAILURE() << "cannot open " << file;
  }
  // Closing rolls back a transaction still open here, so a lock taken with BEGIN IMMEDIATE does
  // not outlast the object.
  ~OtherConnection() { sqlite3_close_v2(db_); }
  void run(const char* sql) { EXPECT_EQ(sqlite3_exec(db_, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sql << ": " << sqlite3_errmsg(db_); }
  // Reads the value as text whatever its stored type, so an integer 60 comes back as "60". A key
  // without a row gives "(none)", which keeps it apart from a stored empty string.
  std::string value(const std::string& key) {
    sqlite3_stmt* s = nullptr;
    std::string out = "(none)";
    sqlite3_prepare_v2(db_, "SELECT value FROM preferences WHERE key = ?1", -1, &s, nullptr);
    // SQLITE_TRANSIENT makes SQLite take its own copy of the key, so the binding does not depend
    // on the caller's string.
    sqlite3_bind_text(s, 1, key.c_str(), -1, SQLITE_TRANSIENT);
    if (sqlite3_step(s) == SQLITE_ROW) out = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
    sqlite3_finalize(s);
    return out;
  }

 private:
  sqlite3* db_ = nullptr;
};

class PreferenceFaultsTest : public ::testing::Test {
 protected:
  // The sink is attached before a test body runs, so errors logged while a store is being opened
  // are captured too.
  PreferenceFaultsTest() { log.addSink(capture); }

  fs::path file() const { return folder.path() / engine::SqlitePreferenceStore::kFileName; }
  // Each call makes a new store on the same file, which is how a test reads back what an earlier
  // one left. A failed open is only recorded here; the caller still receives the null pointer.
  std::unique_ptr<engine::SqlitePreferenceStore> open() {
    auto store = engine::SqlitePreferenceStore::open(file(), log);
    EXPECT_NE(store, nullptr);
    return store;
  }
  // The win of a day: pay and unlock together, then to the disk.
  static bool storeWin(engine::PreferenceStore& store, int cash, int unlocked) {
    const bool changed = store.change([&] {
      store.setInt("cash", cash);
      store.setInt("unlocklevel", unlocked);
    });
    // save() stands first on purpose: with the operands swapped, a refused change would
    // short-circuit and the save would not be tried. The result is true only if both the change
    // and the save succeeded.
    return store.save() && changed;
  }
  std::vector<fs::path> damagedCopies() const {
    std::vector<fs::path> out;
    // rfind with position 0 can match only at the start of the name, so this is a prefix test that
    // passes over the other files in the folder.
    for (const auto& entry : fs::directory_iterator(folder.path()))
      if (entry.path().filename().string().rfind("preferences.sqlite3.damaged-", 0) == 0) out.push_back(entry.path());
    return out;
  }

  testsupport::TempFolder folder;
  engine::Log log;
  // Shared with the log, so a test can read and clear the captured lines while the log goes on
  // writing to it.
  std::shared_ptr<engine::CaptureSink> capture = std::make_shared<engine::CaptureSink>();
};

TEST_F(PreferenceFaultsTest, AWinRefusedForALockIsKeptInMemoryAndStoredOnceTheLockIsGone) {
  auto store = open();
  store->setInt("cash", 10);
  store->setInt("unlocklevel", 1);
  ASSERT_TRUE(store->save());
  {
    OtherConnection other(file());
    // BEGIN IMMEDIATE takes the write lock without changing anything, so the ROLLBACK below
    // releases it and leaves the data as it was.
    other.run("BEGIN IMMEDIATE");  // another process holds the write lock
    capture->clear();
    EXPECT_FALSE(storeWin(*store, 60, 2));
    EXPECT_TRUE(capture->containsError("cannot start a change of several keys: database is locked"));
    // This is SQLite's text for SQLITE_ROW, an ordinary step result. The logged error has to carry
    // the reason for the refusal, not the words of an unrelated result code.
    EXPECT_FALSE(capture->containsError("another row available"));
    // The game goes on with what it won.
    EXPECT_EQ(store->getInt("cash"), 60);
    EXPECT_EQ(store->getInt("unlocklevel"), 2);
    // The refused values must replace the stored 10 and 1 in the listing, with no key appearing
    // twice.
    EXPECT_EQ(store->entries(), (std::vector<engine::PreferenceEntry>{{"cash", 60}, {"unlocklevel", 2}}));
    EXPECT_FALSE(store->save());
    other.run("ROLLBACK");
    EXPECT_EQ(other.value("cash"), "10");  // not on disk yet
  }
  store->setInt("rateus", 1);  // the next chance
  EXPECT_TRUE(store->save());
  // The store is closed before the file is read, so the values below come from the database and
  // not from what the store held in memory.
  store.reset();
  OtherConnection reader(file());
  EXPECT_EQ(reader.value("cash"), "60");
  EXPECT_EQ(reader.value("unlocklevel"), "2");
  EXPECT_EQ(reader.value("rateus"), "1");
}

struct DiskFailure {
  const char* name;
  // The SQLite result code handed to the failing disk. SQLITE_IOERR_WRITE is an extended code, and
  // SQLite describes it with the general text for I/O errors.
  int error;
  const char* message;  // SQLite's own words for it
};

// The fixture already derives from Test, so the parameter comes in through WithParamInterface;
// TestWithParam would bring in a second Test base.
class RefusedWriteTest : public PreferenceFaultsTest, public ::testing::WithParamInterface<DiskFailure> {};

TEST_P(RefusedWriteTest, AWinTheDiskRefusedIsNotCalledStoredAndIsWrittenAtTheNextSave) {
  // Declared before the stores, so they are destroyed, and their database closed, while this
  // object still exists.
  testsupport::FailingDisk disk;
  auto store = open();
  store->setInt("cash", 10);
  ASSERT_TRUE(store->save());
  disk.failWrites(GetParam().error);
  capture->clear();
  EXPECT_FALSE(storeWin(*store, 60, 2));
  // Shows that the injected failure was really reached, so the false result above has the intended
  // cause.
  EXPECT_GT(disk.refusedWrites(), 0);
  EXPECT_TRUE(capture->containsError(GetParam().message)) << GetParam().name;
  EXPECT_EQ(store->getInt("cash"), 60);
  store->setString("later", "still here");  // a write while the disk fails joins the others
  EXPECT_EQ(store->getString("later"), "still here");
  disk.heal();
  EXPECT_TRUE(store->save());
  store.reset();
  auto again = open();
  EXPECT_EQ(again->getInt("cash"), 60);
  EXPECT_EQ(again->getInt("unlocklevel"), 2);
  EXPECT_EQ(again->getString("later"), "still here");
}

// The lambda turns each case's name into the test's suffix, for example "DiskFull". GoogleTest
// requires these suffixes to be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(Disk, RefusedWriteTest,
                         ::testing::Values(DiskFailure{"InputOutputError", SQLITE_IOERR_WRITE, "disk I/O error"},
                                           DiskFailure{"DiskFull", SQLITE_FULL, "database or disk is full"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PreferenceFaultsTest, AChangeTheGameAbandonsIsForgottenEvenWhileTheDiskRefusesWrites) {
  testsupport::FailingDisk disk;
  auto store = open();
  store->setInt("cash", 10);
  disk.failWrites(SQLITE_FULL);
  // The exception must reach the caller and also undo the 99 in memory. Keeping unsaved values
  // through a disk failure must not keep those of an abandoned change, so the read below gives 10
  // again.
  EXPECT_THROW(store->change([&] {
    store->setInt("cash", 99);
    throw std::runtime_error("the change is abandoned");
  }),
               std::runtime_error);
  EXPECT_EQ(store->getInt("cash"), 10);
  disk.heal();
  EXPECT_TRUE(store->save());
}

struct WrongType {
  const char* name;
  const char* sql;     // how the damaged value was written
  // Fits into the middle of the expected line: "the value of 'cash' is " + "a fraction" + ", not a
  // whole number".
  const char* held;    // what the error line says it is
};

class WrongTypeTest : public PreferenceFaultsTest, public ::testing::WithParamInterface<WrongType> {};

TEST_P(WrongTypeTest, IsSaidOnceWithACopyOfTheFileKeptAndTheGoodKeysStillRead) {
  {
    // The temporary store is destroyed at the end of this statement, leaving the table in place
    // for the raw inserts that follow.
    engine::SqlitePreferenceStore::open(file(), log);  // the layout the game writes
    OtherConnection other(file());
    other.run("INSERT INTO preferences(key, value) VALUES('unlocklevel', 4), ('Agree to the privacy policy', 'Agreed')");
    other.run(GetParam().sql);
  }
  // Declared before the store because the damage callback holds a reference to it; the store is
  // therefore destroyed first.
  std::vector<std::string> told;
  auto store = open();
  store->onDamage([&](const std::string& line) { told.push_back(line); });
  capture->clear();
  EXPECT_EQ(store->getInt("cash"), 0);
  // The second read of the same bad value must give the default again without a second report or a
  // second copy, which the two size checks below confirm.
  EXPECT_EQ(store->getInt("cash"), 0);
  EXPECT_EQ(store->getInt("unlocklevel"), 4);
  EXPECT_EQ(store->getString("Agree to the privacy policy"), "Agreed");
  ASSERT_EQ(told.size(), 1u);
  EXPECT_NE(told[0].find(std::string("the value of 'cash' is ") + GetParam().held + ", not a whole number"),
            std::string::npos) << told[0];
  EXPECT_TRUE(capture->containsError(told[0]));
  const auto copies = damagedCopies();
  ASSERT_EQ(copies.size(), 1u);
  EXPECT_NE(told[0].find(copies[0].filename().string()), std::string::npos);
  // The game then writes over the value; the copy keeps what was there.
  store->setInt("cash", 50);
  EXPECT_TRUE(store->save());
  OtherConnection kept(copies[0]);
  EXPECT_EQ(kept.value("unlocklevel"), "4");
  // Only the row's presence is checked, since the text depends on the case: "lots", "12.5", or,
  // for the blob whose first byte is zero, an empty C string.
  EXPECT_NE(kept.value("cash"), "(none)");
  EXPECT_TRUE(fs::exists(file()));
}

INSTANTIATE_TEST_SUITE_P(
    Values, WrongTypeTest,
    ::testing::Values(WrongType{"Text", "INSERT INTO preferences VALUES('cash', 'lots')", "text"},
                      WrongType{"Blob", "INSERT INTO preferences VALUES('cash', x'00ff10')", "binary data"},
                      WrongType{"Fraction", "INSERT INTO preferences VALUES('cash', 12.5)", "a fraction"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PreferenceFaultsTest, AnEmptyFileIsSaidAndKeptBesideTheNewStore) {
  fs::create_directories(folder.path());
  // Opening and closing the stream without writing leaves a file of zero bytes, which is different
  // from no file: it has to be reported and copied aside.
  std::ofstream(file()).close();
  std::vector<std::string> told;
  auto store = open();
  ASSERT_NE(store, nullptr);
  store->onDamage([&](const std::string& line) { told.push_back(line); });  // found before: handed over now
  ASSERT_EQ(told.size(), 1u);
  EXPECT_NE(told[0].find("the file is empty (0 bytes)"), std::string::npos) << told[0];
  EXPECT_TRUE(capture->containsError(told[0]));
  const auto copies = damagedCopies();
  ASSERT_EQ(copies.size(), 1u);
  EXPECT_EQ(fs::file_size(copies[0]), 0u);
  store->setInt("cash", 10);
  EXPECT_TRUE(store->save());
  EXPECT_EQ(open()->getInt("cash"), 10);
}

TEST_F(PreferenceFaultsTest, AStoreWithoutDamageTellsNothing) {
  auto store = open();
  store->setInt("cash", 10);
  store->setString("Agree to the privacy policy", "Agreed");
  int told = 0;
  store->onDamage([&](const std::string&) { ++told; });
  EXPECT_EQ(store->getInt("cash"), 10);
  // An absent key is an ordinary case that gives the caller's default; it must not count as
  // damage.
  EXPECT_EQ(store->getInt("absent", 3), 3);
  EXPECT_EQ(told, 0);
  EXPECT_TRUE(damagedCopies().empty());
}

}  // namespace
