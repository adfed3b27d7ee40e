#pragma once
// A disk that fails on demand, for the preference store's tests: while it is in place every
// database the process opens goes through it, and while a failure is armed each write to a
// file answers with that failure (SQLITE_IOERR_WRITE as for EIO, SQLITE_FULL as for ENOSPC).
namespace testsupport {

class FailingDisk {
 public:
  FailingDisk();   // becomes SQLite's default file system
  ~FailingDisk();  // the one before it is the default again
  FailingDisk(const FailingDisk&) = delete;
  FailingDisk& operator=(const FailingDisk&) = delete;

  void failWrites(int sqliteError);
  void heal();
  int refusedWrites() const;
};

}  // namespace testsupport
