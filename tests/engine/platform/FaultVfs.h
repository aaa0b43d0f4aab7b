#pragma once
// An SQLite VFS over the default one that makes one folder fail as real folders do. Files
// elsewhere are untouched. Running as root, chmod stops nothing, and a mount may not be
// permitted; this works everywhere.

#include <sqlite3.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>

namespace platformtest {

class FaultVfs {
 public:
  static constexpr const char* kName = "marrowby-fault";
  enum class Fault {
    None,
    // A folder the player may not write (0555) holding files they may: files there open for
    // writing, no new one can be made and none deleted.
    LockedFolder,
    // A read-only prefs.db: it opens read-only, as SQLite's own VFS opens a file it may not write.
    ReadOnlyFile,
    // Nothing there may be written, as on a read-only mount: LockedFolder, and every file opens read-only.
    ReadOnlyFolder,
    // No file there may grow.
    DiskFull,
  };

  // The VFS's name, for sqlite3_open_v2; registered on first use.
  static const char* Name() {
    Register();
    return kName;
  }
  // Sets the fault of folder; None lifts it.
  static void Set(Fault fault, const std::filesystem::path& folder = {}) {
    Register();
    State().fault = fault;
    State().folder = folder.empty() ? std::string() : folder.lexically_normal().string();
  }

 private:
  struct File {
    sqlite3_file base;
    sqlite3_file* real;  // the default VFS's file, right behind this one
    const char* name;    // SQLite keeps it until the file is closed
  };
  struct Settings {
    sqlite3_vfs* base = nullptr;
    sqlite3_vfs vfs{};
    sqlite3_io_methods methods{};
    Fault fault = Fault::None;
    std::string folder;
    int injected = 0;  // the errno of the last fault, which SQLite asks for after the failure
  };
  static Settings& State() {
    static Settings settings;
    return settings;
  }
  static bool InFolder(const char* name) {
    const std::string& folder = State().folder;
    return name && !folder.empty() && std::strncmp(name, folder.c_str(), folder.size()) == 0 &&
           name[folder.size()] == '/';
  }
  static void Inject(int error) {
    State().injected = error;
    errno = error;
  }
  static sqlite3_file* Real(sqlite3_file* f) { return reinterpret_cast<File*>(f)->real; }

