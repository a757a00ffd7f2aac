// Writes the page with its style sheets and scripts inside it: one request instead of four on
// the way to the first board. The files keep their own sources; only the built page joins them.
// Usage: node inline_page.js <page out> <page in> <folder>... (each file is looked up in the
// folders in turn).
'use strict';
const fs = require('fs');
const path = require('path');

function main() {
  const [output, input, ...folders] = process.argv.slice(2);
  if (!output || !input || folders.length === 0) throw new Error('usage: inline_page.js <page out> <page in> <folder>...');
  const find = (name) => {
    for (const folder of folders) {
      const file = path.join(folder, name);
      if (fs.existsSync(file)) return fs.readFileSync(file, 'utf8');
    }
    throw new Error('no ' + name + ' in ' + folders.join(', '));
  };
  // Text that would end the element early cannot go inside it.
  const inside = (name, text, tag) => {
    if (text.toLowerCase().includes('</' + tag)) throw new Error(name + ' holds </' + tag + ' and cannot be inlined');
    return text;
  };
  const page = fs.readFileSync(input, 'utf8')
    .replace(/<link rel="stylesheet" href="([^"]+)">/g, (all, name) => '<style>\n' + inside(name, find(name), 'style') + '</style>')
    .replace(/<script src="([^"]+)"><\/script>/g, (all, name) => '<script>\n' + inside(name, find(name), 'script') + '</script>');
  fs.writeFileSync(output, page);
}

try {
  main();
} catch (e) {
  console.error(e.message);
  process.exitCode = 1;
}
