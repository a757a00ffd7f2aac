// The page in headless Chromium, played as a player would: keys, clicks and taps, the boxes
// answered in the page, time moved on from outside by a test clock.
// Usage: node page_test.js <site folder>
'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const fs = require('fs');
const path = require('path');
const puppeteer = require('puppeteer-core');
const { serve } = require('../../tools/serve_site.js');

const site = path.resolve(process.argv[2] || 'build-web/site');
const clock = fs.readFileSync(path.join(__dirname, 'fake_clock.js'), 'utf8');
// The easy board: 12 x 7 cells of 40 x 50 pixels from (80, 100).
const EASY = { cols: 12, rows: 7, x: 80, y: 100, w: 40, h: 50 };

let server;
let browser;
let address;

test.before(async () => {
  server = await serve(site, 0);
  address = 'http://127.0.0.1:' + server.address().port + '/';
  browser = await puppeteer.launch({
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
    headless: true,
    args: ['--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
      '--disable-component-update', '--disable-sync', '--disable-dev-shm-usage'],
  });
});

test.after(async () => {
  if (browser) await browser.close();
  if (server) server.close();
});

// Waits, in real time, until the page says the program runs: the page's own timers and frames
// are the test clock's, so puppeteer's waiting (which uses them) would never end.
async function started(page) {
  for (let i = 0; i < 300; ++i) {
    if (await page.evaluate(() => typeof Module !== 'undefined' && Module.page.running())) return;
    await new Promise((resolve) => setTimeout(resolve, 50));
  }
  throw new Error('the program did not start');
}

// A fresh page on a fresh profile's storage, with the test clock, started and idle; the
// browser's languages are Chinese unless told, the address's query is ?query.
// The viewport is a desktop's unless told (a phone's: touch(390, 844)).
async function openPage({ beforeLoad, beforeLoadArgument, languages = ['zh-CN', 'zh'], query = '',
  viewport = { width: 900, height: 700 } } = {}) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  const errors = [];
  page.on('pageerror', (e) => errors.push(e.message));
  page.on('console', (m) => { if (m.type() === 'error') errors.push(m.text()); });
  await page.setViewport(viewport);
  await page.evaluateOnNewDocument(clock);
  await page.evaluateOnNewDocument((list) => {
    Object.defineProperty(Navigator.prototype, 'languages', { get: () => list });
    Object.defineProperty(Navigator.prototype, 'language', { get: () => list[0] });
  }, languages);
  if (beforeLoad) await page.evaluateOnNewDocument(beforeLoad, beforeLoadArgument);
  await page.goto(address + query);
  await started(page);
  await advance(page, 0);
  return { page, errors, close: () => context.close() };
}

// Another page of the site in a context that has one already: the same storage and locks. The
// pages stand for windows side by side, each in sight: in Chromium the tab brought to the front
// hides the others, and a page out of sight pauses its game.
async function openInContext(context) {
  const page = await context.newPage();
  await page.setViewport({ width: 900, height: 700 });
  await page.evaluateOnNewDocument(clock);
  await page.evaluateOnNewDocument(() => {
    Object.defineProperty(Document.prototype, 'visibilityState', { get: () => 'visible' });
    Object.defineProperty(Document.prototype, 'hidden', { get: () => false });
    window.addEventListener('visibilitychange', (event) => event.stopImmediatePropagation(), true);
  });
  await page.goto(address);
  await started(page);
  await advance(page, 0);
  return page;
}

async function advance(page, ms) {
  await page.evaluate((t) => window.__clock.advance(t), ms);
  // The program runs in the page's own turns: give it a few to take what arrived.
  for (let i = 0; i < 3; ++i) await page.evaluate(() => window.__clock.advance(0));
}

const text = (page, selector) => page.$eval(selector, (e) => e.textContent);
const hidden = (page, selector) => page.$eval(selector, (e) => e.hidden);
const dialogs = (page) =>
  page.$$eval('dialog[open]', (list) => list.map((d) => ({
    title: d.querySelector('.title').textContent,
    text: (d.querySelector('.text') || {}).textContent,
    buttons: Array.from(d.querySelectorAll('button')).map((b) => b.textContent),
  })));

async function clickButton(page, caption) {
  const buttons = await page.$$('dialog[open] button');
  for (const b of buttons.reverse()) {
    if ((await b.evaluate((e) => e.textContent)) === caption) return b.click();
  }
  throw new Error('no button ' + caption);
}

// The tile pictures the game is made from, as addresses the page can load.
const FACE_NAMES = ['empty'].concat('abcdefghijklmnopqrstuvwxyz'.split(''));
const FACE_URLS = FACE_NAMES.map((name) => 'data:image/png;base64,' +
  fs.readFileSync(path.join(__dirname, '../../assets/face_' + name + '.png')).toString('base64'));

// The letters on the board, read from its pixels by comparing each cell with the tile pictures.
function readBoard(page, g = EASY) {
  return page.evaluate(async (geometry, urls) => {
    const names = ['empty'].concat('abcdefghijklmnopqrstuvwxyz'.split(''));
    const scratch = document.createElement('canvas');
    scratch.width = geometry.w;
    scratch.height = geometry.h;
    const c = scratch.getContext('2d', { willReadFrequently: true });
    // The pictures are decoded once a page.
    const faces = window.__faces || [];
    for (const url of faces.length ? [] : urls) {
      const image = new Image();
      image.src = url;
      await image.decode();
      c.clearRect(0, 0, geometry.w, geometry.h);
      c.drawImage(image, 0, 0);
      faces.push(c.getImageData(0, 0, geometry.w, geometry.h).data.join());
    }
    window.__faces = faces;
    const board = document.getElementById('board').getContext('2d');
    const rows = [];
    for (let y = 0; y < geometry.rows; ++y) {
      let row = '';
      for (let x = 0; x < geometry.cols; ++x) {
        const cell = board.getImageData(geometry.x + x * geometry.w, geometry.y + y * geometry.h, geometry.w, geometry.h);
        const code = faces.indexOf(cell.data.join());
        row += code < 0 ? '?' : code === 0 ? '.' : names[code];
      }
      rows.push(row);
    }
    return rows;
  }, g, FACE_URLS);
}

// Whether two cells hold equal tiles joined by a path of at most three straight segments through
// empty cells, the empty ring around the block included. Cells are 1-based, column first.
function linked(rows, [ax, ay], [bx, by]) {
  const cols = rows[0].length;
  const height = rows.length;
  const at = (x, y) => (x < 1 || y < 1 || x > cols || y > height ? '.' : rows[y - 1][x - 1]);
  if ((ax === bx && ay === by) || at(ax, ay) === '.' || at(ax, ay) !== at(bx, by)) return false;
  let reached = [[ax, ay]];
  const seen = new Set([ax + ',' + ay]);
  for (let segments = 1; segments <= 3; ++segments) {
    const next = [];
    for (const [x0, y0] of reached)
      for (const [dx, dy] of [[1, 0], [-1, 0], [0, 1], [0, -1]])
        for (let x = x0 + dx, y = y0 + dy; x >= 0 && y >= 0 && x <= cols + 1 && y <= height + 1; x += dx, y += dy) {
          if (x === bx && y === by) return true;
          if (at(x, y) !== '.') break;
          if (!seen.has(x + ',' + y)) { seen.add(x + ',' + y); next.push([x, y]); }
        }
    reached = next;
  }
  return false;
}

// The pairs of tiles that the game will take, in reading order.
function findPairs(rows) {
  const tiles = [];
  rows.forEach((row, y) => row.split('').forEach((c, x) => { if (c !== '.') tiles.push([x + 1, y + 1]); }));
  const pairs = [];
  for (let i = 0; i < tiles.length; ++i)
    for (let j = i + 1; j < tiles.length; ++j) if (linked(rows, tiles[i], tiles[j])) pairs.push([tiles[i], tiles[j]]);
  return pairs;
}
const findPair = (rows) => findPairs(rows)[0] || null;

async function boardPoint(page, [x, y], g = EASY) {
  const box = await page.$eval('#board', (e) => { const r = e.getBoundingClientRect(); return [r.left, r.top, r.width]; });
  const scale = box[2] / 640;
  return [box[0] + (g.x + (x - 1) * g.w + g.w / 2) * scale, box[1] + (g.y + (y - 1) * g.h + g.h / 2) * scale];
}

async function pressCell(page, cell) {
  const [x, y] = await boardPoint(page, cell);
  await page.mouse.click(x, y);
}

const pixel = (page, x, y) =>
  page.evaluate((px, py) => Array.from(document.getElementById('board').getContext('2d').getImageData(px, py, 1, 1).data.slice(0, 3)), x, y);

// An easy game whose board has a pair the test can find.
async function startEasyWithPair(page) {
  for (let tries = 0; tries < 20; ++tries) {
    await page.keyboard.press('F2');
    await advance(page, 0);
    const rows = await readBoard(page);
    const pair = findPair(rows);
    if (pair) return { rows, pair };
  }
  throw new Error('no deal with a pair the test can find');
}

test('before the first game the window shows an empty black board and no gauge or score', async () => {
  const { page, errors, close } = await openPage();
  assert.equal(await page.title(), 'Tavrel');
  assert.equal(await text(page, '#level'), '');
  assert.equal(await hidden(page, '#gauge'), true);
  assert.equal(await hidden(page, '#score'), true);
  assert.deepEqual(await pixel(page, 320, 275), [0, 0, 0]);
  const menu = await page.$$eval('#menubar .menu-title', (list) => list.map((b) => b.textContent));
  assert.deepEqual(menu, ['游戏(G)', '功能(T)', '帮助(H)', '关于(A)', '退出(X)']);
  assert.deepEqual(errors, []);
  await close();
});

test('the window is scaled by whole device pixels where it fits, and fitted where it does not', async () => {
  const { page, close } = await openPage();
  const cases = [
    { width: 900, height: 700, ratio: 1, expect: (w) => w === 640 },
    { width: 1600, height: 1300, ratio: 1, expect: (w) => w === 1280 },
    // Each board pixel a whole number of device pixels: here one, as 1.5 would not be whole.
    { width: 900, height: 700, ratio: 1.5, expect: (w) => Math.abs(w * 1.5 - 640) < 0.01 },
    { width: 400, height: 800, ratio: 3, expect: (w) => w <= 400 && w > 380 },
  ];
  for (const c of cases) {
    await page.setViewport({ width: c.width, height: c.height, deviceScaleFactor: c.ratio });
    await page.evaluate(() => window.dispatchEvent(new Event('resize')));
    const shown = await page.$eval('#board', (e) => e.getBoundingClientRect().width);
    assert.ok(c.expect(shown), JSON.stringify({ width: c.width, ratio: c.ratio, shown }));
  }
  await close();
});

test('F2 starts an easy game, and the function keys never reach the browser', async () => {
  const { page, errors, close } = await openPage();
  await page.keyboard.press('F2');
  await advance(page, 0);
  assert.equal(await text(page, '#level'), '第1关：不变化');
  assert.equal(await text(page, '#score'), '0');
  assert.equal(await text(page, '#gauge-text'), '100%');
  const rows = await readBoard(page);
  const letters = rows.join('').split('').filter((c) => c !== '.');
  assert.equal(letters.length, 84);
  assert.ok(!rows.join('').includes('?'), rows.join('\n'));
  const prevented = await page.evaluate(() => ['F2', 'F3', 'F4', 'F6', 'F7', 'F8', 'F9'].map((key) => {
    const probe = new KeyboardEvent('keydown', { key, cancelable: true, bubbles: true });
    document.body.dispatchEvent(probe);
    return probe.defaultPrevented;
  }));
  assert.deepEqual(prevented, [true, true, true, true, true, true, true]);
  assert.deepEqual(errors, []);
  await close();
});

