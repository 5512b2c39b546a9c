// The browser's persistent storage for the game's files: IDBFS (files kept in
// IndexedDB) mounted at /persistent and read back before main runs, so the
// preferences store opens on what the last visit left. Writes land in memory
// first; persistentStorage.changed() (called by the C++ side after every
// write) copies them to IndexedDB at once when no copy ran in the last
// quarter second, else at the end of that quarter second, and every copy
// also happens when the page is hidden or closed. So a value reaches
// IndexedDB well within a second of being written.
//
// A browser that refuses the storage (private modes, no IndexedDB, quota)
// leaves Module.persistentStorage.problem set: the C++ side then says so in
// one line and plays on from memory. A copy that fails later calls the C++
// side once, to say so, and the next write tries again.
(function () {
  // The threads' workers load this file too; only the page's own thread has a window.
  if (typeof window === 'undefined') return;

  var kFolder = '/persistent';
  var kSpacingMs = 250;
  // IDBFS in this emscripten never calls back on some IndexedDB failures;
  // a copy not confirmed by then counts as failed.
  var kConfirmMs = 5000;

  var storage = {
    problem: '',
    lastFailure: '',
    copying: false,
    pending: false,
    timer: 0,
    lastCopyStart: -Infinity,
    attempt: 0,
  };
  Module['persistentStorage'] = storage;

  // IDBFS hands over an Error, a DOMException, a text or, on some failures,
  // whatever its handlers happened to find: only the first three say anything.
  function describe(why, otherwise) {
    if (typeof why === 'string') return why;
    if (why instanceof Error || (typeof DOMException !== 'undefined' && why instanceof DOMException)) {
      return why.name + ': ' + why.message;
    }
    return otherwise;
  }

  function mount() {
    return FS.lookupPath(kFolder).node.mount;
  }

  function reportFailure(why) {
    storage.lastFailure = why;
    var report = Module['_varnok_persistent_storage_failed'];
    if (report) report();
  }

  function copy() {
    storage.timer = 0;
    if (storage.problem) return;
    if (storage.copying) {
      storage.pending = true;
      return;
    }
    storage.copying = true;
    storage.pending = false;
    storage.lastCopyStart = Date.now();
    var attempt = ++storage.attempt;
    var finish = function (error) {
      if (attempt !== storage.attempt || !storage.copying) return;
      clearTimeout(watchdog);
      storage.copying = false;
      if (error) reportFailure(describe(error, 'IndexedDB refused the write'));
      if (storage.pending) schedule();
    };
    var watchdog = setTimeout(function () { finish('IndexedDB did not confirm the write'); }, kConfirmMs);
    try {
      IDBFS.syncfs(mount(), false, finish);
    } catch (error) {
      finish(error);
    }
  }

  function schedule() {
    if (storage.problem || storage.timer) return;
    var wait = Math.max(0, storage.lastCopyStart + kSpacingMs - Date.now());
    storage.timer = setTimeout(copy, wait);
  }

  // Now, whatever the spacing: the page may be gone in a moment.
  function copyNow() {
    if (storage.timer) {
      clearTimeout(storage.timer);
      storage.timer = 0;
    }
    copy();
  }

  storage.changed = function () {
    if (storage.copying) {
      storage.pending = true;
    } else {
      schedule();
    }
  };

  document.addEventListener('visibilitychange', function () {
    if (document.visibilityState === 'hidden') copyNow();
  });
  window.addEventListener('pagehide', copyNow);

  Module['preRun'] = Module['preRun'] || [];
  if (typeof Module['preRun'] === 'function') Module['preRun'] = [Module['preRun']];
  Module['preRun'].push(function () {
    var refuse = function (why) {
      storage.problem = describe(why, 'IndexedDB could not be opened');
    };
    try {
      FS.mkdir(kFolder);
      FS.mount(IDBFS, {}, kFolder);
    } catch (error) {
      refuse(error);
      return;
    }
    if (typeof indexedDB === 'undefined' || !indexedDB) {
      refuse('this browser offers no IndexedDB');
      return;
    }
    addRunDependency('persistent-storage');
    var settled = false;
    var settle = function (error) {
      if (settled) return;
      settled = true;
      clearTimeout(watchdog);
      if (error) refuse(error);
      removeRunDependency('persistent-storage');
    };
    var watchdog = setTimeout(function () { settle('IndexedDB did not answer'); }, kConfirmMs);
    try {
      IDBFS.syncfs(mount(), true, settle);
    } catch (error) {
      settle(error);
    }
  });
})();
