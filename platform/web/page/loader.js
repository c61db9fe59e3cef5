// The page around the game: the progress bar while the pack downloads, the start card whose
// tap starts the sound and the game, the failure message, and the offline copy.
(function() {
  'use strict';
  var el = function(id) { return document.getElementById(id); };
  var canvas = el('canvas');
  var failed = false;

  function setState(state) { document.body.dataset.state = state; }

  function fail(why) {
    if (failed) return;
    failed = true;
    console.error('quillmere: ' + why);
    ['loading', 'card', 'canvas'].forEach(function(id) { el(id).hidden = true; });
    el('failed').hidden = false;
    setState('failed');
  }

  if ('serviceWorker' in navigator) {
    navigator.serviceWorker.register('sw.js').catch(function(e) {
      console.warn('quillmere: no offline copy: ' + e);
    });
  }

  function hasWebGL() {
    try {
      return !!(window.WebGLRenderingContext && document.createElement('canvas').getContext('webgl'));
    } catch (e) {
      return false;
    }
  }

  function setProgress(loaded, total) {
    el('fill').style.width = (total > 0 ? Math.min(100, 100 * loaded / total) : 0) + '%';
  }

  // The pack with its progress; the bytes are checked against the size the game was built with
  // once the game's script asks for them.
  function fetchPack(url) {
    return fetch(url).then(function(response) {
      if (!response.ok) throw new Error(url + ': HTTP ' + response.status);
      var total = Number(response.headers.get('Content-Length')) || 0;
      if (!response.body || !response.body.getReader) {
        return response.arrayBuffer();
      }
      var reader = response.body.getReader();
      var chunks = [], loaded = 0;
      function pump() {
        return reader.read().then(function(step) {
          if (step.done) return;
          chunks.push(step.value);
          loaded += step.value.length;
          setProgress(loaded, total);
          return pump();
        });
      }
      return pump().then(function() {
        var bytes = new Uint8Array(loaded), at = 0;
        chunks.forEach(function(c) { bytes.set(c, at); at += c.length; });
        return bytes.buffer;
      });
    });
  }

  function showCard() {
    if (failed) return;
    el('loading').hidden = true;
    el('card').hidden = false;
    setState('card');
    el('play').addEventListener('click', function play() {
      el('play').removeEventListener('click', play);
      // Browsers start sound only from a tap; the game's first music then plays from its start.
      var Context = window.AudioContext || window.webkitAudioContext;
      if (Context && !Module.audioContext) {
        try { Module.audioContext = new Context(); } catch (e) {
          console.warn('quillmere: no sound: ' + e);
        }
      }
      if (Module.audioContext) Module.audioContext.resume();
      el('card').hidden = true;
      setState('starting');
      try {
        Module.callMain([]);
      } catch (e) {
        if (!(e && e.name === 'ExitStatus')) fail('the game stopped: ' + e);
      }
    });
  }

  if (!hasWebGL()) {
    fail('this browser has no WebGL');
    return;
  }

  var pack = null;
  window.Module = {
    canvas: canvas,
    noInitialRun: true,
    print: function(text) { console.log(text); },
    printErr: function(text) { console.warn(text); },
    getPreloadedPackage: function(name, size) {
      if (pack.byteLength !== size) {
        fail('the pack ' + name + ' has ' + pack.byteLength + ' bytes, not ' + size);
        throw new Error('the pack is cut short');
      }
      return pack;
    },
    onRuntimeInitialized: showCard,
    onAbort: function(what) { fail('the game stopped: ' + what); },
    loadFailed: function() { fail('the game did not start'); },
    gameStarted: function() { setState('playing'); }
  };

  fetchPack('quillmere.data').then(function(bytes) {
    pack = bytes;
    var script = document.createElement('script');
    script.src = 'quillmere.js';
    script.onerror = function() { fail('quillmere.js did not load'); };
    document.body.appendChild(script);
  }).catch(function(e) { fail(String(e)); });
})();