test('a pair pressed by the player shows its link, then goes, scoring 50', async () => {
  const { page, errors, close } = await openPage();
  const { rows, pair } = await startEasyWithPair(page);
  await pressCell(page, pair[0]);
  await advance(page, 0);
  await pressCell(page, pair[1]);
  await advance(page, 100);  // inside the 500 ms pause: the link is on screen
  const [ax, ay] = [EASY.x + (pair[0][0] - 1) * EASY.w + 20, EASY.y + (pair[0][1] - 1) * EASY.h + 25];
  const [bx, by] = [EASY.x + (pair[1][0] - 1) * EASY.w + 20, EASY.y + (pair[1][1] - 1) * EASY.h + 25];
  if (ay === by && Math.abs(ax - bx) === EASY.w) assert.deepEqual(await pixel(page, (ax + bx) / 2, ay), [255, 255, 0]);
  assert.equal(await text(page, '#score'), '0');
  await advance(page, 500);
  assert.equal(await text(page, '#score'), '50');
  const after = await readBoard(page);
  const count = (r) => r.join('').split('').filter((c) => c !== '.').length;
  assert.equal(count(after), count(rows) - 2);
  assert.deepEqual(errors, []);
  await close();
});

test('a tap selects a tile as a press does', async () => {
  const { page, close } = await openPage();
  await page.keyboard.press('F2');
  await advance(page, 0);
  const [x, y] = await boardPoint(page, [1, 1]);
  const inside = [EASY.x + 5, EASY.y + 5];
  assert.deepEqual(await pixel(page, ...inside), [255, 255, 255]);
  await page.touchscreen.tap(x, y);
  await advance(page, 0);
  assert.deepEqual(await pixel(page, ...inside), [0, 0, 0]);
  await close();
});

test('a new game asked for during a removal starts once the removal is over', async () => {
  const { page, close } = await openPage();
  const { pair } = await startEasyWithPair(page);
  await pressCell(page, pair[0]);
  await advance(page, 0);
  await pressCell(page, pair[1]);
  await page.keyboard.press('F3');  // waits in the page while the removal lets events run
  await advance(page, 1000);
  assert.equal(await text(page, '#level'), '第1关：不变化');
  assert.equal(await text(page, '#score'), '0');
  const normal = await readBoard(page, { cols: 13, rows: 8, x: 60, y: 80, w: 40, h: 50 });
  assert.equal(normal.join('').split('').filter((c) => c !== '.').length, 104);
  await close();
});

test('the countdown ticks on inside a box, and the end of the time takes a record into local storage', async () => {
  const { page, errors, close } = await openPage();
  const { pair } = await startEasyWithPair(page);
  await advance(page, 3000);
  assert.equal(await text(page, '#gauge-text'), '99%');
  await page.click('#menubar button[data-name="help"]');  // 帮助 opens a message box
  await advance(page, 0);
  assert.equal((await dialogs(page)).length, 1);
  await advance(page, 6000);
  assert.equal(await text(page, '#gauge-text'), '97%');
  await clickButton(page, 'OK');
  await advance(page, 0);

  await pressCell(page, pair[0]);
  await advance(page, 0);
  await pressCell(page, pair[1]);
  await advance(page, 600);
  assert.equal(await text(page, '#score'), '50');
  await advance(page, 300000);
  assert.deepEqual(await dialogs(page), [{ title: '', text: '时间到了！', buttons: ['OK'] }]);
  assert.equal(await page.$eval('#gauge-bar', (e) => e.style.background), 'rgb(255, 0, 0)');
  await clickButton(page, 'OK');
  // The record is read again under the records' lock, which the browser gives in its own time.
  await until([page], async () => (await dialogs(page)).length > 0);
  assert.deepEqual(await dialogs(page), [{ title: '破纪录', text: '已破简单级纪录,请留尊姓大名', buttons: ['OK', 'Cancel'] }]);
  await page.keyboard.type('张三');
  await page.keyboard.press('Enter');
  await until([page], async () => !(await hidden(page, '#ranking')));
  assert.equal(await text(page, '#score1'), '50');
  assert.equal(await text(page, '#name1'), '张三');
  assert.equal(await page.evaluate(() => localStorage.getItem('tavrel.record.easy')), '[easy]\nname=张三\nscore=50\n');

  // After a reload the record is still there.
  await page.reload();
  await started(page);
  await advance(page, 0);
  await page.click('#menubar .menu[data-key="g"] .menu-title');
  await page.click('li[data-name="ranking"]');
  await advance(page, 0);
  assert.equal(await text(page, '#name1'), '张三');
  assert.equal(await text(page, '#score1'), '50');
  // The game that made it was kept with it, and replays to its score.
  assert.match(await page.evaluate(() => localStorage.getItem('tavrel.record.easy.game')), /^tavrel-game 2\n/);
  assert.equal(await hidden(page, '#verified1'), false);
  assert.equal(await hidden(page, '#watch1'), false);
  assert.deepEqual(errors, []);
  await close();
});

test('the winnable-deals entry checks itself and is remembered after a reload', async () => {
  const { page, errors, close } = await openPage();
  const mark = () => page.$eval('[data-name="winnable-only"]', (e) => e.getAttribute('aria-checked'));
  assert.equal(await mark(), 'false');
  await page.click('#menubar .menu[data-key="g"] .menu-title');
  await page.click('[data-name="winnable-only"]');
  await advance(page, 0);
  assert.equal(await mark(), 'true');
  await page.keyboard.press('F3');
  await advance(page, 0);
  assert.equal(await text(page, '#level'), '第1关：不变化');
  await page.reload();
  await started(page);
  assert.equal(await mark(), 'true');
  assert.deepEqual(errors, []);
  await close();
});

// The saved game as the page stores it: its pieces joined, or null with none.
const savedGame = (page) => page.evaluate(() => {
  let joined = null;
  for (let i = 0, piece; (piece = localStorage.getItem(i ? 'tavrel.game.' + i : 'tavrel.game')) !== null; ++i) {
    joined = (joined || '') + piece;
  }
  return joined;
});
const savedPieces = (page) => page.evaluate(() =>
  Object.keys(localStorage).filter((k) => /^tavrel\.game(\.\d+)?$/.test(k)).sort()
    .map((k) => ({ key: k, length: localStorage.getItem(k).length })));

// What the window shows besides the board: the caption, the score, the gauge and its colour,
// the cover and the pause's check mark.
const windowStatus = (page) => page.evaluate(() => ({
  level: document.getElementById('level').textContent,
  score: document.getElementById('score').textContent,
  gauge: document.getElementById('gauge').getAttribute('aria-valuenow'),
  colour: document.getElementById('gauge-bar').style.background,
  cover: !document.getElementById('cover').hidden,
  pauseMark: document.querySelector('[data-name="pause"]').getAttribute('aria-checked'),
}));

test('a reload in the middle of a level brings the game back paused where it was, and F9 goes on', async () => {
  const { page, errors, close } = await openPage();
  const { pair } = await startEasyWithPair(page);
  await pressCell(page, pair[0]);
  await pressCell(page, pair[1]);
  await advance(page, 1000);
  // The gauge down to yellow.
  while (Number((await windowStatus(page)).gauge) >= 50) await advance(page, 3000);
  const rows = await readBoard(page);
  const before = await windowStatus(page);
  assert.equal(before.score, '50');
  assert.equal(before.gauge, '49');
  assert.equal(before.colour, 'rgb(255, 255, 0)');
  const saved = await savedGame(page);
  assert.match(saved, /^tavrel-game 2\ndifficulty 1\n/);

  await page.reload();
  await started(page);
  await advance(page, 0);
  assert.deepEqual(await windowStatus(page), { ...before, cover: true, pauseMark: 'true' });
  // Paused: the time stands still until F9.
  await advance(page, 9000);
  assert.equal((await windowStatus(page)).gauge, '49');
  await page.keyboard.press('F9');
  await advance(page, 0);
  assert.deepEqual(await windowStatus(page), before);
  assert.deepEqual(await readBoard(page), rows);
  await advance(page, 3000);
  assert.equal((await windowStatus(page)).gauge, '48');
  const goingOn = await savedGame(page);
  // The page going out of sight as it reloaded paused the game first ("m").
  assert.ok(goingOn.startsWith(saved + 'm\nresumed\nc pause\nt\n'), 'the save goes on from the one before the reload');
  assert.deepEqual(errors, []);
  await close();
});

test('a second tab of the site neither resumes nor saves the first tab\'s game', async () => {
  const { page, errors, close } = await openPage();
  const { pair } = await startEasyWithPair(page);
  await pressCell(page, pair[0]);
  await pressCell(page, pair[1]);
  await advance(page, 1000);
  const saved = await savedGame(page);
  assert.match(saved, /\np \d+ \d+\np \d+ \d+\n$/);
  const second = await openInContext(page.browserContext());
  // The first tab, out of sight, paused its game; the second leaves it alone from then on.
  assert.equal(await savedGame(page), saved + 'm\n');
  assert.equal(await text(second, '#level'), '', 'the second tab starts with the black window');
  await second.keyboard.press('F2');
  await advance(second, 0);
  assert.notEqual(await text(second, '#level'), '', 'the second tab plays a game of its own');
  assert.equal(await savedGame(page), saved + 'm\n', 'the first tab\'s save stays');
  await second.close();
  assert.deepEqual(errors, []);
  await close();
});

// The browser's answer to the saved game's lock comes late in a new profile: the game does not
// wait for it, and what it saved meanwhile is stored once the answer has come.
test('a game played before the browser says whose the saved game is, is saved once it has', async () => {
  const { page, errors, close } = await openPage({
    beforeLoad: () => {
      const request = LockManager.prototype.request;
      const granted = new Promise((resolve) => { window.__grantSavedGame = resolve; });
      LockManager.prototype.request = function (name, ...rest) {
        if (name !== 'tavrel.game') return request.call(this, name, ...rest);
        const callback = rest[rest.length - 1];
        return granted.then(() => request.call(this, name, callback));
      };
    },
  });
  const { pair } = await startEasyWithPair(page);
  await pressCell(page, pair[0]);
  await pressCell(page, pair[1]);
  await advance(page, 1000);
  assert.equal(await text(page, '#score'), '50');
  assert.equal(await savedGame(page), null, 'nothing is stored before the answer');
  await page.evaluate(() => window.__grantSavedGame());
  // No step of the game comes meanwhile: what shows is the save kept while waiting.
  await until([page], async () => (await savedGame(page)) !== null);
  const saved = await savedGame(page);
  assert.match(saved, /^tavrel-game 2\ndifficulty 1\n[^]*\np \d+ \d+\np \d+ \d+\n$/);
  await advance(page, 3000);
  assert.ok((await savedGame(page)).startsWith(saved), 'the saves after it add to it');
  assert.notEqual(await savedGame(page), saved);
  assert.deepEqual(errors, []);
  await close();
});

test('a long game is saved in pieces that each save adds to, comes back whole, and a new game leaves one piece', async () => {
  const { page, errors, close } = await openPage();
  await page.keyboard.press('F2');
  await advance(page, 0);
  // Cursor keys, a line each in the record, until the save is in three pieces.
  let pieces = [];
  for (let round = 0; round < 60 && pieces.length < 3; ++round) {
    for (let i = 0; i < 20; ++i) await page.keyboard.press(i % 2 ? 'ArrowLeft' : 'ArrowRight');
    await advance(page, 0);
    pieces = await savedPieces(page);
  }
  assert.ok(pieces.length >= 3, 'the save is in pieces: ' + JSON.stringify(pieces));
  assert.deepEqual(pieces.map((p) => p.key), ['tavrel.game'].concat(pieces.slice(1).map((p, i) => 'tavrel.game.' + (i + 1))).sort());
  // Each piece holds whole lines and stops growing once past 2,048 characters.
  for (const piece of pieces) assert.ok(piece.length <= 2048 + 64, JSON.stringify(piece));
  const joined = await savedGame(page);
  for (let i = 0; i < pieces.length; ++i) {
    const value = await page.evaluate((k) => localStorage.getItem(k), i ? 'tavrel.game.' + i : 'tavrel.game');
    assert.ok(value.endsWith('\n'), 'piece ' + i + ' ends with its line');
  }
  const before = await windowStatus(page);
  const rows = await readBoard(page);

  await page.reload();
  await started(page);
  await advance(page, 0);
  assert.deepEqual(await windowStatus(page), { ...before, cover: true, pauseMark: 'true' });
  assert.deepEqual(await readBoard(page), rows);
  const goingOn = await savedGame(page);
  assert.ok(goingOn.startsWith(joined + 'm\nresumed\n'), 'the save goes on from the pieces joined, paused as the page went');
  assert.deepEqual((await savedPieces(page)).slice(0, -1), pieces.slice(0, -1), 'the full pieces are not written again');

  // A new game replaces the save whole: one piece, the new game's.
  await page.keyboard.press('F9');
  await page.keyboard.press('F2');
  await advance(page, 0);
  const fresh = await savedPieces(page);
  assert.equal(fresh.length, 1, JSON.stringify(fresh));
  assert.match(await savedGame(page), /^tavrel-game 2\n/);
  assert.ok(!(await savedGame(page)).includes('resumed'));
  assert.deepEqual(errors, []);
  await close();
});