  static void Register() {
    Settings& s = State();
    if (s.base) return;
    s.base = sqlite3_vfs_find(nullptr);
    s.vfs = *s.base;  // pAppData too: the default VFS's own calls look there
    s.vfs.zName = kName;
    s.vfs.szOsFile = static_cast<int>(sizeof(File)) + s.base->szOsFile;
    s.vfs.pNext = nullptr;
    s.vfs.xOpen = Open;
    s.vfs.xDelete = Delete;
    s.vfs.xGetLastError = [](sqlite3_vfs*, int n, char* text) {
      const int injected = State().injected;
      return injected ? injected : State().base->xGetLastError(State().base, n, text);
    };
    sqlite3_io_methods& m = s.methods;
    m.iVersion = 3;
    m.xClose = [](sqlite3_file* f) {
      int rc = Real(f)->pMethods ? Real(f)->pMethods->xClose(Real(f)) : SQLITE_OK;
      f->pMethods = nullptr;
      return rc;
    };
    m.xRead = [](sqlite3_file* f, void* b, int n, sqlite3_int64 at) {
      return Real(f)->pMethods->xRead(Real(f), b, n, at);
    };
    // Faults set while a file is open reach it too: a disk fills up, a file system turns read-only.
    m.xWrite = [](sqlite3_file* f, const void* b, int n, sqlite3_int64 at) {
      if (InFolder(reinterpret_cast<File*>(f)->name)) {
        if (State().fault == Fault::ReadOnlyFolder) {
          Inject(EROFS);
          return SQLITE_IOERR_WRITE;
        }
        sqlite3_int64 size = 0;
        Real(f)->pMethods->xFileSize(Real(f), &size);
        if (State().fault == Fault::DiskFull && at + n > size) {
          Inject(ENOSPC);
          return SQLITE_FULL;
        }
      }
      State().injected = 0;
      return Real(f)->pMethods->xWrite(Real(f), b, n, at);
    };
    m.xTruncate = [](sqlite3_file* f, sqlite3_int64 size) {
      if (State().fault == Fault::ReadOnlyFolder && InFolder(reinterpret_cast<File*>(f)->name)) {
        Inject(EROFS);
        return SQLITE_IOERR_TRUNCATE;
      }
      return Real(f)->pMethods->xTruncate(Real(f), size);
    };
    m.xSync = [](sqlite3_file* f, int flags) { return Real(f)->pMethods->xSync(Real(f), flags); };
    m.xFileSize = [](sqlite3_file* f, sqlite3_int64* size) { return Real(f)->pMethods->xFileSize(Real(f), size); };
    m.xLock = [](sqlite3_file* f, int lock) { return Real(f)->pMethods->xLock(Real(f), lock); };
    m.xUnlock = [](sqlite3_file* f, int lock) { return Real(f)->pMethods->xUnlock(Real(f), lock); };
    m.xCheckReservedLock = [](sqlite3_file* f, int* out) {
      return Real(f)->pMethods->xCheckReservedLock(Real(f), out);
    };
    m.xFileControl = [](sqlite3_file* f, int op, void* arg) {
      return Real(f)->pMethods->xFileControl(Real(f), op, arg);
    };
    m.xSectorSize = [](sqlite3_file* f) { return Real(f)->pMethods->xSectorSize(Real(f)); };
    m.xDeviceCharacteristics = [](sqlite3_file* f) { return Real(f)->pMethods->xDeviceCharacteristics(Real(f)); };
    m.xShmMap = [](sqlite3_file* f, int page, int size, int extend, void volatile** out) {
      return Real(f)->pMethods->xShmMap(Real(f), page, size, extend, out);
    };
    m.xShmLock = [](sqlite3_file* f, int offset, int n, int flags) {
      return Real(f)->pMethods->xShmLock(Real(f), offset, n, flags);
    };
    m.xShmBarrier = [](sqlite3_file* f) { Real(f)->pMethods->xShmBarrier(Real(f)); };
    m.xShmUnmap = [](sqlite3_file* f, int del) { return Real(f)->pMethods->xShmUnmap(Real(f), del); };
    m.xFetch = [](sqlite3_file* f, sqlite3_int64 at, int n, void** out) {
      return Real(f)->pMethods->xFetch(Real(f), at, n, out);
    };
    m.xUnfetch = [](sqlite3_file* f, sqlite3_int64 at, void* p) { return Real(f)->pMethods->xUnfetch(Real(f), at, p); };
    sqlite3_vfs_register(&s.vfs, 0);
  }

  static int Open(sqlite3_vfs*, const char* name, sqlite3_file* f, int flags, int* outFlags) {
    Settings& s = State();
    s.injected = 0;
    File* file = reinterpret_cast<File*>(f);
    file->base.pMethods = nullptr;
    file->real = reinterpret_cast<sqlite3_file*>(file + 1);
    file->name = name;
    const bool inFolder = InFolder(name);
    const bool lockedFolder = s.fault == Fault::LockedFolder || s.fault == Fault::ReadOnlyFolder;
    if (inFolder && lockedFolder && (flags & SQLITE_OPEN_CREATE) && ::access(name, F_OK) != 0) {
      Inject(EACCES);
      const bool journal = flags & (SQLITE_OPEN_WAL | SQLITE_OPEN_MAIN_JOURNAL | SQLITE_OPEN_SUPER_JOURNAL);
      return journal ? SQLITE_READONLY_DIRECTORY : SQLITE_CANTOPEN;
    }
    const bool readOnly = s.fault == Fault::ReadOnlyFolder ||
                          (s.fault == Fault::ReadOnlyFile && (flags & SQLITE_OPEN_MAIN_DB) &&
                           std::filesystem::path(name).filename() == "prefs.db");
    if (inFolder && readOnly && (flags & SQLITE_OPEN_READWRITE))
      flags = (flags & ~(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)) | SQLITE_OPEN_READONLY;
    int rc = s.base->xOpen(s.base, name, file->real, flags, outFlags);
    if (rc == SQLITE_OK) file->base.pMethods = &s.methods;
    return rc;
  }

  static int Delete(sqlite3_vfs*, const char* name, int syncDir) {
    Settings& s = State();
    if ((s.fault == Fault::LockedFolder || s.fault == Fault::ReadOnlyFolder) && InFolder(name)) {
      Inject(EACCES);
      return SQLITE_IOERR_DELETE;
    }
    return s.base->xDelete(s.base, name, syncDir);
  }
};

}  // namespace platformtest
