// Writes the tile faces into a C++ source file, so that the page's program carries them and
// draws its first board without fetching or decoding a picture.
// Usage: node embed_faces.js <output.cpp> <face_empty.png> <face_a.png> ... <face_z.png>
// The pictures are 8-bit palette PNG files, as tools/make_assets.sh writes them; each face keeps
// its file's colour table, matched to the game's colours by the program as the desktop does.
'use strict';
const fs = require('fs');
const zlib = require('zlib');

const SIGNATURE = Buffer.from([137, 80, 78, 71, 13, 10, 26, 10]);

// The width, height, colour table (0xRRGGBB) and one palette index per pixel of a PNG file.
function readPalettePng(file) {
  const bytes = fs.readFileSync(file);
  if (!bytes.subarray(0, 8).equals(SIGNATURE)) throw new Error(file + ': not a PNG file');
  let header = null;
  let palette = [];
  const data = [];
  for (let at = 8; at < bytes.length;) {
    const length = bytes.readUInt32BE(at);
    const type = bytes.toString('latin1', at + 4, at + 8);
    const body = bytes.subarray(at + 8, at + 8 + length);
    if (type === 'IHDR') {
      header = { width: body.readUInt32BE(0), height: body.readUInt32BE(4), depth: body[8], colour: body[9], interlace: body[12] };
    } else if (type === 'PLTE') {
      palette = [];
      for (let i = 0; i + 2 < body.length; i += 3) palette.push((body[i] << 16) | (body[i + 1] << 8) | body[i + 2]);
    } else if (type === 'IDAT') {
      data.push(body);
    }
    at += 12 + length;
  }
  if (!header || header.colour !== 3 || header.depth !== 8 || header.interlace !== 0)
    throw new Error(file + ': not an 8-bit, non-interlaced palette picture');
  const { width, height } = header;
  const raw = zlib.inflateSync(Buffer.concat(data));
  if (raw.length !== height * (width + 1)) throw new Error(file + ': wrong amount of picture data');
  const pixels = Buffer.alloc(width * height);
  // Each row is filtered on its own (one byte per pixel, so the left neighbour is one byte back).
  for (let y = 0; y < height; ++y) {
    const filter = raw[y * (width + 1)];
    const row = raw.subarray(y * (width + 1) + 1, (y + 1) * (width + 1));
    for (let x = 0; x < width; ++x) {
      const a = x > 0 ? pixels[y * width + x - 1] : 0;
      const b = y > 0 ? pixels[(y - 1) * width + x] : 0;
      const c = x > 0 && y > 0 ? pixels[(y - 1) * width + x - 1] : 0;
      let predicted = 0;
      if (filter === 1) predicted = a;
      else if (filter === 2) predicted = b;
      else if (filter === 3) predicted = (a + b) >> 1;
      else if (filter === 4) {
        const p = a + b - c, pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
        predicted = pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
      } else if (filter !== 0) throw new Error(file + ': unknown row filter ' + filter);
      pixels[y * width + x] = (row[x] + predicted) & 255;
    }
  }
  for (const index of pixels) if (index >= palette.length) throw new Error(file + ': index outside its colour table');
  return { width, height, palette, pixels };
}

function main() {
  const [output, ...files] = process.argv.slice(2);
  if (!output || files.length !== 27) throw new Error('usage: embed_faces.js <output.cpp> <27 face pictures, empty and a to z>');
  const faces = files.map(readPalettePng);
  const lines = ['// Made by web/embed_faces.js from the tile pictures in assets/; not to be edited.',
    '#include "web/embedded_faces.h"', '', 'namespace tavrel {', 'namespace {', ''];
  faces.forEach((face, i) => {
    lines.push('const uint32_t kPalette' + i + '[] = {' + face.palette.map((c) => '0x' + c.toString(16)).join(',') + '};');
    const rows = [];
    for (let at = 0; at < face.pixels.length; at += face.width) rows.push('  ' + Array.from(face.pixels.subarray(at, at + face.width)).join(',') + ',');
    lines.push('const uint8_t kPixels' + i + '[] = {', ...rows, '};');
  });
  lines.push('', '}  // namespace', '', 'const std::array<EmbeddedFace, 27> kEmbeddedFaces = {{');
  faces.forEach((face, i) => {
    lines.push('  {' + face.width + ', ' + face.height + ', kPalette' + i + ', ' + face.palette.length + ', kPixels' + i + '},');
  });
  lines.push('}};', '', '}  // namespace tavrel', '');
  fs.writeFileSync(output, lines.join('\n'));
}

try {
  main();
} catch (e) {
  console.error(e.message);
  process.exitCode = 1;
}
