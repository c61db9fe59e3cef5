// A static file server for the web tests on 127.0.0.1: the built site, with the pack's data
// file swapped or cut short when a test asks.
'use strict';
const http = require('http');
const fs = require('fs');
const path = require('path');

const TYPES = {
  '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
  '.data': 'application/octet-stream', '.png': 'image/png',
  '.webmanifest': 'application/manifest+json'
};

// `pack`: 'whole', 'short' (the first half only) or 'missing'.
function serve(root, options = {}) {
  const state = {pack: options.pack || 'whole', online: true};
  const server = http.createServer((req, res) => {
    if (!state.online) { req.socket.destroy(); return; }
    let name = decodeURIComponent(new URL(req.url, 'http://x').pathname);
    if (name.endsWith('/')) name += 'index.html';
    const file = path.join(root, path.normalize(name));
    if (!file.startsWith(root) || !fs.existsSync(file) || !fs.statSync(file).isFile() ||
        (name.endsWith('.data') && state.pack === 'missing')) {
      res.writeHead(404);
      res.end('not found');
      return;
    }
    let body = fs.readFileSync(file);
    if (name.endsWith('.data') && state.pack === 'short') body = body.subarray(0, body.length >> 1);
    res.writeHead(200, {'Content-Type': TYPES[path.extname(file)] || 'application/octet-stream',
                        'Content-Length': body.length, 'Cache-Control': 'no-cache'});
    res.end(body);
  });
  return new Promise(resolve => server.listen(options.port || 0, '127.0.0.1', () => {
    state.url = `http://127.0.0.1:${server.address().port}/`;
    state.close = () => new Promise(done => { server.closeAllConnections(); server.close(done); });
    resolve(state);
  }));
}

module.exports = {serve};

// node serve.js SITE [PORT]: serves SITE on 127.0.0.1 (PORT 0 or none: a free one) and prints
// its address.
if (require.main === module) {
  serve(path.resolve(process.argv[2] || '.'), {port: Number(process.argv[3] || 0)})
      .then(s => console.log(`serving ${process.argv[2] || '.'} at ${s.url}`));
}
