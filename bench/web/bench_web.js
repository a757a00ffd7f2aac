// The page's budgets, measured: the first visit's size gzipped, the time to the first board
// against a floor page, and one removal's work in WebAssembly against the native build.
// Usage: node bench/web/bench_web.js <web build folder> <native build folder> [visits]
'use strict';
const fs = require('fs');
const path = require('path');
const zlib = require('zlib');
const { execFileSync, spawn } = require('child_process');
const puppeteer = require(path.join(__dirname, '../../tests/web/node_modules/puppeteer-core'));
const { launchChromium } = require('../../tests/web/chromium.js');

const BUDGET = { sizeKB: 120, firstBoard: 1.5, phoneFirstBoard: 1, removal: 2, saveMs: 1 };
// A desktop's window, and a phone held upright (touch, 3 device pixels to the CSS pixel).
const DESKTOP = { width: 900, height: 700 };
const PHONE = { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
// The size past which the page's saved game starts a new piece (LocalSavedGame::kPieceSize).
const PIECE_SIZE = 2048;

// ---- the first visit's size: every file the service worker caches, gzipped as a server would ----
function siteFiles(site) {
  const worker = fs.readFileSync(path.join(site, 'sw.js'), 'utf8');
  const listed = JSON.parse(/const FILES = (\[[^\]]*\]);/.exec(worker)[1]).map((f) => f.name);
  return ['sw.js'].concat(listed.filter((name) => name !== ''));
}

function gzippedSize(site) {
  const sizes = siteFiles(site).map((name) => {
    const bytes = fs.readFileSync(path.join(site, name));
    return { name, raw: bytes.length, gzipped: zlib.gzipSync(bytes, { level: 9 }).length };
  });
  sizes.sort((a, b) => b.gzipped - a.gzipped);
  return { files: sizes, total: sizes.reduce((sum, f) => sum + f.gzipped, 0) };
}

// ---- the first board: from navigation to the frame that shows the board F2 deals ----
// Injected before the page's own scripts: F2 is pressed as soon as the game takes input, and the
// time of the first frame after the first picture put into a canvas after that is kept. The floor
// page counts its first picture.
function firstBoardProbe(isGame) {
  let armed = !isGame;
  window.__firstBoard = new Promise((resolve) => {
    const put = CanvasRenderingContext2D.prototype.putImageData;
    let done = false;
    CanvasRenderingContext2D.prototype.putImageData = function (...args) {
      put.apply(this, args);
      if (armed && !done) {
        done = true;
        requestAnimationFrame(() => resolve(performance.now()));
      }
    };
  });
  if (!isGame) return;
  const press = () => {
    if (window.Module && Module.page && Module.page.running && Module.page.running()) {
      armed = true;
      document.dispatchEvent(new KeyboardEvent('keydown', { key: 'F2', bubbles: true }));
    } else {
      setTimeout(press, 1);
    }
  };
  press();
}

// A new browser context is a new profile, for which the browser warms up its own pages (the
// address bar's suggestions, for one) for about a second of processor time. A player's browser did
// that long before the visit: each visit waits for the browser to go quiet, so that on a machine of
// two cores the page is not timed against the browser's start of a profile.
async function browserQuiet(browser) {
  const session = await browser.target().createCDPSession();
  const cpu = async () => (await session.send('SystemInfo.getProcessInfo')).processInfo
    .reduce((sum, p) => sum + p.cpuTime, 0);
  try {
    let before = await cpu();
    for (const end = Date.now() + 5000; Date.now() < end;) {
      await new Promise((resolve) => setTimeout(resolve, 200));
      const now = await cpu();
      if (now - before < 0.02) return;  // seconds of processor time in the last 200 ms
      before = now;
    }
  } finally {
    await session.detach();
  }
}

async function firstBoardTime(browser, url, isGame, viewport = DESKTOP) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.setViewport(viewport);
  await browserQuiet(browser);
  await page.evaluateOnNewDocument(firstBoardProbe, isGame);
  await page.goto(url, { waitUntil: 'domcontentloaded' });
  const time = await page.evaluate(() => window.__firstBoard);
  await context.close();
  return time;
}

const median = (list) => {
  const s = list.slice().sort((a, b) => a - b);
  const m = s.length >> 1;
  return s.length % 2 ? s[m] : (s[m - 1] + s[m]) / 2;
};

