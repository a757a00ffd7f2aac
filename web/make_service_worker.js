// Writes the site's service worker: the build's name and every file of the site with its hash,
// in front of the worker's code.
// Usage: node make_service_worker.js <worker code> <site folder> <file name>...
// The build's name is a hash of all the files, so any change to any file makes a new build.
'use strict';
const crypto = require('crypto');
const fs = require('fs');
const path = require('path');

function main() {
  const [code, site, ...names] = process.argv.slice(2);
  if (!code || !site || names.length === 0) throw new Error('usage: make_service_worker.js <worker code> <site folder> <file name>...');
  const files = names.slice().sort().map((name) => {
    const digest = crypto.createHash('sha256').update(fs.readFileSync(path.join(site, name))).digest('base64');
    return { name, integrity: 'sha256-' + digest };
  });
  const build = crypto.createHash('sha256').update(JSON.stringify(files)).digest('hex').slice(0, 16);
  const head = "'use strict';\n// Made by web/make_service_worker.js; not to be edited.\n" +
    'const BUILD = ' + JSON.stringify(build) + ';\n' +
    'const FILES = ' + JSON.stringify(files) + ';\n';
  fs.writeFileSync(path.join(site, 'sw.js'), head + fs.readFileSync(code, 'utf8'));
}

try {
  main();
} catch (e) {
  console.error(e.message);
  process.exitCode = 1;
}
