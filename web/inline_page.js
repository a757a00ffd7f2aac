// Writes the page with its style sheets and scripts inside it, made smaller: one request instead
// of four on the way to the first board. The files keep their own sources; only the built page
// joins them.
// Usage: node inline_page.js <page out> <page in> <folder>... (each file is looked up in the
// folders in turn).
'use strict';
const fs = require('fs');
const path = require('path');
const { minify } = require(path.join(__dirname, 'node_modules', 'terser'));

async function main() {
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
  fs.writeFileSync(output, await smaller(page));
}

// The page's scripts minified and its style sheet without comments: the sources keep their
// comments for the reader, and the browser reads and compiles a third less on the way to the
// first board. Names the scripts share with each other and with the page (Module, the page's
// globals, every property) stay as they are: only names local to a function change.
async function smaller(page) {
  const parts = page.split(/(<script>|<\/script>)/);
  let inScript = false;
  for (let i = 0; i < parts.length; ++i) {
    if (parts[i] === '<script>' || parts[i] === '</script>') {
      inScript = parts[i] === '<script>';
    } else if (inScript) {
      const result = await minify(parts[i], { compress: true, mangle: true, toplevel: false });
      parts[i] = result.code;
    }
  }
  return parts.join('').replace(/<style>([\s\S]*?)<\/style>/g,
    (all, css) => '<style>' + css.replace(/\/\*[\s\S]*?\*\//g, '').replace(/\s*\n\s*/g, '\n') + '</style>');
}

main().catch((e) => {
  console.error(e.message);
  process.exitCode = 1;
});