// The site served by its own process, as a web server would; resolves to its address.
function serveApart(folder) {
  const server = spawn(process.execPath, [path.join(__dirname, '../../tools/serve_site.js'), folder, '0'],
    { stdio: ['ignore', 'pipe', 'inherit'] });
  return new Promise((resolve, reject) => {
    server.stdout.once('data', (text) => {
      const address = /http:\/\/[0-9.:]+\//.exec(String(text));
      if (address) resolve({ address: address[0], stop: () => server.kill() });
      else reject(new Error('the server said ' + text));
    });
    server.once('error', reject);
  });
}

// Fresh visits (each in its own profile: no cache, no service worker), floor, game and the game on
// a phone alternating.
async function firstBoard(site, visits) {
  const server = await serveApart(site);
  const floorServer = await serveApart(__dirname);
  const browser = await launchChromium(puppeteer);
  try {
    const game = server.address;
    const floor = floorServer.address + 'floor.html';
    // One visit of each first, not counted: the browser's own start-up is no page's.
    await firstBoardTime(browser, floor, false);
    await firstBoardTime(browser, game, true);
    await firstBoardTime(browser, game, true, PHONE);
    const times = { floor: [], game: [], phone: [] };
    for (let i = 0; i < visits; ++i) {
      times.floor.push(await firstBoardTime(browser, floor, false));
      times.game.push(await firstBoardTime(browser, game, true));
      times.phone.push(await firstBoardTime(browser, game, true, PHONE));
    }
    return times;
  } finally {
    await browser.close();
    server.stop();
    floorServer.stop();
  }
}

// ---- one removal's work: the same presses in WebAssembly under node and natively ----
function removalTimes(webBuild, nativeBuild) {
  const wasm = JSON.parse(execFileSync(process.execPath, [path.join(webBuild, 'bin/web_removal.js')], { encoding: 'utf8' }));
  const native = JSON.parse(execFileSync(path.join(nativeBuild, 'bin/bench_play'), [
    '--benchmark_filter=BM_PlayRemoval', '--benchmark_repetitions=9', '--benchmark_report_aggregates_only=true',
    '--benchmark_min_time=0.2', '--benchmark_format=json'], { encoding: 'utf8' }));
  const nativeMedian = {};
  for (const b of native.benchmarks) {
    if (b.aggregate_name === 'median') nativeMedian[b.run_name] = b.cpu_time;  // microseconds
  }
  return Object.keys(wasm).map((name) => ({ name, wasm: wasm[name], native: nativeMedian[name] }));
}

// ---- the save after a removal in the page: the record of a whole hard game of nine levels ----
// What the program's write does for each save: the record is stored in pieces of whole lines
// (web/local_saved_game.h), and a save that adds a line rewrites the last piece alone, its UTF-8
// bytes in the module's memory read into a string (UTF8ToString decodes with TextDecoder) and
// stored under the piece's key; a piece past 2,048 bytes is left and the next line starts
// another. Timed in the game's own page, each save on its own, a new line longer each time as in
// play, starting from the nine-level record stored as one piece (as a save from before pieces
// is), so that every save timed is one late in a long game. Saves come 10 ms apart: in play a
// removal alone takes longer (its link shows for a fifth of a second), and back-to-back writes
// in a loop measure Chromium's pushing back on a flood of writes, which play never makes.
async function saveTimes(site, nativeBuild, saves, paceMs = 10) {
  const file = path.join(require('os').tmpdir(), 'tavrel-nine-levels-' + process.pid + '.txt');
  execFileSync(path.join(nativeBuild, 'bin/nine_level_record'), [file]);
  const record = fs.readFileSync(file);
  fs.unlinkSync(file);
  const server = await serveApart(site);
  const browser = await launchChromium(puppeteer);
  try {
    const context = await browser.createBrowserContext();
    const page = await context.newPage();
    await page.goto(server.address, { waitUntil: 'load' });
    const times = await page.evaluate(async (bytes, count, pace, pieceSize) => {
      const line = new TextEncoder().encode('t\n');
      const memory = new Uint8Array(bytes.length + line.length * (count + 50));
      memory.set(bytes);
      let length = bytes.length;
      const decoder = new TextDecoder('utf8');
      const key = (n) => (n ? 'tavrel.game.' + n : 'tavrel.game');
      localStorage.setItem(key(0), decoder.decode(memory.subarray(0, length)));
      let piece = 0, pieceStart = 0;
      const list = [];
      for (let i = 0; i < count + 50; ++i) {
        const before = length;
        memory.set(line, length);
        length += line.length;
        await new Promise((resolve) => setTimeout(resolve, pace));
        const start = performance.now();
        if (before - pieceStart >= pieceSize) piece += 1, pieceStart = before;
        localStorage.setItem(key(piece), decoder.decode(memory.subarray(pieceStart, length)));
        if (i >= 50) list.push(performance.now() - start);  // the first fifty warm up
      }
      for (let n = piece; n >= 0; --n) localStorage.removeItem(key(n));
      return list;
    }, Array.from(record), saves, paceMs, PIECE_SIZE);
    await context.close();
    times.sort((a, b) => a - b);
    return { bytes: record.length, p50: times[times.length >> 1], p99: times[Math.floor(times.length * 0.99)] };
  } finally {
    await browser.close();
    server.stop();
  }
}

