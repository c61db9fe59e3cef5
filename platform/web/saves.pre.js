// Before the game starts: the saves folder is IndexedDB's copy, read back into memory.
if (!Module['preRun']) Module['preRun'] = [];
else if (typeof Module['preRun'] === 'function') Module['preRun'] = [Module['preRun']];
Module['preRun'].push(function() {
  FS.mkdir('/saves');
  FS.mount(IDBFS, {}, '/saves');
  addRunDependency('saves');
  FS.syncfs(true, function(err) {
    if (err) console.warn('settings: the saves could not be read from IndexedDB: ' + err);
    removeRunDependency('saves');
  });
});
