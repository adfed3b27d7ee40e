// A process killed in the middle of a stream of preference writes loses none of the writes that
// had returned, and leaves a database that passes SQLite's integrity check; killed between the
// two writes of a won day (cash, then the unlocked day), it leaves the old result or the new one,
// never a mix.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include "engine/services/SqlitePreferenceStore.h"
#include "tests/engine/services/TempFolder.h"

namespace {

constexpr int kRounds = 50;

// Write number n of a round: even n sets a key of its own, odd n moves a shared counter.
std::string ownKey(int round, std::uint32_t n) { return "r" + std::to_string(round) + "-" + std::to_string(n); }
std::string counterKey(int round) { return "progress-" + std::to_string(round); }

// The child: writes forever, reporting each write that returned through the pipe.
[[noreturn]] void writeUntilKilled(const std::filesystem::path& file, int round, int ackFd) {
  engine::Log log;
  auto store = engine::SqlitePreferenceStore::open(file, log);
  if (!store) ::_exit(2);
  for (std::uint32_t n = 0;; ++n) {
    if (n % 2 == 0) {
      if (n % 4 == 0) store->setInt(ownKey(round, n), static_cast<int>(n));
      else store->setString(ownKey(round, n), "value " + std::to_string(n));
    } else {
      store->setInt(counterKey(round), static_cast<int>(n));
    }
    if (::write(ackFd, &n, sizeof n) != static_cast<ssize_t>(sizeof n)) ::_exit(3);
  }
}

// Kills the child however the test leaves the scope.
struct ChildGuard {
  pid_t pid = -1;
  ~ChildGuard() {
    if (pid > 0) {
      ::kill(pid, SIGKILL);
      ::waitpid(pid, nullptr, 0);
    }
  }
};

std::string integrityCheck(const std::filesystem::path& file) {
  sqlite3* db = nullptr;
  std::string result = "cannot open";
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &statement, nullptr) == SQLITE_OK &&
        sqlite3_step(statement) == SQLITE_ROW)
      result = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
    sqlite3_finalize(statement);
  }
  sqlite3_close(db);
  return result;
}

TEST(PreferenceCrash, WritesThatReturnedSurviveAKill) {
  testsupport::TempFolder folder;
  const std::filesystem::path file = folder.path() / engine::SqlitePreferenceStore::kFileName;
  std::mt19937 random(20261222);

  // All rounds share one database, so each child also opens a database that was left by a kill.
  for (int round = 0; round < kRounds; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    ChildGuard child;
    child.pid = ::fork();
    ASSERT_GE(child.pid, 0);
    if (child.pid == 0) {
      ::close(fds[0]);
      writeUntilKilled(file, round, fds[1]);
    }
    ::close(fds[1]);

    // Let the child run for a varying number of writes, then kill it wherever it is.
    const std::size_t killAfter = std::uniform_int_distribution<std::size_t>(1, 400)(random);
    std::vector<std::uint32_t> acked;
    std::vector<char> pending;
    bool killed = false;
    char buffer[512];
    for (;;) {
      ssize_t got = ::read(fds[0], buffer, sizeof buffer);
      if (got < 0 && errno == EINTR) continue;
      if (got <= 0) break;
      pending.insert(pending.end(), buffer, buffer + got);
      while (pending.size() >= sizeof(std::uint32_t)) {
        std::uint32_t n;
        std::memcpy(&n, pending.data(), sizeof n);
        pending.erase(pending.begin(), pending.begin() + sizeof n);
        acked.push_back(n);
      }
      if (!killed && acked.size() >= killAfter) {
        ::usleep(std::uniform_int_distribution<unsigned>(0, 300)(random));
        ::kill(child.pid, SIGKILL);
        killed = true;
      }
    }
    ::close(fds[0]);
    int status = 0;
    ASSERT_EQ(::waitpid(child.pid, &status, 0), child.pid);
    child.pid = -1;
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
        << "the child ended on its own, status " << status;
    ASSERT_GE(acked.size(), killAfter);

    // Acknowledgements arrive in write order, so the last one is the newest write that returned.
    engine::Log log;
    auto capture = std::make_shared<engine::CaptureSink>();
    log.addSink(capture);
    auto store = engine::SqlitePreferenceStore::open(file, log);
    ASSERT_NE(store, nullptr);
    std::uint32_t lastCounter = 0;
    bool sawCounter = false;
    for (std::uint32_t n : acked) {
      if (n % 2 == 1) {
        lastCounter = n;
        sawCounter = true;
      } else if (n % 4 == 0) {
        ASSERT_EQ(store->getInt(ownKey(round, n), -1), static_cast<int>(n)) << "write " << n << " lost";
      } else {
        ASSERT_EQ(store->getString(ownKey(round, n)), "value " + std::to_string(n)) << "write " << n << " lost";
      }
    }
    // The counter may be one write ahead of its last acknowledgement: the kill can fall between
    // a commit and its report.
    if (sawCounter) {
      int counter = store->getInt(counterKey(round), -1);
      EXPECT_TRUE(counter == static_cast<int>(lastCounter) || counter == static_cast<int>(lastCounter) + 2)
          << "counter " << counter << ", last acknowledged " << lastCounter;
    }
    EXPECT_FALSE(capture->containsError("preferences"));
    EXPECT_EQ(integrityCheck(file), "ok");
  }
}