function verdict(value, budget) {
  return value <= budget ? 'within budget' : 'OVER BUDGET';
}

async function main() {
  const [webBuild = 'build-web', nativeBuild = 'build', visitsText = '9'] = process.argv.slice(2);
  const site = path.join(webBuild, 'site');
  let over = false;

  const size = gzippedSize(site);
  console.log('== the first visit, gzipped (level 9), every file the service worker caches');
  for (const f of size.files) console.log('  ' + f.name.padEnd(22) + String(f.raw).padStart(8) + ' B ' + String(f.gzipped).padStart(8) + ' B gzipped');
  const kb = size.total / 1024;
  console.log('  total ' + kb.toFixed(1) + ' KB (budget ' + BUDGET.sizeKB + ' KB): ' + verdict(kb, BUDGET.sizeKB));
  over = over || kb > BUDGET.sizeKB;

  const visits = Number(visitsText);
  const times = await firstBoard(site, visits);
  const ratio = median(times.game) / median(times.floor);
  console.log('== the first board after F2, from navigation, ' + visits + ' fresh visits of each, alternating (ms)');
  console.log('  floor page: ' + times.floor.map((t) => t.toFixed(0)).join(' ') + '  median ' + median(times.floor).toFixed(0));
  console.log('  game page:  ' + times.game.map((t) => t.toFixed(0)).join(' ') + '  median ' + median(times.game).toFixed(0));
  console.log('  ratio ' + ratio.toFixed(2) + ' (budget ' + BUDGET.firstBoard + '): ' + verdict(ratio, BUDGET.firstBoard));
  over = over || ratio > BUDGET.firstBoard;
  const phoneRatio = median(times.phone) / median(times.game);
  console.log('  on a phone, ' + PHONE.width + ' x ' + PHONE.height + ' by touch: ' + times.phone.map((t) => t.toFixed(0)).join(' ') +
    '  median ' + median(times.phone).toFixed(0));
  console.log('  phone against desktop ' + phoneRatio.toFixed(2) + ' (budget ' + BUDGET.phoneFirstBoard + '): ' +
    verdict(phoneRatio, BUDGET.phoneFirstBoard));
  over = over || phoneRatio > BUDGET.phoneFirstBoard;

  console.log('== one removal (the second press of a pair), medians of processor time (us)');
  for (const r of removalTimes(webBuild, nativeBuild)) {
    const q = r.wasm / r.native;
    console.log('  ' + r.name.padEnd(30) + ' wasm ' + r.wasm.toFixed(2).padStart(8) + '  native ' +
      r.native.toFixed(2).padStart(8) + '  ratio ' + q.toFixed(2) + ' (budget ' + BUDGET.removal + '): ' + verdict(q, BUDGET.removal));
    over = over || !(q <= BUDGET.removal);
  }

  const save = await saveTimes(site, nativeBuild, 1000);
  console.log('== the save after a removal in the page: a nine-level record of ' + save.bytes + ' B, 1000 saves 10 ms apart');
  console.log('  median ' + save.p50.toFixed(3) + ' ms  p99 ' + save.p99.toFixed(3) + ' ms (budget ' + BUDGET.saveMs +
    ' ms): ' + verdict(save.p99, BUDGET.saveMs));
  over = over || !(save.p99 <= BUDGET.saveMs);
  process.exitCode = over ? 1 : 0;
}

module.exports = { browserQuiet, firstBoard, gzippedSize, median, saveTimes };

if (require.main === module) {
  main().catch((e) => {
    console.error(e);
    process.exitCode = 2;
  });
}
