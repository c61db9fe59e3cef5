// The page's services for the web shell (WebShell.cpp, WebHost.cpp): the saves folder in
// IndexedDB, the share, the language and the failure message.
mergeInto(LibraryManager.library, {
  $QmSaves: {
    busy: false,
    again: false,
    // One FS.syncfs at a time; a flush during a sync is written by a second one right after.
    // Module.savesStored counts the syncs that finished, for the tests.
    push: function() {
      if (QmSaves.busy) { QmSaves.again = true; return; }
      QmSaves.busy = true;
      FS.syncfs(false, function(err) {
        QmSaves.busy = false;
        if (err) console.warn('settings: the saves could not be stored in IndexedDB: ' + err);
        if (QmSaves.again) { QmSaves.again = false; QmSaves.push(); }
        else Module['savesStored'] = (Module['savesStored'] || 0) + 1;
      });
    }
  },

  qm_saves_push__deps: ['$QmSaves'],
  qm_saves_push: function() { QmSaves.push(); },

  qm_share_file: function(pathPtr) {
    var path = UTF8ToString(pathPtr);
    var bytes;
    try { bytes = FS.readFile(path); } catch (e) {
      console.warn('host: nothing to share at ' + path);
      return;
    }
    var name = path.substring(path.lastIndexOf('/') + 1);
    var blob = new Blob([bytes], {type: 'image/png'});
    var download = function() {
      var a = document.createElement('a');
      a.href = URL.createObjectURL(blob);
      a.download = name;
      document.body.appendChild(a);
      a.click();
      a.remove();
      setTimeout(function() { URL.revokeObjectURL(a.href); }, 10000);
    };
    var file = typeof File === 'function' ? new File([blob], name, {type: 'image/png'}) : null;
    if (file && navigator.canShare && navigator.canShare({files: [file]})) {
      navigator.share({files: [file], title: document.title}).catch(function(e) {
        if (e && e.name === 'AbortError') return;
        download();
      });
    } else {
      download();
    }
  },

  qm_browser_language: function() {
    var lang = (navigator.language || 'en').toLowerCase();
    var code = lang.split(/[-_]/)[0] || 'en';
    var size = lengthBytesUTF8(code) + 1;
    var out = _malloc(size);
    stringToUTF8(code, out, size);
    return out;
  },

  qm_page_failed: function() {
    if (Module['loadFailed']) Module['loadFailed']();
  },

  qm_page_started: function() {
    if (Module['gameStarted']) Module['gameStarted']();
  }
});
