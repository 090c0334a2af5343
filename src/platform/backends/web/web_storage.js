// The data folder in IndexedDB (see web_storage.hpp): mounted and loaded before main runs,
// changes tracked through the file system's hooks, copied back by flush().
Module['preRun'] = [].concat(Module['preRun'] || [], function () {
  const folder = '/data';
  const storage = {
    dirty: false,
    syncing: false,
    lastError: '',
    pending() { return this.dirty || this.syncing; },
    flush() {
      if (!this.dirty || this.syncing) return;
      this.dirty = false;
      this.syncing = true;
      FS.syncfs(false, (err) => {
        this.syncing = false;
        this.lastError = err ? 'the data could not be stored: ' + err : '';
        if (err) {
          this.dirty = true;  // tried again on the next flush
          console.error('Storage: ' + this.lastError);
        }
        if (this.dirty) this.flush();
      });
    },
  };
  Module.pcStorage = storage;
  const inFolder = (path) => path === folder || String(path).startsWith(folder + '/');
  const mark = (path) => { if (inFolder(path)) storage.dirty = true; };
  // The file system's own operations, watched on their way through.
  const watch = (name, paths) => {
    const original = FS[name];
    FS[name] = function (...args) {
      const result = original.apply(this, args);
      for (const p of paths(...args)) mark(p);
      return result;
    };
  };
  watch('rename', (from, to) => [from, to]);
  watch('unlink', (p) => [p]);
  watch('rmdir', (p) => [p]);
  watch('mkdir', (p) => [p]);
  watch('write', (stream) => [stream.path]);
  watch('truncate', (p) => [typeof p === 'string' ? p : '']);
  watch('ftruncate', (fd) => [(FS.getStream(fd) || {}).path]);
  FS.mkdirTree(folder);
  FS.mount(IDBFS, {}, folder);
  addRunDependency('pc-storage');
  FS.syncfs(true, (err) => {
    if (err) {
      storage.lastError = 'the stored data could not be read: ' + err;
      console.error('Storage: ' + storage.lastError);
    }
    storage.dirty = false;
    removeRunDependency('pc-storage');
  });
});
