// Serves a built site folder on 127.0.0.1, with the types a browser needs for WebAssembly.
// Usage: node tools/serve_site.js <folder> [port]; prints the address.
'use strict';
const http = require('http');
const fs = require('fs');
const path = require('path');

const TYPES = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript; charset=utf-8', '.css': 'text/css; charset=utf-8',
  '.wasm': 'application/wasm', '.png': 'image/png', '.webmanifest': 'application/manifest+json',
};

function serve(root, port) {
  const base = path.resolve(root);
  const server = http.createServer((request, response) => {
    let name;
    try {
      name = decodeURIComponent(new URL(request.url, 'http://localhost').pathname);
    } catch (e) {
      response.writeHead(400);
      response.end();
      return;
    }
    const file = path.resolve(base, '.' + (name.endsWith('/') ? name + 'index.html' : name));
    // Nothing outside the folder is ever served.
    if (file !== base && !file.startsWith(base + path.sep)) {
      response.writeHead(403);
      response.end();
      return;
    }
    fs.readFile(file, (error, data) => {
      if (error) {
        response.writeHead(404, { 'Content-Type': 'text/plain' });
        response.end('not found');
        return;
      }
      response.writeHead(200, { 'Content-Type': TYPES[path.extname(file)] || 'application/octet-stream' });
      response.end(data);
    });
  });
  return new Promise((resolve) => server.listen(port || 0, '127.0.0.1', () => resolve(server)));
}

module.exports = { serve };

if (require.main === module) {
  const folder = process.argv[2] || 'build-web/site';
  serve(folder, Number(process.argv[3] || 8080)).then((server) => {
    console.log('Tavrel is served at http://127.0.0.1:' + server.address().port + '/ (Ctrl+C stops it)');
  });
}