// A won day as the game stores it: the day's pay and the next day unlocked, in one change.
constexpr int kPay = 50;

// The child: wins day after day. After the first write of each day it reports the day and waits
// for the parent's go-ahead, so the parent can kill it exactly between the two writes.
[[noreturn]] void winDaysUntilKilled(const std::filesystem::path& file, int ackFd, int goFd) {
  engine::Log log;
  auto store = engine::SqlitePreferenceStore::open(file, log);
  if (!store) ::_exit(2);
  for (;;) {
    const int day = store->getInt("unlocklevel", 1);
    store->change([&] {
      store->setInt("cash", store->getInt("cash") + kPay);
      const std::int32_t between = day;
      char go = 0;
      if (::write(ackFd, &between, sizeof between) != static_cast<ssize_t>(sizeof between) || ::read(goFd, &go, 1) != 1)
        ::_exit(3);
      store->setInt("unlocklevel", day + 1);
    });
    store->save();
  }
}

TEST(PreferenceCrash, AKillBetweenTheWritesOfAWonDayLeavesTheOldOrTheNewResult) {
  testsupport::TempFolder folder;
  const std::filesystem::path file = folder.path() / engine::SqlitePreferenceStore::kFileName;
  std::mt19937 random(20261224);
  for (int round = 0; round < 20; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    int acks[2], go[2];
    ASSERT_EQ(::pipe(acks), 0);
    ASSERT_EQ(::pipe(go), 0);
    ChildGuard child;
    child.pid = ::fork();
    ASSERT_GE(child.pid, 0);
    if (child.pid == 0) {
      ::close(acks[0]);
      ::close(go[1]);
      winDaysUntilKilled(file, acks[1], go[0]);
    }
    ::close(acks[1]);
    ::close(go[0]);
    // Even rounds kill between the two writes of a day; odd rounds let that day go on and kill
    // a moment later, wherever the child then is (the second write, the commit, the save).
    const int days = std::uniform_int_distribution<int>(1, 5)(random);
    std::int32_t lastBetween = 0;
    for (int d = 0; d < days; ++d) {
      ASSERT_EQ(::read(acks[0], &lastBetween, sizeof lastBetween), static_cast<ssize_t>(sizeof lastBetween));
      if (d + 1 == days && round % 2 == 0) break;
      ASSERT_EQ(::write(go[1], "g", 1), 1);
      if (d + 1 == days) ::usleep(std::uniform_int_distribution<unsigned>(0, 2000)(random));
    }
    ::kill(child.pid, SIGKILL);
    ::waitpid(child.pid, nullptr, 0);
    child.pid = -1;
    ::close(acks[0]);
    ::close(go[1]);

    engine::Log log;
    auto capture = std::make_shared<engine::CaptureSink>();
    log.addSink(capture);
    auto store = engine::SqlitePreferenceStore::open(file, log);
    ASSERT_NE(store, nullptr);
    const int unlocked = store->getInt("unlocklevel", 1);
    const int cash = store->getInt("cash");
    // Every day won so far paid once: the cash and the unlocked day always agree.
    EXPECT_EQ(cash, (unlocked - 1) * kPay) << "cash " << cash << ", unlocked day " << unlocked;
    if (round % 2 == 0) EXPECT_EQ(unlocked, lastBetween) << "the day the kill interrupted must not count";
    else EXPECT_TRUE(unlocked == lastBetween || unlocked == lastBetween + 1) << unlocked << " after " << lastBetween;
    EXPECT_FALSE(capture->containsError("preferences"));
    EXPECT_EQ(integrityCheck(file), "ok");
  }
}

}  // namespace