test('a saved game that cannot be resumed is set aside, said in the console, and the page starts as ever', async () => {
  const { page, errors, close } = await openPage({
    beforeLoad: () => {
      if (!sessionStorage.getItem('seeded')) {
        sessionStorage.setItem('seeded', '1');
        localStorage.setItem('tavrel.game', 'tavrel-game 1\ndifficulty 1\nwinnable-only 0\nbest 0\npaused 0\ngauge-colour 008000\ndeal-number 1-7\ndeal 7\n.\n');
      }
    },
  });
  assert.equal(await text(page, '#level'), '');
  assert.equal(await hidden(page, '#gauge'), true);
  assert.deepEqual(await pixel(page, 320, 275), [0, 0, 0]);
  assert.equal(await savedGame(page), null);
  assert.match(await page.evaluate(() => localStorage.getItem('tavrel.game.bad')), /\ndeal 7\n\.\n$/);
  assert.equal(errors.length, 1);
  assert.match(errors[0], /^tavrel: the saved game cannot be resumed \(line 9: "\." where the game waits for an input\), kept as tavrel.game.bad$/);
  await page.keyboard.press('F2');
  await advance(page, 0);
  assert.equal(await text(page, '#level'), '第1关：不变化');
  await close();
});

test('a #deal= address opens its deal as practice with its number to copy; the Deal Number box offers it', async () => {
  const picture = (page) => page.$eval('#board', (c) => c.toDataURL());
  const first = await openPage({ query: '#deal=2-4093817' });
  const again = await openPage({ query: '#deal=%202-4093817' });
  const other = await openPage({ query: '#deal=2-4093818' });
  for (const { page } of [first, again]) {
    assert.equal(await text(page, '#level'), '第1关：不变化');
    assert.equal(await text(page, '#deal-link'), '2-4093817');
    assert.match(await page.$eval('#deal-link', (a) => a.href), /#deal=2-4093817$/);
    assert.equal(await hidden(page, '#deal-link'), false);
  }
  assert.equal(await picture(first.page), await picture(again.page), 'the same number deals the same board');
  assert.notEqual(await picture(first.page), await picture(other.page));

  // The box shows the number in its entry, selected, and a number it cannot read gets a box.
  const { page } = first;
  await page.click('#menubar .menu[data-key="g"] .menu-title');
  await page.click('li[data-name="deal-number"]');
  await advance(page, 0);
  assert.deepEqual((await dialogs(page)).map((d) => d.title), ['牌局编号']);
  assert.deepEqual(await page.$eval('dialog[open] input', (e) => [e.value, e.selectionStart, e.selectionEnd]), ['2-4093817', 0, 9]);
  await page.keyboard.type('4-1');
  await clickButton(page, 'OK');
  await advance(page, 0);
  assert.deepEqual((await dialogs(page)).map((d) => d.text),
    ['“4-1”不是牌局编号。编号是难度 1、2 或 3，一个减号，再一个 0 到 4294967295 的数，例如 2-4093817。']);
  await clickButton(page, 'OK');
  await advance(page, 0);
  assert.equal(await text(page, '#deal-link'), '2-4093817');
  for (const p of [first, again, other]) await p.close();

  // A number that is none: the box, and the page as before any game.
  const bad = await openPage({ query: '#deal=9-1' });
  assert.deepEqual((await dialogs(bad.page)).map((d) => d.text),
    ['“9-1”不是牌局编号。编号是难度 1、2 或 3，一个减号，再一个 0 到 4294967295 的数，例如 2-4093817。']);
  await clickButton(bad.page, 'OK');
  await advance(bad.page, 0);
  assert.equal(await hidden(bad.page, '#gauge'), true);
  assert.equal(await hidden(bad.page, '#deal-link'), true);
  await bad.close();
});

test('storage that refuses a write gets the error box, and the game goes on', async () => {
  const { page, close } = await openPage({
    beforeLoad: () => { Storage.prototype.setItem = () => { throw new DOMException('full', 'QuotaExceededError'); }; },
  });
  await page.click('#menubar .menu[data-key="g"] .menu-title');
  await page.click('li[data-name="ranking"]');
  await advance(page, 0);
  await page.click('#reset');
  await until([page], async () => (await dialogs(page)).length > 0);
  assert.deepEqual(await dialogs(page), [{ title: '', text: "Unable to write to this browser's local storage.", buttons: ['OK'] }]);
  await clickButton(page, 'OK');
  await advance(page, 0);
  await page.keyboard.press('F4');
  await advance(page, 0);
  assert.equal(await text(page, '#level'), '第1关：不变化');
  await close();
});

test('a full storage: the saved game\'s failure is told once in a note that waits for nobody, and the save tried again', async () => {
  const { page, close } = await openPage();
  await page.keyboard.press('F2');
  await advance(page, 0);
  const fill = (full) => page.evaluate((on) => {
    window.__setItem = window.__setItem || Storage.prototype.setItem;
    Storage.prototype.setItem = on ? () => { throw new DOMException('full', 'QuotaExceededError'); } : window.__setItem;
  }, full);
  const notice = () => page.evaluate(() => {
    const e = document.getElementById('notice');
    return e && { shown: !e.hidden, alert: e.querySelector('[role="alert"]').textContent };
  });
  const told = { shown: true, alert: '无法保存游戏进度，下一步时会再试一次。' };
  await fill(true);
  await page.keyboard.press('F6');
  await advance(page, 300);
  assert.deepEqual(await notice(), told);
  assert.deepEqual(await dialogs(page), [], 'no box');
  // Closed, it stays closed while the saves go on failing; the game goes on under the player's keys.
  await page.click('#notice button');
  await page.keyboard.press('F6');
  await advance(page, 300);
  await page.keyboard.press('F7');
  await advance(page, 0);
  assert.deepEqual(await notice(), { ...told, shown: false });
  assert.ok(!(await savedGame(page)).includes('c hint'));
  // Room again: the next move saves the whole game; full again: told again.
  await fill(false);
  await page.keyboard.press('ArrowRight');
  await advance(page, 0);
  assert.match(await savedGame(page), /c eliminate\nc hint\nk right\n$/);
  await fill(true);
  await page.keyboard.press('ArrowRight');
  await advance(page, 0);
  assert.deepEqual(await notice(), told);
  await close();
});

test('the dead-end question and the level message are in-page dialogs, and the level goes on', async () => {
  const { page, errors, close } = await openPage();
  await page.keyboard.press('F2');
  await advance(page, 0);
  // F6 removes one pair at a time; with no pair it says so and shuffles.
  let seen = null;
  for (let i = 0; i < 400 && !seen; ++i) {
    await page.keyboard.press('F6');
    await advance(page, 300);
    const open = await dialogs(page);
    if (open.length && open[0].text === '没有可提示的方块') {
      await clickButton(page, 'OK');
      await advance(page, 0);
    } else if (open.length) {
      seen = open[0];
    }
  }
  assert.deepEqual(seen, { title: '', text: '恭喜你，过关了！', buttons: ['OK'] });
  await clickButton(page, 'OK');
  await advance(page, 0);
  assert.equal(await text(page, '#level'), '第2关：从上到下');
  assert.deepEqual(errors, []);
  await close();
});

// ---- the keyboard's cursor and what a screen reader reads ----

// Where the cursor stands, in cells, read from its overlay; null while it is hidden.
const cursorCell = (page, g = EASY) =>
  page.$eval('#cursor', (e, geometry) => (e.hidden ? null
    : [(parseFloat(e.style.left) - geometry.x) / geometry.w + 1, (parseFloat(e.style.top) - geometry.y) / geometry.h + 1]), g);

// Moves the cursor from one cell to another with the arrow keys.
async function moveCursor(page, from, to) {
  const keys = [];
  for (let x = from[0]; x < to[0]; ++x) keys.push('ArrowRight');
  for (let x = from[0]; x > to[0]; --x) keys.push('ArrowLeft');
  for (let y = from[1]; y < to[1]; ++y) keys.push('ArrowDown');
  for (let y = from[1]; y > to[1]; --y) keys.push('ArrowUp');
  for (const key of keys) await page.keyboard.press(key);
  await advance(page, 0);
}

// Chromium's accessibility tree, as a screen reader gets it, with its nodes by role.
async function axTree(page) {
  const cdp = await page.target().createCDPSession();
  const { nodes } = await cdp.send('Accessibility.getFullAXTree');
  await cdp.detach();
  const live = nodes.filter((n) => !n.ignored);
  const byId = new Map(live.map((n) => [n.nodeId, n]));
  const role = (n) => n.role && n.role.value;
  const name = (n) => (n.name ? n.name.value : '');
  const prop = (n, p) => { const found = (n.properties || []).find((q) => q.name === p); return found && found.value; };
  const children = (n, r) => (n.childIds || []).map((id) => byId.get(id)).filter((c) => c && (!r || role(c) === r));
  const all = (r) => live.filter((n) => role(n) === r);
  const text = (n) => (n.childIds || []).map((id) => byId.get(id)).filter(Boolean).map((c) => (role(c) === 'StaticText' ? name(c) : text(c))).join('');
  return { all, role, name, prop, children, text };
}

// The grid's cells as the tree reads them: name, selected, hinted; and the active cell's name.
async function readGrid(page) {
  const ax = await axTree(page);
  const [grid] = ax.all('grid');
  const rows = ax.children(grid, 'row');
  const cells = rows.map((row) => ax.children(row, 'gridcell').map((c) => ({
    name: ax.name(c), selected: ax.prop(c, 'selected').value, hinted: (c.description || {}).value === '提示', node: c.backendDOMNodeId,
  })));
  const active = ax.prop(grid, 'activedescendant');
  const activeNode = active && active.relatedNodes[0].backendDOMNodeId;
  const activeCell = cells.flat().find((c) => c.node === activeNode);
  return { ax, grid, cells, focused: ax.prop(grid, 'focused') && ax.prop(grid, 'focused').value, active: activeCell ? activeCell.name : null };
}

test('a whole easy level played with the keyboard alone: every pair through the cursor, 50 a pair', async () => {
  const { page, errors, close } = await openPage();
  await page.keyboard.press('F2');
  await advance(page, 0);
  assert.equal(await cursorCell(page), null);  // no cursor until the keyboard is used
  await page.keyboard.press('ArrowDown');  // the first key shows it on (1, 1), unmoved
  await advance(page, 0);
  assert.deepEqual(await cursorCell(page), [1, 1]);
  let at = [1, 1];
  let rows = await readBoard(page);
  let score = 0;
  let shuffles = 0;
  while (rows.join('').replace(/\./g, '') !== '') {
    // The pair the cursor reaches with the fewest keys.
    const keys = ([x0, y0], [x1, y1]) => Math.abs(x0 - x1) + Math.abs(y0 - y1);
    let pairs = findPairs(rows).map(([a, b]) => (keys(at, a) <= keys(at, b) ? [a, b] : [b, a]));
    // A shuffle after a dead end may leave one again (two kinds crosswise): F8 shuffles anew.
    for (let tries = 0; !pairs.length && tries < 50; ++tries) {
      await page.keyboard.press('F8');
      await advance(page, 0);
      rows = await readBoard(page);
      pairs = findPairs(rows).map(([a, b]) => (keys(at, a) <= keys(at, b) ? [a, b] : [b, a]));
    }
    if (!pairs.length) throw new Error('no pair on\n' + rows.join('\n'));
    const pair = pairs.reduce((best, p) => (keys(at, p[0]) + keys(...p) < keys(at, best[0]) + keys(...best) ? p : best));
    await moveCursor(page, at, pair[0]);
    assert.deepEqual(await cursorCell(page), pair[0]);
    await page.keyboard.press('Space');
    await advance(page, 0);
    assert.deepEqual(await pixel(page, EASY.x + (pair[0][0] - 1) * EASY.w + 5, EASY.y + (pair[0][1] - 1) * EASY.h + 5), [0, 0, 0],
      'the first tile is shown selected');
    await moveCursor(page, pair[0], pair[1]);
    await page.keyboard.press('Enter');
    await advance(page, 600);
    at = pair[1];
    score += 50;
    assert.equal(await text(page, '#score'), String(score));
    const open = await dialogs(page);
    if (open.length && open[0].text === '恭喜你，过关了！') break;
    if (open.length) {
      // A dead end: the question's Yes has the focus, and Enter answers it.
      assert.equal(open[0].buttons[0], 'Yes', JSON.stringify(open));
      await page.keyboard.press('Enter');
      await advance(page, 0);
      ++shuffles;
    }
    const next = await readBoard(page);
    if (!open.length) {
      const expected = rows.map((row, y) => row.split('').map((c, x) =>
        pair.some(([px, py]) => px === x + 1 && py === y + 1) ? '.' : c).join(''));
      assert.deepEqual(next, expected);
    }
    rows = next;
  }
  assert.deepEqual(await dialogs(page), [{ title: '', text: '恭喜你，过关了！', buttons: ['OK'] }]);
  assert.ok(score >= 42 * 50, 'score ' + score + ' after ' + shuffles + ' shuffles');
  await page.keyboard.press('Enter');
  await advance(page, 0);
  assert.equal(await text(page, '#level'), '第2关：从上到下');
  assert.deepEqual(errors, []);
  await close();
});

test('the accessibility tree reads the board as a grid of named cells, the cursor as its active cell', async () => {
  const { page, errors, close } = await openPage();
  const { rows, pair } = await startEasyWithPair(page);
  let g = await readGrid(page);
  assert.equal(g.ax.name(g.grid), '棋盘');
  assert.equal(g.focused, true);
  assert.deepEqual(g.cells.map((r) => r.length), [12, 12, 12, 12, 12, 12, 12]);
  // Every cell is named by the letter the canvas shows, with its row and column.
  assert.deepEqual(g.cells.map((r, y) => r.map((c) => c.name)),
    rows.map((row, y) => row.split('').map((c, x) => (c === '.' ? '空' : c) + '，第' + (y + 1) + '行第' + (x + 1) + '列')));
  assert.equal(g.active, null);

  const name = (cell) => rows[cell[1] - 1][cell[0] - 1] + '，第' + cell[1] + '行第' + cell[0] + '列';
  const at = (grid, [x, y]) => grid.cells[y - 1][x - 1];
  await page.keyboard.press('ArrowRight');
  await advance(page, 0);
  assert.equal((await readGrid(page)).active, rows[0][0] + '，第1行第1列');
  await moveCursor(page, [1, 1], pair[0]);
  await page.keyboard.press('Space');
  await advance(page, 0);
  g = await readGrid(page);
  assert.equal(g.active, name(pair[0]));
  assert.deepEqual(g.cells.flat().filter((c) => c.selected).map((c) => c.name), [name(pair[0])]);
  await page.keyboard.press('Escape');
  await advance(page, 0);
  assert.deepEqual((await readGrid(page)).cells.flat().filter((c) => c.selected), []);
  await page.keyboard.press('Space');
  await moveCursor(page, pair[0], pair[1]);
  assert.equal((await readGrid(page)).active, name(pair[1]));
  await page.keyboard.press('Enter');
  await advance(page, 600);
  g = await readGrid(page);
  assert.equal(at(g, pair[0]).name, '空，第' + pair[0][1] + '行第' + pair[0][0] + '列');
  assert.equal(at(g, pair[1]).name, '空，第' + pair[1][1] + '行第' + pair[1][0] + '列');
  assert.equal(g.active, at(g, pair[1]).name);
  assert.deepEqual(g.cells.flat().filter((c) => c.selected), []);
  const [announcer] = g.ax.all('status').filter((n) => g.ax.prop(n, 'live') && g.ax.name(n) === '');
  assert.equal(g.ax.prop(announcer, 'live').value, 'polite');
  assert.equal(g.ax.text(announcer), '消除了一对 ' + rows[pair[0][1] - 1][pair[0][0] - 1]);

  // A hint marks two equal tiles; its marks are read, and go when the hint's pair is taken.
  await page.keyboard.press('F7');
  await advance(page, 0);
  g = await readGrid(page);
  const hinted = g.cells.flat().filter((c) => c.hinted).map((c) => c.name);
  assert.equal(hinted.length, 2, JSON.stringify(hinted));
  assert.equal(hinted[0][0], hinted[1][0]);
  assert.notEqual(hinted[0][0], '空');

  // The level's caption, the gauge and the score have names and values.
  const [gauge] = g.ax.all('progressbar');
  assert.equal(g.ax.name(gauge), '剩余时间');
  assert.equal(gauge.value.value, 100);
  const [level] = g.ax.all('status').filter((n) => g.ax.name(n) === '关卡');
  assert.equal(g.ax.text(level), '第1关：不变化');
  // Only the announcer speaks by itself: the caption and the score are read when asked for.
  const [score] = g.ax.all('status').filter((n) => g.ax.name(n) === '得分');
  for (const quiet of [level, score]) {
    assert.ok(['off', undefined].includes((g.ax.prop(quiet, 'live') || {}).value), g.ax.name(quiet));
  }
  assert.deepEqual(errors, []);
  await close();
});

test('the boxes are labelled dialogs that take the focus and give it back to the board', async () => {
  const { page, errors, close } = await openPage();
  await page.keyboard.press('F2');
  await advance(page, 0);
  const focusedRoles = async () => {
    const ax = await axTree(page);
    return ax.all('dialog').map((d) => ({ name: ax.name(d), modal: ax.prop(d, 'modal').value }))
      .concat([(await page.evaluate(() => {
        const e = document.activeElement;
        return (e.closest('dialog') ? 'in dialog: ' : '') + (e.id || e.textContent);
      }))]);
  };
  await page.keyboard.down('Alt');
  await page.keyboard.press('KeyH');  // 帮助: a message box
  await page.keyboard.up('Alt');
  await advance(page, 0);
  assert.deepEqual(await focusedRoles(page), [{ name: 'Tavrel', modal: true }, 'in dialog: OK']);
  await page.keyboard.press('Enter');
  await advance(page, 0);
  assert.deepEqual(await focusedRoles(page), ['grid']);
  await page.keyboard.down('Alt');
  await page.keyboard.press('KeyA');  // 关于: the about window
  await page.keyboard.up('Alt');
  await advance(page, 0);
  assert.deepEqual(await focusedRoles(page), [{ name: '关于', modal: true }, 'in dialog: 关闭']);
  await page.keyboard.press('Enter');
  await advance(page, 0);
  assert.deepEqual(await focusedRoles(page), ['grid']);
  // The board keys work again once the box has gone.
  await page.keyboard.press('ArrowRight');
  await advance(page, 0);
  assert.deepEqual(await cursorCell(page), [1, 1]);
  assert.deepEqual(errors, []);
  await close();
});

// The page's pixels in a rectangle of the board's coordinates, as the screen shows them, RGBA.
async function screenPixels(page, x, y, w, h, shotName = 'cursor') {
  const box = await page.$eval('#board', (e) => { const r = e.getBoundingClientRect(); return [r.left, r.top]; });
  const clip = { x: box[0] + x, y: box[1] + y, width: w, height: h };
  const shot = await page.screenshot({ clip, encoding: 'base64' });
  if (process.env.TAVREL_SHOT_DIR) {
    const wide = { x: clip.x - w, y: clip.y - h, width: 3 * w, height: 3 * h };
    fs.writeFileSync(path.join(process.env.TAVREL_SHOT_DIR, shotName + '.png'), await page.screenshot({ clip: wide }));
  }
  return page.evaluate(async (data, width, height) => {
    const image = new Image();
    image.src = 'data:image/png;base64,' + data;
    await image.decode();
    const c = document.createElement('canvas');
    c.width = width;
    c.height = height;
    const g = c.getContext('2d');
    g.drawImage(image, 0, 0);
    return Array.from(g.getImageData(0, 0, width, height).data);
  }, shot, w, h);
}

test('the cursor leaves the canvas as drawn, and its ring shows on a tile, an empty cell, a selection and a hint', async () => {
  const { page, errors, close } = await openPage();
  const { pair } = await startEasyWithPair(page);
  const keepCanvas = () => page.evaluate(() => {
    const b = document.getElementById('board');
    window.__canvas = b.getContext('2d').getImageData(0, 0, b.width, b.height).data;
  });
  const canvasChanges = () => page.evaluate(() => {
    const b = document.getElementById('board');
    const now = b.getContext('2d').getImageData(0, 0, b.width, b.height).data;
    let changed = 0;
    for (let i = 0; i < now.length; ++i) if (now[i] !== window.__canvas[i]) ++changed;
    return changed;
  });
  // The band 5 pixels wide inside the cell's edge, with the cursor and without it.
  const ring = async (kind, [cx, cy]) => {
    const [x, y] = [EASY.x + (cx - 1) * EASY.w, EASY.y + (cy - 1) * EASY.h];
    const band = (data) => {
      const out = [];
      for (let j = 0; j < EASY.h; ++j)
        for (let i = 0; i < EASY.w; ++i)
          if (Math.min(i, j, EASY.w - 1 - i, EASY.h - 1 - j) < 5) out.push(data.slice(4 * (j * EASY.w + i), 4 * (j * EASY.w + i) + 3));
      return out;
    };
    const shown = band(await screenPixels(page, x, y, EASY.w, EASY.h, 'cursor over ' + kind));
    // At a scale of 1 the screen shows the canvas pixel for pixel where nothing lies over it.
    const bare = band(await page.evaluate((...r) => Array.from(document.getElementById('board').getContext('2d').getImageData(...r).data),
      x, y, EASY.w, EASY.h));
    const share = (test) => shown.filter(test).length / shown.length;
    return {
      changed: share((p, i) => p.some((v, k) => Math.abs(v - bare[i][k]) > 128)),
      black: share((p) => p.every((v) => v < 64)),
      white: share((p) => p.every((v) => v > 192)),
    };
  };
  const visible = async (kind, cell) => {
    const r = await ring(kind, cell);
    assert.ok(r.changed > 0.3 && r.black > 0.15 && r.white > 0.15, kind + ': ' + JSON.stringify(r));
  };

  await keepCanvas();
  await page.keyboard.press('ArrowRight');
  await advance(page, 0);
  assert.deepEqual(await cursorCell(page), [1, 1]);
  assert.equal(await canvasChanges(), 0);
  await visible('white tile', [1, 1]);

  await moveCursor(page, [1, 1], pair[0]);
  await page.keyboard.press('Space');
  await moveCursor(page, pair[0], pair[1]);
  await page.keyboard.press('Enter');
  await advance(page, 600);
  await visible('empty cell', pair[1]);

  const rows = await readBoard(page);
  const tile = [rows[pair[1][1] - 1].search(/[a-z]/) + 1, pair[1][1]];
  await moveCursor(page, pair[1], tile);
  await page.keyboard.press('Space');
  await advance(page, 0);
  await visible('selected tile', tile);
  await page.keyboard.press('Escape');
  await page.keyboard.press('F7');
  await advance(page, 0);
  const hinted = await page.$$eval('#grid [aria-description="提示"]', (list) => list.map((c) => c.id.split('-').slice(1).map(Number)));
  assert.equal(hinted.length, 2);
  await keepCanvas();
  await moveCursor(page, tile, hinted[0]);
  assert.equal(await canvasChanges(), 0);
  await visible('hinted tile', hinted[0]);
  assert.deepEqual(errors, []);
  await close();
});

// ---- the player's language ----

async function pressAlt(page, letter) {
  await page.keyboard.down('Alt');
  await page.keyboard.press('Key' + letter.toUpperCase());
  await page.keyboard.up('Alt');
  await advance(page, 0);
}

// What each language shows: the page's own texts as [selector, what is read, the texts in
// document order] (the Chinese ones as the page has always had them, but the cover's alt text,
// now the Chinese word for it), the level's caption after F2, the help box's text, and the
// about window's texts but its version.
const SEEN = {
  en: {
    tag: 'en',
    page: [
      ['#menubar .menu-title', 'html', ['<u>G</u>ame', '<u>T</u>ools', '<u>H</u>elp', '<u>A</u>bout', 'E<u>x</u>it']],
      ['#menubar > [data-key]', 'data-key', ['g', 't', 'h', 'a', 'x']],
      ['.dropdown li span', 'html', ['<u>E</u>asy', '<u>N</u>ormal', '<u>H</u>ard', '<u>D</u>eal Number...', "<u>T</u>oday's Deal", '<u>W</u>innable Deals Only', '<u>B</u>est Scores',
        '<u>R</u>emove a Pair', '<u>H</u>int', '<u>S</u>huffle', '<u>P</u>ause']],
      ['#ranking [data-text]', 'text', ['Best Scores', 'Easy:', 'Watch', 'Normal:', 'Watch', 'Hard:', 'Watch', 'Reset', 'OK']],
      ['#grid, #gauge, #level, #score, #ranking .close', 'aria-label', ['Board', 'Time left', 'Level', 'Score', 'Close']],
      ['#cover', 'alt', ['Paused']],
      ['#restart', 'text', ['Play Again']],
    ],
    level: 'Level 1: Tiles Stay Put',
    help: 'Join two matching tiles with a line of no more than three straight segments to remove them. '
      + 'Remove every tile to finish.',
    about: ['About', 'Tavrel', 'Website:', 'https://tavrel.example.org/', 'Email:', 'tavrel@example.org',
      'How to play:\n    Join two matching tiles with a line of\n    no more than three straight segments to\n'
      + '    remove them. Remove every tile to finish.', 'Close'],
  },
  zh: {
    tag: 'zh-CN',
    page: [
      ['#menubar .menu-title', 'html', ['游戏(<u>G</u>)', '功能(<u>T</u>)', '帮助(<u>H</u>)', '关于(<u>A</u>)', '退出(<u>X</u>)']],
      ['#menubar > [data-key]', 'data-key', ['g', 't', 'h', 'a', 'x']],
      ['.dropdown li span', 'html', ['简单', '普通', '困难', '牌局编号…', '今日牌局', '只发有解的牌局', '排行榜', '自动消除一对', '提示', '洗牌', '暂停']],
      ['#ranking [data-text]', 'text', ['排行榜', '简单级：', '回放', '普通级：', '回放', '困难级：', '回放', '重新计分', '确定']],
      ['#grid, #gauge, #level, #score, #ranking .close', 'aria-label', ['棋盘', '剩余时间', '关卡', '得分', '关闭']],
      ['#cover', 'alt', ['暂停']],
      ['#restart', 'text', ['重新打开']],
    ],
    level: '第1关：不变化',
    help: '将2个相同图片连接，连接线不超过3根直线，就可以成功消除这2个图片，全部图片消除后，完成。',
    about: ['关于', 'Tavrel', '主页:', 'https://tavrel.example.org/', '邮箱:', 'tavrel@example.org',
      '玩法:\n    将2个相同图片连接，连接线不超过3根\n    直线，就可以成功消除这2个图片，全\n    部图片消除后，完成。', '关闭'],
  },
};

// The address's ?lang decides when it names a language the game speaks; else English when the
// browser's first language is English; else Chinese.
const LANGUAGE_CASES = [
  { browser: ['en-US', 'en'], query: '', reads: 'en' },
  { browser: ['zh-CN', 'zh'], query: '', reads: 'zh' },
  { browser: ['zh-CN', 'zh'], query: '?lang=en', reads: 'en' },
  { browser: ['en-GB', 'en'], query: '?lang=zh', reads: 'zh' },
  { browser: ['en-GB', 'fr-FR'], query: '?lang=de', reads: 'en' },
  { browser: ['fr-FR', 'fr', 'en-US', 'en'], query: '', reads: 'zh' },
];

for (const c of LANGUAGE_CASES) {
  test(`the page reads ${c.reads} for ${c.query || 'no ?lang'} and a browser in ${c.browser.join(', ')}`, async () => {
    const { page, errors, close } = await openPage({ languages: c.browser, query: c.query });
    const seen = SEEN[c.reads];
    assert.equal(await page.$eval('html', (e) => e.lang), seen.tag);
    for (const [selector, how, expected] of seen.page) {
      const shown = await page.$$eval(selector, (list, h) => list.map((e) => (h === 'html' ? e.innerHTML
        : h === 'text' ? e.textContent : e.getAttribute(h))), how);
      assert.deepEqual(shown, expected, selector);
    }
    await page.keyboard.press('F2');
    await advance(page, 0);
    assert.equal(await text(page, '#level'), seen.level);
    await pressAlt(page, 'h');
    assert.deepEqual(await dialogs(page), [{ title: '', text: seen.help, buttons: ['OK'] }]);
    await page.keyboard.press('Enter');
    await pressAlt(page, 'a');
    const about = await page.$$eval('dialog.about .title, dialog.about .about-body > :not(img)', (list) => list.map((e) => e.textContent));
    assert.match(about.splice(2, 1)[0], /^\(Ver \d+\.\d+\S*\)$/);
    assert.deepEqual(about, seen.about);
    assert.deepEqual(errors, []);
    await close();
  });
}

test('an open drop-down\'s entry is chosen by its access key in English; the Chinese entries have none', async () => {
  const english = await openPage({ languages: ['en-US'] });
  let page = english.page;
  await pressAlt(page, 'g');
  await page.keyboard.press('n');  // &Normal
  await advance(page, 0);
  assert.equal(await page.$eval('#grid', (e) => e.getAttribute('aria-colcount')), '13');
  assert.equal(await page.$$eval('.menu.open', (list) => list.length), 0);
  await pressAlt(page, 't');
  await page.keyboard.press('p');  // &Pause
  await advance(page, 0);
  assert.equal(await page.$eval('[data-name="pause"]', (e) => e.getAttribute('aria-checked')), 'true');
  assert.equal(await hidden(page, '#cover'), false);
  assert.deepEqual(english.errors, []);
  await english.close();

  const chinese = await openPage();
  page = chinese.page;
  await pressAlt(page, 'g');
  await page.keyboard.press('n');
  await advance(page, 0);
  assert.equal(await text(page, '#level'), '');
  assert.equal(await page.$eval('.menu.open .menu-title', (e) => e.textContent), '游戏(G)');
  assert.deepEqual(chinese.errors, []);
  await chinese.close();
});

// ---- the English page's layout ----

// How each text fits where it sits, in CSS pixels, for checks [kind, selector, other]:
// - 'text': the text against the room inside its own box's padding; spare is what is left
//   across, or minus how far the text runs out of the box on any side;
// - 'inside': the element's box against its closest ancestor matching other;
// - 'before': the text against the left edge of the component after it.
// A spare below 0 is a cut or an overlap; a selector that matches nothing shown fails.
function fitting(page, checks) {
  return page.evaluate((list) => {
    const textBox = (e) => { const r = document.createRange(); r.selectNodeContents(e); return r.getBoundingClientRect(); };
    const contentBox = (e) => {
      const r = e.getBoundingClientRect();
      const s = getComputedStyle(e);
      const px = (side) => parseFloat(s['border' + side + 'Width']) + parseFloat(s['padding' + side]);
      return { left: r.left + px('Left'), right: r.right - px('Right'), top: r.top + px('Top'), bottom: r.bottom - px('Bottom') };
    };
    const out = [];
    for (const [kind, selector, other] of list) {
      const found = Array.from(document.querySelectorAll(selector)).filter((e) => e.getClientRects().length);
      if (!found.length) out.push({ what: selector + ': not shown', need: 1, room: 0, spare: -1 });
      for (const e of found) {
        const t = textBox(e);
        let need;
        let room;
        let spare;
        if (kind === 'text') {
          const c = contentBox(e);
          need = t.width;
          room = c.right - c.left;
          const over = Math.max(c.left - t.left, t.right - c.right, c.top - t.top, t.bottom - c.bottom);
          spare = over > 0.5 ? -over : room - need;
        } else if (kind === 'inside') {
          const r = e.getBoundingClientRect();
          const c = e.parentElement.closest(other).getBoundingClientRect();
          need = r.width;
          room = c.width;
          spare = Math.min(r.left - c.left, c.right - r.right, r.top - c.top, c.bottom - r.bottom);
        } else {
          need = t.width;
          room = e.nextElementSibling.getBoundingClientRect().left - t.left;
          spare = room - need;
        }
        const round = (v) => Math.round(v * 10) / 10;
        out.push({ what: kind + ' ' + selector + ' "' + e.textContent.slice(0, 24) + '"', need: round(need), room: round(room), spare: round(spare) });
      }
    }
    return out;
  }, checks);
}

// Asserts that every text fits (half a pixel of rounding allowed), and keeps what was measured.
const measured = [];
async function assertFits(page, checks) {
  const results = await fitting(page, checks);
  measured.push(...results);
  const cut = results.filter((r) => r.spare < -0.5);
  assert.deepEqual(cut, [], JSON.stringify(cut, null, 1));
}

// A picture of the page, when the run is asked for them (TAVREL_SHOT_DIR).
async function shoot(page, name) {
  if (process.env.TAVREL_SHOT_DIR) await page.screenshot({ path: path.join(process.env.TAVREL_SHOT_DIR, name + '.png') });
}

const DIALOG_FITS = [['text', 'dialog[open] button'], ['inside', 'dialog[open] .title', 'dialog'], ['inside', 'dialog[open] .text', 'dialog']];

test('in English no caption is cut off: the menus, the boxes, the ranking and about windows, the ended page', async (t) => {
  const { page, errors, close } = await openPage({ languages: ['en-US'] });
  await assertFits(page, [['text', '#menubar .menu-title'], ['inside', '#menubar .menu-title', '#menubar']]);
  for (const letter of ['g', 't']) {
    await pressAlt(page, letter);
    await assertFits(page, [['text', '.menu.open li:not(.separator)'], ['before', '.menu.open li:not(.separator) span'],
      ['inside', '.menu.open .dropdown', '#window']]);
    await shoot(page, 'menu-' + letter);
    await page.keyboard.press('Escape');
  }

  await pressAlt(page, 'h');
  await assertFits(page, DIALOG_FITS);
  await shoot(page, 'help-box');
  await page.keyboard.press('Enter');
  await pressAlt(page, 'a');
  await assertFits(page, [['text', 'dialog.about .title'], ['text', 'dialog.about pre'], ['text', 'dialog.about button'],
    ['inside', 'dialog.about .about-body > *', '.about-body'],
    ['before', 'dialog.about .home-label'], ['before', 'dialog.about .mail-label']]);
  await shoot(page, 'about-window');
  await page.keyboard.press('Enter');
  await advance(page, 0);

  // A record, its name prompt, and the ranking window that shows it.
  const { pair } = await startEasyWithPair(page);
  await pressCell(page, pair[0]);
  await advance(page, 0);
  await pressCell(page, pair[1]);
  await advance(page, 300600);
  await clickButton(page, 'OK');  // time's up
  // The name is asked for once the records' lock has answered, which takes real time.
  await until([page], async () => (await dialogs(page)).length > 0);
  assert.equal((await dialogs(page))[0].title, 'New Record');
  await assertFits(page, DIALOG_FITS);
  await page.keyboard.type('Alex');
  await shoot(page, 'name-prompt');
  await page.keyboard.press('Enter');
  await advance(page, 0);
  await assertFits(page, [['text', '#ranking button'], ['before', '#ranking .title span'],
    ['before', '#ranking .label[data-text]'], ['inside', '#ranking .body > [data-text]', '#ranking']]);
  await shoot(page, 'ranking-window');
  await pressAlt(page, 'x');
  await assertFits(page, [['text', '#restart']]);
  await shoot(page, 'ended-page');
  assert.deepEqual(errors, []);
  await close();
  tellTightest(t, 'widths-windows');
});

// Tells the tightest texts in boxes not sized to them, each once, for whoever reads the run;
// writes all that was measured beside the pictures when they are taken.
function tellTightest(t, name) {
  const tightest = new Map();
  for (const m of measured) {
    if (m.what.startsWith('inside') || m.need === m.room) continue;
    if (!tightest.has(m.what) || m.spare < tightest.get(m.what).spare) tightest.set(m.what, m);
  }
  const sorted = Array.from(tightest.values()).sort((a, b) => a.spare - b.spare);
  for (const m of sorted.slice(0, 8)) t.diagnostic(JSON.stringify(m));
  if (process.env.TAVREL_SHOT_DIR) fs.writeFileSync(path.join(process.env.TAVREL_SHOT_DIR, name + '.json'), JSON.stringify(measured, null, 1));
  measured.length = 0;
}

// Takes pairs with F6 until the level is cleared, every box on the way measured; the level's
// closing message.
async function clearLevel(page) {
  for (let i = 0; i < 400; ++i) {
    await page.keyboard.press('F6');
    await advance(page, 300);
    const open = await dialogs(page);
    if (!open.length) continue;
    await assertFits(page, DIALOG_FITS);
    if (open[0].text !== 'No matching pairs left.') return open[0];
    await clickButton(page, 'OK');
    await advance(page, 0);
  }
  throw new Error('the level did not end');
}

test('in English every level\'s caption fits the level box', async (t) => {
  const { page, errors, close } = await openPage({ languages: ['en-US'] });
  await page.keyboard.press('F2');
  await advance(page, 0);
  const captions = [];
  for (let level = 1; level <= 9; ++level) {
    captions.push(await text(page, '#level'));
    await assertFits(page, [['text', '#level']]);
    await shoot(page, 'level-' + level);
    const message = await clearLevel(page);
    assert.equal(message.text, level < 9 ? 'Congratulations, level cleared!' : 'Amazing! You cleared every level!');
    if (level === 1 || level === 9) await shoot(page, 'level-message-' + level);
    await clickButton(page, 'OK');
    await advance(page, 0);
  }
  assert.deepEqual(captions, ['Level 1: Tiles Stay Put', 'Level 2: Top to Bottom', 'Level 3: Bottom to Top',
    'Level 4: Split Up and Down', 'Level 5: Split Left and Right', 'Level 6: Right to Left', 'Level 7: Left to Right',
    'Level 8: Close In Vertically', 'Level 9: Close In Horizontally']);
  assert.equal(await text(page, '#level'), captions[0]);
  assert.deepEqual(errors, []);
  await close();
  tellTightest(t, 'widths-levels');
});

// ---- the records across tabs, long names, a picture that does not load ----

// Moves the pages on until each is ready, looking again every 20 ms of real time: the records' lock
// is the browser's, and its answer takes real time to come.
async function until(pages, ready) {
  for (let i = 0; i < 250; ++i) {
    await Promise.all(pages.map((page) => advance(page, 0)));
    const states = await Promise.all(pages.map((page, n) => ready(page, n)));
    if (states.every((state) => state)) return;
    await new Promise((resolve) => setTimeout(resolve, 20));
  }
  throw new Error('the pages did not come to rest');
}

async function openRanking(page) {
  await page.click('#menubar .menu[data-key="g"] .menu-title');
  await page.click('li[data-name="ranking"]');
  await advance(page, 0);
}

test('records of an earlier version are read, and the next store keeps each record in one item', async () => {
  const { page, errors, close } = await openPage({
    beforeLoad: () => {
      if (sessionStorage.getItem('seeded')) return;
      sessionStorage.setItem('seeded', '1');
      localStorage.setItem('tavrel.easy.name', '张三');
      localStorage.setItem('tavrel.easy.score', '1200');
    },
  });
  await openRanking(page);
  assert.deepEqual([await text(page, '#name1'), await text(page, '#score1')], ['张三', '1200']);
  await page.click('#reset');
  // Each record and each game is stored in its own turn of the records' lock, which moves the
  // records' generation on: let the six of them run.
  await until([page], () => page.evaluate(() => localStorage.getItem('tavrel.records.generation') === '6'));
  const stored = await page.evaluate(() => Object.fromEntries(
    Object.keys(localStorage).filter((k) => k.startsWith('tavrel.') && !k.startsWith('tavrel.settings'))
      .map((k) => [k, localStorage.getItem(k)])));
  assert.deepEqual(stored, {
    'tavrel.record.easy': '[easy]\nname=\nscore=0\n',
    'tavrel.record.normal': '[normal]\nname=\nscore=0\n',
    'tavrel.record.hard': '[hard]\nname=\nscore=0\n',
    'tavrel.records.generation': '6',
  });
  assert.deepEqual(errors, []);
  await close();
});

// Two pages of one site share one storage: what one stores shows in the other's ranking window.
test('two pages of the same site each show what the other stored', async () => {
  const context = await browser.createBrowserContext();
  const a = await openInContext(context);
  const b = await openInContext(context);
  assert.equal(await a.evaluate(() => !!navigator.locks), true);

  // Page a's ranking window is open; page b stores a record, then resets them all: page a shows
  // each at once. A page in the background paints no frames, so each is brought to the front to
  // be clicked.
  await a.bringToFront();
  await openRanking(a);
  await b.evaluate(() => localStorage.setItem('tavrel.record.easy', '[easy]\nname=Eve\nscore=77\n'));
  await advance(a, 0);
  assert.deepEqual([await text(a, '#name1'), await text(a, '#score1')], ['Eve', '77']);
  await b.bringToFront();
  await openRanking(b);
  await b.click('#reset');
  await until([b], () => b.evaluate(() => localStorage.getItem('tavrel.records.generation') === '6'));
  await a.bringToFront();
  await advance(a, 0);
  assert.deepEqual([await text(a, '#name1'), await text(a, '#score1')], ['', '0']);
  await context.close();
});

// Clicks a button of the open dialog in the page itself: no mouse, so two pages can be answered
// at the same moment, also one in the background. The input box takes the name first.
function answerDialog(page, name) {
  return page.evaluate((typed) => {
    const dialog = document.querySelector('dialog[open]');
    if (!dialog) return false;
    const input = dialog.querySelector('input');
    if (input) input.value = typed;
    Array.from(dialog.querySelectorAll('button')).find((b) => b.textContent === 'OK').click();
    return true;
  }, name);
}

// Two tabs end their games at the same moment, one with a better score, and both store: whichever
// stores last, the better score stands with its own game, and the other tab is told who holds it.
test('two tabs storing at once keep the better score beside its own game, round after round', async () => {
  const context = await browser.createBrowserContext();
  const tabs = [await openInContext(context), await openInContext(context)];
  const rounds = Number(process.env.RACE_ROUNDS || 30);
  let lowerKept = 0;
  let besideAnother = 0;
  const told = [];
  for (let round = 0; round < rounds; ++round) {
    // Both tabs start from no record: the first resets them, the second hears of it.
    await Promise.all(tabs.map((tab) => tab.$eval('#ranking-ok', (button) => button.click())));
    await tabs[0].$eval('#reset', (button) => button.click());
    // The reset is over once its window's scores end in the space it leaves, and the other tab has
    // the records it stored.
    await until(tabs, async (tab, i) => (i > 0 || (await text(tab, '#score1')) === '0 ') && tab.evaluate(() =>
      localStorage.getItem('tavrel.record.easy') === '[easy]\nname=\nscore=0\n' && !localStorage.getItem('tavrel.record.easy.game')));
    // The better tab takes two pairs, the other one; which is which changes every round.
    const better = round % 2;
    for (const [i, tab] of tabs.entries()) {
      await tab.bringToFront();
      await advance(tab, 0);
      await startEasyWithPair(tab);
      for (let pairs = i === better ? 2 : 1; pairs > 0; --pairs) {
        const pair = findPair(await readBoard(tab));
        await pressCell(tab, pair[0]);
        await advance(tab, 0);
        await pressCell(tab, pair[1]);
        await advance(tab, 600);
      }
    }
    assert.deepEqual(await Promise.all(tabs.map((tab) => text(tab, '#score'))), better ? ['50', '100'] : ['100', '50']);
    // The time runs out in both; each closes its box and is asked for a name; both answer at once.
    await Promise.all(tabs.map((tab) => advance(tab, 300000)));
    await Promise.all(tabs.map((tab) => answerDialog(tab, '')));
    await until(tabs, async (tab) => (await dialogs(tab)).some((d) => d.buttons.includes('Cancel')));
    const names = ['a' + round, 'b' + round];
    await Promise.all(tabs.map((tab, i) => answerDialog(tab, names[i])));
    // Each tab ends at its ranking window, a tab whose record was beaten after a box that says so.
    await until(tabs, async (tab) => {
      for (const d of await dialogs(tab)) {
        told.push(d.text);
        await answerDialog(tab, '');
      }
      return !(await hidden(tab, '#ranking')) && (await dialogs(tab)).length === 0;
    });
    // What the storage holds, once both tabs see the same.
    let seen;
    await until(tabs, async () => {
      seen = await Promise.all(tabs.map((tab) => tab.evaluate(() =>
        [localStorage.getItem('tavrel.record.easy'), localStorage.getItem('tavrel.record.easy.game')])));
      return JSON.stringify(seen[0]) === JSON.stringify(seen[1]);
    });
    const [record, game] = seen[0];
    const kept = /^\[easy\]\nname=(.*)\nscore=(\d+)\n$/.exec(record || '');
    if (!kept || kept[2] !== '100') ++lowerKept;
    if (!kept || !game || !game.endsWith('\nname ' + kept[1] + '\nwrite ok\n')) ++besideAnother;
    if (kept && kept[2] === '100') assert.equal(kept[1], names[better]);
  }
  console.log(`two tabs, ${rounds} rounds: a lower score kept in ${lowerKept}, a record beside another game in ${besideAnother}`);
  assert.equal(lowerKept, 0);
  assert.equal(besideAnother, 0);
  // A tab that lost a race was told who holds the record.
  assert.ok(told.some((t) => /^[ab]\d+ holds the Easy record with 100 points: no new record\.$/.test(t)),
    JSON.stringify(told.slice(0, 5)));
  await context.close();
});

test('a 255-character name stays inside the ranking window, and a stored lone surrogate shows as U+FFFD', async () => {
  const longName = '长'.repeat(5) + 'W'.repeat(250);
  const { page, errors, close } = await openPage({
    beforeLoad: () => localStorage.setItem('tavrel.record.hard', '[hard]\nname=a\uD800b\nscore=5\n'),
  });
  await page.evaluate((name) => localStorage.setItem('tavrel.record.easy', '[easy]\nname=' + name + '\nscore=10\n'),
    longName);
  await page.reload();
  await started(page);
  await advance(page, 0);
  await openRanking(page);
  const box = await page.$eval('#name1', (e) => {
    const label = e.getBoundingClientRect();
    const win = document.getElementById('ranking').getBoundingClientRect();
    return { right: label.right, windowRight: win.right, cut: e.scrollWidth > e.clientWidth,
      overflow: getComputedStyle(e).textOverflow, title: e.title, label: e.getAttribute('aria-label'),
      text: e.textContent, pageWidth: document.documentElement.scrollWidth };
  });
  assert.ok(box.right <= box.windowRight, JSON.stringify(box));
  assert.equal(box.cut, true);
  assert.equal(box.overflow, 'ellipsis');
  assert.equal(box.title, longName);
  assert.equal(box.label, longName);
  assert.equal(box.text, longName);
  assert.ok(box.pageWidth <= 900, 'the page is ' + box.pageWidth + ' px wide');
  assert.equal(await text(page, '#name3'), 'a\uFFFDb');
  await shoot(page, 'ranking-long-name');
  assert.deepEqual(errors, []);
  await close();
});

test('a program that does not load says so in the page and on the console', async () => {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  const errors = [];
  page.on('console', (m) => { if (m.type() === 'error') errors.push(m.text()); });
  await page.setRequestInterception(true);
  page.on('request', (r) => (r.url().endsWith('/tavrel.wasm') ? r.abort() : r.continue()));
  await page.goto(address);
  let shown = false;
  for (let i = 0; i < 200 && !shown; ++i) {
    shown = await page.$eval('#failed', (e) => !e.hidden);
    if (!shown) await new Promise((resolve) => setTimeout(resolve, 50));
  }
  assert.equal(shown, true);
  const message = await text(page, '#failed p');
  assert.match(message, /Tavrel could not be loaded/);
  assert.ok(errors.some((e) => e.startsWith(message)), JSON.stringify(errors));
  assert.equal(await hidden(page, '#window'), true);
  await context.close();
});

// A record kept with its game: a real game of 3000 points, from a native build.
const RECORD_GAME = fs.readFileSync(path.join(__dirname, 'fixtures', 'easy-record.game'), 'utf8');

test('a record whose game replays to its score is marked verified, and its game is watched until Escape', async () => {
  const { page, errors, close } = await openPage({
    languages: ['en-US'],
    beforeLoad: (game) => {
      localStorage.setItem('tavrel.record.easy', '[easy]\nname=Ann\nscore=3000\n');
      localStorage.setItem('tavrel.record.easy.game', game);
      // A score changed by hand beside a game that plays to another.
      localStorage.setItem('tavrel.record.hard', '[hard]\nname=Bo\nscore=3050\n');
      localStorage.setItem('tavrel.record.hard.game', game.replace('difficulty 1', 'difficulty 3'));
      localStorage.setItem('tavrel.record.normal', '[normal]\nname=Cy\nscore=3000\n');
      localStorage.setItem('tavrel.record.normal.game', game.replace('difficulty 1\n', 'difficulty 2\n')
        .replace('deal-number 1-', 'deal-number 2-'));
    },
    beforeLoadArgument: RECORD_GAME,
  });
  await page.keyboard.press('F2');
  await advance(page, 0);
  await openRanking(page);
  const shown = (selector) => page.$eval(selector, (e) => !e.hidden);
  assert.deepEqual([await shown('#verified1'), await shown('#verified2'), await shown('#verified3')], [true, false, false]);
  // The easy game is a game of its record; the others are not games of their difficulty's board.
  assert.deepEqual([await shown('#watch1'), await shown('#watch2'), await shown('#watch3')], [true, false, false]);
  assert.equal(await page.$eval('#verified1', (e) => e.getAttribute('aria-label')), 'verified');
  assert.equal(await page.$eval('#watch1', (e) => e.getAttribute('aria-label')), 'Watch the Easy record');
  await shoot(page, 'ranking-verified');

  await page.click('#watch1');
  await advance(page, 3000);
  assert.equal(await hidden(page, '#ranking'), true);
  assert.match(await text(page, '#level'), /^Watching: Level 1/);
  await shoot(page, 'watching');
  // Presses and commands do nothing to the watched game or the game under way.
  await page.keyboard.press('F8');
  await advance(page, 100);
  await page.keyboard.press('Escape');
  await advance(page, 100);
  assert.equal(await text(page, '#level'), 'Level 1: Tiles Stay Put');
  assert.equal(await hidden(page, '#cover'), false, 'the game under way comes back paused');
  assert.deepEqual(errors, []);
  await close();
});

test('Today\'s Deal deals today\'s board of the difficulty last played, and its time-up box tells the day\'s best', async () => {
  const { page, errors, close } = await openPage();
  await page.keyboard.press('F3');
  await advance(page, 0);
  const chosen = async () => {
    await page.click('#menubar .menu[data-key="g"] .menu-title');
    await page.click('li[data-name="todays-deal"]');
    await advance(page, 0);
    return text(page, '#deal-link');
  };
  const number = await chosen();
  // The date as the page's clock gave it when the deal started.
  const today = await page.evaluate(() => new Date(Date.now()).toISOString().slice(0, 10));
  assert.match(number, /^2-[0-9]+$/);
  assert.equal(await chosen(), number, 'the same deal again the same day');
  await advance(page, 300000);
  assert.deepEqual(await dialogs(page),
    [{ title: '', text: '时间到了！\n今日牌局（' + today + '，普通级）的最佳成绩：0。今日牌局不记入排行榜。', buttons: ['OK'] }]);
  await shoot(page, 'todays-deal-time-up');
  await clickButton(page, 'OK');
  await advance(page, 0);
  assert.deepEqual(await dialogs(page), [], 'no record is asked for');
  assert.equal(await page.evaluate(() => localStorage.getItem('tavrel.record.normal')), null);
  assert.deepEqual(errors, []);
  await close();
});

// ---- on a touch screen ----

// A phone or tablet's screen in Chromium's device emulation: touch, and 3 device pixels to the
// CSS pixel unless told.
const touch = (width, height, ratio = 3) =>
  ({ width, height, deviceScaleFactor: ratio, isMobile: true, hasTouch: true, isLandscape: width > height });

// The screen turned, or shortened: resolves once the page has had its resize.
async function turn(page, viewport) {
  const resized = page.evaluate(() => new Promise((resolve) => window.addEventListener('resize', resolve, { once: true })));
  await page.setViewport(viewport);
  await resized;
  await advance(page, 0);
}

async function tap(page, selector) {
  const [x, y] = await page.$eval(selector, (e) => {
    const r = e.getBoundingClientRect();
    return [r.left + r.width / 2, r.top + r.height / 2];
  });
  await page.touchscreen.tap(x, y);
  await advance(page, 0);
}

async function tapCell(page, cell) {
  const [x, y] = await boardPoint(page, cell);
  await page.touchscreen.tap(x, y);
}

// What the screen shows of the game: whether the page scrolls or is zoomed, the parts that are
// not wholly on the screen, the tiles' width, and every shown target (a button or a menu's entry)
// under 44 x 44 CSS px and every shown text under 12 px. The deal number's link is a text's link.
const touchLayout = (page) => page.evaluate(() => {
  const root = document.documentElement;
  const shown = (e) => e.getClientRects().length > 0 && getComputedStyle(e).visibility === 'visible';
  const width = root.clientWidth, height = root.clientHeight;
  const off = [];
  for (const id of ['menubar', 'level', 'score', 'gauge', 'board', 'deal', 'toolbar', 'ranking']) {
    const e = document.getElementById(id);
    const r = e.getBoundingClientRect();
    if (shown(e) && (r.left < -0.5 || r.top < -0.5 || r.right > width + 0.5 || r.bottom > height + 0.5)) off.push(id);
  }
  for (const e of document.querySelectorAll('dialog[open], .menu.open .dropdown, .tool-list:not([hidden])')) {
    const r = e.getBoundingClientRect();
    if (r.left < -0.5 || r.top < -0.5 || r.right > width + 0.5 || r.bottom > height + 0.5) off.push(e.className || e.tagName);
  }
  const name = (e) => (e.id ? '#' + e.id : e.dataset.name || e.className || e.tagName) + ' "' + e.textContent.slice(0, 20) + '"';
  const smallTargets = Array.from(document.querySelectorAll('button, [role^="menuitem"]')).filter(shown)
    .filter((e) => { const r = e.getBoundingClientRect(); return r.width < 43.5 || r.height < 43.5; }).map(name);
  const smallTexts = [];
  for (const e of document.querySelectorAll('body *')) {
    const own = Array.from(e.childNodes).some((n) => n.nodeType === Node.TEXT_NODE && n.textContent.trim());
    if (!own || !shown(e) || e.closest('#grid, .for-screen-readers')) continue;
    if (parseFloat(getComputedStyle(e).fontSize) < 12) smallTexts.push(name(e));
  }
  return {
    scrolls: root.scrollWidth > width || root.scrollHeight > height,
    widened: window.innerWidth !== width,
    zoom: window.visualViewport.scale,
    off,
    tile: document.getElementById('board').getBoundingClientRect().width / 16,
    smallTargets,
    smallTexts,
  };
});

function assertFitsTheScreen(layout, what) {
  assert.deepEqual({ what, scrolls: layout.scrolls, widened: layout.widened, zoom: layout.zoom, off: layout.off },
    { what, scrolls: false, widened: false, zoom: 1, off: [] });
  assert.deepEqual(layout.smallTargets, [], what + ': targets under 44 px');
  assert.deepEqual(layout.smallTexts, [], what + ': texts under 12 px');
}

test('on a touch screen of every size the whole game is on the screen, with targets of 44 px and texts of 12', async () => {
  const sizes = [
    { width: 320, height: 480, ratio: 2 }, { width: 360, height: 640, least: 22 }, { width: 390, height: 844 },
    { width: 844, height: 390, least: 26 }, { width: 768, height: 1024, ratio: 2 }, { width: 480, height: 320, ratio: 2 },
  ];
  for (const languages of [['en-US'], ['zh-CN']]) {
    for (const size of sizes) {
      const what = languages[0] + ' ' + size.width + ' x ' + size.height;
      const { page, errors, close } = await openPage({ languages, viewport: touch(size.width, size.height, size.ratio) });
      await tap(page, '#toolbar [data-name="new-game"]');
      await tap(page, '#toolbar [data-name="new-easy"]');
      assert.equal(await hidden(page, '#gauge'), false, what);
      const layout = await touchLayout(page);
      assertFitsTheScreen(layout, what);
      if (size.least) assert.ok(layout.tile >= size.least, what + ': tiles ' + layout.tile + ' px wide');
      for (const menu of ['game', 'function']) {
        await tap(page, '#menubar [data-name="' + menu + '"] .menu-title');
        assertFitsTheScreen(await touchLayout(page), what + ', the ' + menu + ' menu');
      }
      await tap(page, '#menubar [data-name="function"] .menu-title');
      for (const group of ['new-game', 'more']) {
        await tap(page, '#toolbar [data-name="' + group + '"]');
        assertFitsTheScreen(await touchLayout(page), what + ', the ' + group + ' list');
        await tap(page, '#toolbar [data-name="' + group + '"]');
      }
      await tap(page, '#toolbar [data-name="ranking"]');
      assertFitsTheScreen(await touchLayout(page), what + ', the best scores');
      await tap(page, '#ranking-ok');
      await tap(page, '#menubar button[data-name="about"]');
      assertFitsTheScreen(await touchLayout(page), what + ', the about box');
      await shoot(page, 'touch-' + what.replace(/ /g, ''));
      assert.deepEqual(errors, []);
      await close();
    }
  }
});

test('the command bar is a toolbar built from the command table, its captions in the player\'s language', async () => {
  for (const [languages, captions, lists] of [
    [['en-US'], ['New Game', 'Today\'s Deal', 'Best Scores', 'Remove a Pair', 'Hint', 'Shuffle', 'Pause', 'More'],
      ['Easy Normal Hard', 'Deal Number... Winnable Deals Only Help About']],
    [['zh-CN'], ['新游戏', '今日牌局', '排行榜', '自动消除一对', '提示', '洗牌', '暂停', '更多'],
      ['简单 普通 困难', '牌局编号… 只发有解的牌局 帮助 关于']],
  ]) {
    const { page, close } = await openPage({ languages, viewport: touch(390, 844) });
    const bar = await page.$$eval('#toolbar > button', (list) => list.map((b) => [b.dataset.name, b.textContent]));
    assert.deepEqual(bar.map(([, caption]) => caption), captions);
    assert.deepEqual(bar.map(([name]) => name), ['new-game', 'todays-deal', 'ranking', 'eliminate', 'hint', 'shuffle', 'pause', 'more']);
    const listed = await page.$$eval('.tool-list', (all) => all.map((l) => Array.from(l.children).map((e) => e.textContent).join(' ')));
    assert.deepEqual(listed, lists);
    const ax = await axTree(page);
    const [toolbar] = ax.all('toolbar');
    assert.equal(ax.name(toolbar), languages[0] === 'en-US' ? 'Commands' : '命令');
    const buttons = ax.children(toolbar, 'button').map((b) => [ax.name(b), ax.prop(b, 'pressed') ? ax.prop(b, 'pressed').value : null]);
    assert.deepEqual(buttons.map(([n]) => n), captions);
    assert.equal(buttons[6][1], 'false', 'the pause button is a toggle');
    await close();
  }
  // A desktop shows no command bar.
  const { page, close } = await openPage();
  assert.equal(await page.$eval('#toolbar', (e) => e.getClientRects().length), 0);
  await close();
});

test('a game by taps on a phone: started from the command bar, a pair removed, paused, rotated and the best scores opened', async () => {
  const { page, errors, close } = await openPage({ viewport: touch(390, 844) });
  await tap(page, '#toolbar [data-name="new-game"]');
  assert.equal(await page.$eval('#toolbar [data-name="new-game"]', (e) => e.getAttribute('aria-expanded')), 'true');
  await tap(page, '#toolbar [data-name="new-easy"]');
  assert.equal(await text(page, '#level'), '第1关：不变化');
  assert.equal(await hidden(page, '#tool-list-new-game'), true, 'the list closes with its choice');
  let rows = await readBoard(page);
  let pair = findPair(rows);
  for (let tries = 0; !pair && tries < 20; ++tries) {
    await tap(page, '#toolbar [data-name="shuffle"]');
    rows = await readBoard(page);
    pair = findPair(rows);
  }
  await tapCell(page, pair[0]);
  await advance(page, 0);
  await tapCell(page, pair[1]);
  await advance(page, 600);
  assert.equal(await text(page, '#score'), '50');

  // The pause button shows its state, as the menu's check mark does.
  const pauseState = () => page.evaluate(() => [document.querySelector('#toolbar [data-name="pause"]').getAttribute('aria-pressed'),
    document.querySelector('#menubar [data-name="pause"]').getAttribute('aria-checked'), !document.getElementById('cover').hidden]);
  await tap(page, '#toolbar [data-name="pause"]');
  assert.deepEqual(await pauseState(), ['true', 'true', true]);
  await tap(page, '#toolbar [data-name="pause"]');
  assert.deepEqual(await pauseState(), ['false', 'false', false]);

  // Turned on its side and back in the middle of the game: the board fits at once and the game goes on.
  const board = await readBoard(page);
  const gauge = Number((await windowStatus(page)).gauge);
  for (const [width, height] of [[844, 390], [390, 844]]) {
    await turn(page, touch(width, height));
    await advance(page, 3000);
    assertFitsTheScreen(await touchLayout(page), width + ' x ' + height);
    await shoot(page, 'touch-rotated-' + width);
  }
  assert.deepEqual(await readBoard(page), board);
  assert.equal(Number((await windowStatus(page)).gauge), gauge - 2, 'the time went on');

  await tap(page, '#toolbar [data-name="ranking"]');
  assert.equal(await hidden(page, '#ranking'), false);
  assertFitsTheScreen(await touchLayout(page), 'the best scores');
  await turn(page, touch(844, 390));
  assertFitsTheScreen(await touchLayout(page), 'the best scores turned');
  await tap(page, '#ranking-ok');
  assert.equal(await hidden(page, '#ranking'), true);

  // The rest of the commands behind "more", a check mark among them.
  await tap(page, '#toolbar [data-name="more"]');
  await tap(page, '#tool-list-more [data-name="winnable-only"]');
  assert.deepEqual(await page.$$eval('[data-name="winnable-only"]', (all) => all.map((e) => e.getAttribute('aria-checked'))), ['true', 'true']);
  assert.deepEqual(errors, []);
  await close();
});

test('the name box on a phone keeps its entry on the screen above the on-screen keyboard, at 16 px', async () => {
  const { page, errors, close } = await openPage({ viewport: touch(390, 844), languages: ['en-US'] });
  const { pair } = await startEasyWithPair(page);
  await tapCell(page, pair[0]);
  await advance(page, 0);
  await tapCell(page, pair[1]);
  await advance(page, 300000);
  await tap(page, 'dialog[open] button');
  // The name is asked for once the records' lock has answered, which takes real time.
  await until([page], async () => (await dialogs(page)).length > 0);
  assert.deepEqual((await dialogs(page)).map((d) => d.title), ['New Record']);
  // The keyboard takes the lower half of the screen.
  await turn(page, touch(390, 400));
  const entry = await page.$eval('dialog[open] input', (e) => {
    const r = e.getBoundingClientRect();
    return { fontSize: parseFloat(getComputedStyle(e).fontSize), top: r.top, bottom: r.bottom, focused: document.activeElement === e };
  });
  assert.ok(entry.fontSize >= 16, JSON.stringify(entry));
  assert.ok(entry.focused && entry.top >= 0 && entry.bottom <= 400, JSON.stringify(entry));
  assertFitsTheScreen(await touchLayout(page), 'the name box');
  await shoot(page, 'touch-name-box');
  await page.keyboard.type('Mei');
  await tap(page, 'dialog[open] button');
  assert.equal(await text(page, '#name1'), 'Mei');
  assertFitsTheScreen(await touchLayout(page), 'the best scores over the keyboard');
  await shoot(page, 'touch-best-scores');
  assert.deepEqual(errors, []);
  await close();
});

test('on a touch screen the browser keeps out of the game: no menu or selection by a long press, no zoom by a double tap', async () => {
  const { page, close } = await openPage({ viewport: touch(390, 844) });
  await tap(page, '#toolbar [data-name="new-game"]');
  await tap(page, '#toolbar [data-name="new-easy"]');
  await tap(page, '#toolbar [data-name="pause"]');
  await tap(page, '#toolbar [data-name="ranking"]');
  const kept = await page.evaluate(() => ['cover', 'board', 'menubar', 'level', 'gauge', 'deal-link', 'toolbar', 'ranking'].map((id) => {
    const press = new MouseEvent('contextmenu', { bubbles: true, cancelable: true });
    document.getElementById(id).dispatchEvent(press);
    return [id, press.defaultPrevented];
  }));
  assert.deepEqual(kept.filter(([, prevented]) => !prevented), [], 'a long press opens the browser\'s menu');
  const style = await page.evaluate(() => ({
    select: getComputedStyle(document.getElementById('stage')).userSelect,
    touch: getComputedStyle(document.documentElement).touchAction,
    overscroll: getComputedStyle(document.documentElement).overscrollBehaviorY,
    viewport: document.querySelector('meta[name="viewport"]').content,
  }));
  assert.deepEqual([style.select, style.touch, style.overscroll], ['none', 'manipulation', 'none']);
  // Pinching zooms the page still.
  assert.doesNotMatch(style.viewport, /user-scalable|maximum-scale/);
  await tap(page, '#ranking-ok');
  // A box's entry takes a long press, to paste.
  await tap(page, '#toolbar [data-name="more"]');
  await tap(page, '#tool-list-more [data-name="deal-number"]');
  assert.equal(await page.$eval('dialog[open] input', (e) => {
    const press = new MouseEvent('contextmenu', { bubbles: true, cancelable: true });
    e.dispatchEvent(press);
    return press.defaultPrevented;
  }), false);
  await close();
});

// The page's wake lock, as a fake that says what was asked for: true while held.
function fakeWakeLock() {
  window.__locks = [];
  const wakeLock = {
    request: async () => {
      const lock = new EventTarget();
      const held = { held: true };
      window.__locks.push(held);
      lock.release = async () => { held.held = false; lock.dispatchEvent(new Event('release')); };
      return lock;
    },
  };
  Object.defineProperty(Navigator.prototype, 'wakeLock', { get: () => wakeLock });
}
const locks = (page) => page.evaluate(() => window.__locks.map((l) => l.held));

// The page gone from sight and back, as when the player turns to another tab.
const showPage = (page, visible) => page.evaluate((v) => {
  Object.defineProperty(document, 'visibilityState', { value: v ? 'visible' : 'hidden', configurable: true });
  document.dispatchEvent(new Event('visibilitychange'));
}, visible);

test('the screen stays awake while the time runs, and the page out of sight pauses the game', async () => {
  const { page, errors, close } = await openPage({ viewport: touch(390, 844), beforeLoad: fakeWakeLock });
  assert.deepEqual(await locks(page), []);
  await page.keyboard.press('F2');
  await advance(page, 0);
  assert.deepEqual(await locks(page), [true]);
  await page.keyboard.press('F9');
  await advance(page, 0);
  assert.deepEqual(await locks(page), [false], 'let go under the pause');
  await page.keyboard.press('F9');
  await advance(page, 0);
  assert.deepEqual(await locks(page), [false, true]);

  await showPage(page, false);
  await advance(page, 9000);
  assert.deepEqual(await locks(page), [false, false]);
  const paused = await windowStatus(page);
  assert.equal(paused.cover, true);
  assert.equal(paused.pauseMark, 'true');
  assert.equal(paused.gauge, '100', 'no time went by out of sight');
  assert.match(await savedGame(page), /\nm\n$/);
  await showPage(page, true);
  await advance(page, 3000);
  assert.equal((await windowStatus(page)).gauge, '100', 'back in sight the game waits for the player');
  await page.keyboard.press('F9');
  await advance(page, 3000);
  assert.equal((await windowStatus(page)).gauge, '99');
  assert.deepEqual(await locks(page), [false, false, true]);
  await advance(page, 300000);
  await clickButton(page, 'OK');
  await advance(page, 0);
  assert.deepEqual(await locks(page), [false, false, false], 'let go when the time is up');
  assert.deepEqual(errors, []);
  await close();
});

// Waits in real time (the page runs on its own clock here) until fn, run in the page, is true; a
// page still on its way counts as not yet.
async function untilInPage(page, fn, message) {
  for (let i = 0; i < 200; ++i) {
    if (await page.evaluate(fn).catch(() => false)) return;
    await new Promise((resolve) => setTimeout(resolve, 50));
  }
  throw new Error(message);
}

test('a key pressed while the program loads is kept and acted on once it runs', async () => {
  // The program is held back until the key has been pressed: the page's own script is there, the
  // program is not.
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.setViewport({ width: 900, height: 700 });
  await page.setRequestInterception(true);
  const held = [];
  let holding = true;
  page.on('request', (r) => (holding && r.url().endsWith('tavrel.wasm') ? held.push(r) : r.continue()));
  await page.goto(address, { waitUntil: 'domcontentloaded' });
  assert.equal(await page.evaluate(() => document.querySelectorAll('#menubar > *').length), 0, 'the program has not run');
  await page.keyboard.press('F2');
  holding = false;
  for (const r of held) r.continue();
  await untilInPage(page, () => document.getElementById('level').textContent !== '', 'F2 dealt no board');
  assert.equal((await readBoard(page)).join('').replace(/\./g, '').length, 84);
  await context.close();

  // A fresh visit with F2 pressed at the page's first content, three times.
  for (let visit = 0; visit < 3; ++visit) {
    const fresh = await browser.createBrowserContext();
    const tab = await fresh.newPage();
    tab.goto(address).catch(() => {});
    await untilInPage(tab, () => performance.getEntriesByName('first-contentful-paint').length > 0, 'no first content');
    await tab.keyboard.press('F2');
    await untilInPage(tab, () => document.getElementById('level').textContent !== '', 'visit ' + visit + ': F2 dealt no board');
    await fresh.close();
  }
});
