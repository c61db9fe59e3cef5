// The offline copy: the game and its pack are kept after the first visit and served from the
// cache, each refreshed from the network in the background for the next visit.
var CACHE = 'quillmere';
var FILES = [
  './', 'index.html', 'loader.js', 'manifest.webmanifest', 'quillmere.js', 'quillmere.wasm',
  'quillmere.data', 'card/title.png', 'card/play.png',
  @QM_WEB_ICON_FILES@
];

self.addEventListener('install', function(event) {
  event.waitUntil(caches.open(CACHE).then(function(cache) { return cache.addAll(FILES); })
                    .then(function() { return self.skipWaiting(); }));
});

self.addEventListener('activate', function(event) {
  event.waitUntil(self.clients.claim());
});

self.addEventListener('fetch', function(event) {
  var request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(caches.open(CACHE).then(function(cache) {
    return cache.match(request, {ignoreSearch: true}).then(function(kept) {
      var fresh = fetch(request).then(function(response) {
        if (response.ok && response.status === 200) cache.put(request, response.clone());
        return response;
      });
      if (kept) {
        fresh.catch(function() {});
        return kept;
      }
      return fresh;
    });
  }));
});
