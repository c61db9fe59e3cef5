// Web Audio for WebAudio.cpp. The page makes the AudioContext (Module.audioContext) and resumes
// it on the start card's tap; without one the game is silent. Id 0 is the music, other ids are
// the engine's effect ids.
mergeInto(LibraryManager.library, {
  $QmAudio: {
    buffers: {},   // path -> AudioBuffer, or a Promise while it decodes
    sounds: {},    // id -> {path, loop, source, startedAt, offset, paused}
    gains: null,   // [effects, music]
    context: function() {
      var ctx = Module['audioContext'];
      if (!ctx) return null;
      if (!QmAudio.gains) {
        QmAudio.gains = [ctx.createGain(), ctx.createGain()];
        QmAudio.gains[0].connect(ctx.destination);
        QmAudio.gains[1].connect(ctx.destination);
      }
      return ctx;
    },
    decode: function(ctx, path) {
      var known = QmAudio.buffers[path];
      if (known) return Promise.resolve(known);
      var bytes = FS.readFile(path);
      var p = ctx.decodeAudioData(bytes.buffer.slice(bytes.byteOffset, bytes.byteOffset + bytes.byteLength))
        .then(function(buffer) { QmAudio.buffers[path] = buffer; return buffer; });
      QmAudio.buffers[path] = p;
      p.catch(function(e) {
        delete QmAudio.buffers[path];
        console.warn('audio: cannot decode ' + path + ': ' + e);
      });
      return p;
    },
    start: function(ctx, id, sound) {
      var buffer = QmAudio.buffers[sound.path];
      var source = ctx.createBufferSource();
      source.buffer = buffer;
      source.loop = sound.loop;
      source.connect(QmAudio.gains[id === 0 ? 1 : 0]);
      var offset = sound.loop ? sound.offset % buffer.duration : sound.offset;
      source.onended = function() {
        if (QmAudio.sounds[id] === sound && sound.source === source && !sound.paused)
          delete QmAudio.sounds[id];
      };
      source.start(0, offset);
      sound.source = source;
      sound.startedAt = ctx.currentTime - offset;
    },
    halt: function(sound) {
      if (!sound.source) return;
      var s = sound.source;
      sound.source = null;
      try { s.stop(); } catch (e) {}
    },
    pause: function(id) {
      var ctx = QmAudio.context();
      var sound = QmAudio.sounds[id];
      if (!ctx || !sound || sound.paused) return;
      sound.paused = true;
      if (sound.source) sound.offset = ctx.currentTime - sound.startedAt;
      QmAudio.halt(sound);
    },
    resume: function(id) {
      var ctx = QmAudio.context();
      var sound = QmAudio.sounds[id];
      if (!ctx || !sound || !sound.paused) return;
      sound.paused = false;
      if (QmAudio.buffers[sound.path] instanceof AudioBuffer) QmAudio.start(ctx, id, sound);
    },
    effectIds: function() {
      return Object.keys(QmAudio.sounds).map(Number).filter(function(id) { return id !== 0; });
    }
  },

  qm_audio_play__deps: ['$QmAudio'],
  qm_audio_play: function(id, pathPtr, loop) {
    var ctx = QmAudio.context();
    if (!ctx) return;
    var path = UTF8ToString(pathPtr);
    var sound = {path: path, loop: !!loop, source: null, startedAt: 0, offset: 0, paused: false};
    if (QmAudio.sounds[id]) QmAudio.halt(QmAudio.sounds[id]);
    QmAudio.sounds[id] = sound;
    QmAudio.decode(ctx, path).then(function() {
      if (QmAudio.sounds[id] === sound && !sound.paused) QmAudio.start(ctx, id, sound);
    }, function() {
      if (QmAudio.sounds[id] === sound) delete QmAudio.sounds[id];
    });
  },

  qm_audio_stop__deps: ['$QmAudio'],
  qm_audio_stop: function(id) {
    var sound = QmAudio.sounds[id];
    if (!sound) return;
    delete QmAudio.sounds[id];
    QmAudio.halt(sound);
  },

  qm_audio_stop_effects__deps: ['qm_audio_stop'],
  qm_audio_stop_effects: function() {
    QmAudio.effectIds().forEach(function(id) { _qm_audio_stop(id); });
  },

  qm_audio_pause__deps: ['$QmAudio'],
  qm_audio_pause: function(id) { QmAudio.pause(id); },

  qm_audio_resume__deps: ['$QmAudio'],
  qm_audio_resume: function(id) { QmAudio.resume(id); },

  qm_audio_pause_effects__deps: ['$QmAudio'],
  qm_audio_pause_effects: function() { QmAudio.effectIds().forEach(QmAudio.pause); },

  qm_audio_resume_effects__deps: ['$QmAudio'],
  qm_audio_resume_effects: function() { QmAudio.effectIds().forEach(QmAudio.resume); },

  qm_audio_volume__deps: ['$QmAudio'],
  qm_audio_volume: function(music, volume) {
    if (!QmAudio.context()) return;
    QmAudio.gains[music ? 1 : 0].gain.value = volume;
  }
});
