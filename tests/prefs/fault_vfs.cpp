/*
 * Wraps SQLite's default VFS in one that can observe and refuse writes, and registers it as the
 * default while a FaultVfs lives. Open puts a File header before the real file's state and
 * installs a method table whose entries forward to the real file. Write and Truncate first ask the
 * current FaultVfs, and turn its refusal into SQLITE_FULL. The wrapper, the real VFS and the
 * current pointer are shared by the whole process.
 */
#include "tests/prefs/fault_vfs.h"

#include <sqlite3.h>

#include <cstring>
#include <new>

namespace prefs_testing {

namespace {

// Null once the FaultVfs is gone; files still open then write straight through.
FaultVfs* current = nullptr;
sqlite3_vfs* real = nullptr;
sqlite3_vfs wrapper;

// Our file first, the real file's own state right after it.
struct File {
    sqlite3_file base;
    const char* name;
    sqlite3_file* real() { return reinterpret_cast<sqlite3_file*>(this + 1); }
};

File* Of(sqlite3_file* file) { return reinterpret_cast<File*>(file); }
const sqlite3_io_methods& Real(sqlite3_file* file) { return *Of(file)->real()->pMethods; }

int Close(sqlite3_file* f) { return Real(f).xClose(Of(f)->real()); }
int Read(sqlite3_file* f, void* out, int n, sqlite3_int64 at) { return Real(f).xRead(Of(f)->real(), out, n, at); }
int Write(sqlite3_file* f, const void* data, int n, sqlite3_int64 at) {
    if (current && !current->Write(Of(f)->name)) return SQLITE_FULL;
    return Real(f).xWrite(Of(f)->real(), data, n, at);
}
int Truncate(sqlite3_file* f, sqlite3_int64 size) {
    if (current && !current->Write(Of(f)->name)) return SQLITE_FULL;
    return Real(f).xTruncate(Of(f)->real(), size);
}
int Sync(sqlite3_file* f, int flags) { return Real(f).xSync(Of(f)->real(), flags); }
int Size(sqlite3_file* f, sqlite3_int64* size) { return Real(f).xFileSize(Of(f)->real(), size); }
int Lock(sqlite3_file* f, int level) { return Real(f).xLock(Of(f)->real(), level); }
int Unlock(sqlite3_file* f, int level) { return Real(f).xUnlock(Of(f)->real(), level); }
int CheckLock(sqlite3_file* f, int* out) { return Real(f).xCheckReservedLock(Of(f)->real(), out); }
int Control(sqlite3_file* f, int op, void* arg) { return Real(f).xFileControl(Of(f)->real(), op, arg); }
int SectorSize(sqlite3_file* f) { return Real(f).xSectorSize(Of(f)->real()); }
int Characteristics(sqlite3_file* f) { return Real(f).xDeviceCharacteristics(Of(f)->real()); }
int ShmMap(sqlite3_file* f, int page, int size, int extend, void volatile** out) {
    return Real(f).xShmMap(Of(f)->real(), page, size, extend, out);
}
int ShmLock(sqlite3_file* f, int offset, int n, int flags) { return Real(f).xShmLock(Of(f)->real(), offset, n, flags); }
void ShmBarrier(sqlite3_file* f) { Real(f).xShmBarrier(Of(f)->real()); }
int ShmUnmap(sqlite3_file* f, int remove) { return Real(f).xShmUnmap(Of(f)->real(), remove); }

// Version 2 offers the shared-memory methods that write-ahead logging uses, but not xFetch and
// xUnfetch of version 3, hence the closing nulls.
const sqlite3_io_methods kMethods = {2,         Close,  Read,     Write,       Truncate,   Sync,     Size,
                                     Lock,      Unlock, CheckLock, Control,    SectorSize, Characteristics,
                                     ShmMap,    ShmLock, ShmBarrier, ShmUnmap, nullptr,    nullptr};

int Open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
    File* ours = Of(file);
    ours->base.pMethods = nullptr;
    // Kept without a copy, as SQLite keeps the name valid until the file is closed; it is null for
    // a temporary file.
    ours->name = name;
    const int rc = real->xOpen(real, name, ours->real(), flags, outFlags);
    if (rc == SQLITE_OK && ours->real()->pMethods) ours->base.pMethods = &kMethods;
    return rc;
}

}  // namespace

FaultVfs::FaultVfs(std::string watched) : watched_(std::move(watched)) {
    if (!real) {
        real = sqlite3_vfs_find(nullptr);
        // The copy keeps the real functions for all but opening, so deletes and existence checks
        // are not counted.
        wrapper = *real;
        wrapper.zName = "varnok-fault";
        // SQLite allocates this many bytes per file, which must hold our header and the real state
        // behind it.
        wrapper.szOsFile = static_cast<int>(sizeof(File)) + real->szOsFile;
        wrapper.xOpen = Open;
        wrapper.pNext = nullptr;
    }
    current = this;
    sqlite3_vfs_register(&wrapper, 1);
}

FaultVfs::~FaultVfs() {
    current = nullptr;
    // Files opened through it stay readable: it is only no longer the default.
    sqlite3_vfs_register(real, 1);
}

bool FaultVfs::Write(const char* name) {
    // A prefix match, so watching prefs.db also counts prefs.db-wal and prefs.db-journal.
    if (!name || std::strncmp(name, watched_.c_str(), watched_.size()) != 0) return true;
    ++writes_;
    if (beforeWrite) beforeWrite(writes_);
    // Refused writes are counted too: with fullFrom 3, writes 1 and 2 pass and every later one
    // fails until fullFrom changes.
    return fullFrom == 0 || writes_ < fullFrom;
}

}  // namespace prefs_testing
