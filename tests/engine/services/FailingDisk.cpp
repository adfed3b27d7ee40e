/*
 * Puts a shim in front of SQLite's default file system and makes writes fail on demand. The
 * constructor registers a copy of the real VFS whose open call returns files with our own method
 * table; that table forwards each call to the real file, except that a write first looks for an
 * armed failure. SQLite's callbacks are plain functions, so the state is global and only one
 * FailingDisk may exist at a time. A database has to be opened after it is built to pass through
 * it, and closed before it is destroyed.
 */
#include "tests/engine/services/FailingDisk.h"

#include <sqlite3.h>

#include <atomic>
#include <cstring>

namespace testsupport {

namespace {

// SQLITE_OK means that no failure is armed. Both values are atomic, so one thread can arm or heal
// while another is writing.
std::atomic<int> gFailure{SQLITE_OK};
std::atomic<int> gRefused{0};
sqlite3_vfs* gReal = nullptr;
// SQLite keeps the pointer it is given at registration and makes no copy, so this must outlive
// every use and has static storage.
sqlite3_vfs gShim;

// Our file: the method table first (as SQLite requires), then the real file it forwards to.
struct ShimFile {
  // Being first gives it the same address as the whole ShimFile, which the casts in real() and
  // shimOpen rely on.
  sqlite3_file base;
  sqlite3_file* real;
};

sqlite3_file* real(sqlite3_file* f) { return reinterpret_cast<ShimFile*>(f)->real; }

int shimClose(sqlite3_file* f) { return real(f)->pMethods->xClose(real(f)); }
int shimRead(sqlite3_file* f, void* out, int amount, sqlite3_int64 offset) {
  return real(f)->pMethods->xRead(real(f), out, amount, offset);
}
int shimWrite(sqlite3_file* f, const void* data, int amount, sqlite3_int64 offset) {
  // The failure is loaded once, so the value tested is the value returned even if heal() runs in
  // between. A refused write returns before the real file is touched, leaving its contents as they
  // were.
  if (const int failure = gFailure.load(); failure != SQLITE_OK) {
    ++gRefused;
    return failure;
  }
  return real(f)->pMethods->xWrite(real(f), data, amount, offset);
}
int shimTruncate(sqlite3_file* f, sqlite3_int64 size) { return real(f)->pMethods->xTruncate(real(f), size); }
int shimSync(sqlite3_file* f, int flags) { return real(f)->pMethods->xSync(real(f), flags); }
int shimFileSize(sqlite3_file* f, sqlite3_int64* size) { return real(f)->pMethods->xFileSize(real(f), size); }
int shimLock(sqlite3_file* f, int level) { return real(f)->pMethods->xLock(real(f), level); }
int shimUnlock(sqlite3_file* f, int level) { return real(f)->pMethods->xUnlock(real(f), level); }
int shimCheckReservedLock(sqlite3_file* f, int* out) { return real(f)->pMethods->xCheckReservedLock(real(f), out); }
int shimFileControl(sqlite3_file* f, int op, void* arg) { return real(f)->pMethods->xFileControl(real(f), op, arg); }
int shimSectorSize(sqlite3_file* f) { return real(f)->pMethods->xSectorSize(real(f)); }
int shimDeviceCharacteristics(sqlite3_file* f) { return real(f)->pMethods->xDeviceCharacteristics(real(f)); }
int shimShmMap(sqlite3_file* f, int page, int size, int extend, void volatile** out) {
  return real(f)->pMethods->xShmMap(real(f), page, size, extend, out);
}
int shimShmLock(sqlite3_file* f, int offset, int n, int flags) { return real(f)->pMethods->xShmLock(real(f), offset, n, flags); }
void shimShmBarrier(sqlite3_file* f) { real(f)->pMethods->xShmBarrier(real(f)); }
int shimShmUnmap(sqlite3_file* f, int deleteFlag) { return real(f)->pMethods->xShmUnmap(real(f), deleteFlag); }
int shimFetch(sqlite3_file* f, sqlite3_int64 offset, int amount, void** out) {
  return real(f)->pMethods->xFetch(real(f), offset, amount, out);
}
int shimUnfetch(sqlite3_file* f, sqlite3_int64 offset, void* p) { return real(f)->pMethods->xUnfetch(real(f), offset, p); }

// Version 3 tells SQLite that the shared-memory and fetch methods are present. They forward
// without a check, so the real file's table must provide them too.
const sqlite3_io_methods kShimMethods = {
    3,           shimClose,      shimRead,     shimWrite,      shimTruncate,     shimSync,
    shimFileSize, shimLock,      shimUnlock,   shimCheckReservedLock, shimFileControl, shimSectorSize,
    shimDeviceCharacteristics, shimShmMap, shimShmLock, shimShmBarrier, shimShmUnmap, shimFetch, shimUnfetch};

int shimOpen(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
  auto* shim = reinterpret_cast<ShimFile*>(file);
  // SQLite allocates szOsFile bytes for one file. The real file's part begins right behind our
  // ShimFile, in the space the constructor added to that size.
  shim->real = reinterpret_cast<sqlite3_file*>(shim + 1);
  // SQLite calls xClose on any file whose method table is set, even after a failed open, so the
  // table stays null until the real open has filled in its own.
  shim->base.pMethods = nullptr;
  const int rc = gReal->xOpen(gReal, name, shim->real, flags, outFlags);
  // A file the real system did not open is never closed through us.
  if (shim->real->pMethods) shim->base.pMethods = &kShimMethods;
  return rc;
}

}  // namespace

FailingDisk::FailingDisk() {
  gReal = sqlite3_vfs_find(nullptr);
  // The copy keeps the real functions for deleting, checking and naming files; only the open call
  // is replaced.
  gShim = *gReal;
  gShim.zName = "citydays-failing-disk";
  gShim.szOsFile = static_cast<int>(sizeof(ShimFile)) + gReal->szOsFile;
  gShim.xOpen = shimOpen;
  gShim.pNext = nullptr;
  gFailure = SQLITE_OK;
  gRefused = 0;
  sqlite3_vfs_register(&gShim, 1);
}

FailingDisk::~FailingDisk() {
  sqlite3_vfs_unregister(&gShim);
  // Registering a VFS that is already known is allowed, and the 1 makes it the default again.
  sqlite3_vfs_register(gReal, 1);
  gFailure = SQLITE_OK;
}

void FailingDisk::failWrites(int sqliteError) { gFailure = sqliteError; }
// Only the failure is cleared. The count of refused writes stays readable until the next
// FailingDisk is built.
void FailingDisk::heal() { gFailure = SQLITE_OK; }
int FailingDisk::refusedWrites() const { return gRefused; }

}  // namespace testsupport
