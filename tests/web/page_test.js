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

// A fresh page on a fresh profile's storage, with the test clock, started and idle.
async function openPage({ beforeLoad } = {}) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  const errors = [];
  page.on('pageerror', (e) => errors.push(e.message));
  page.on('console', (m) => { if (m.type() === 'error') errors.push(m.text()); });
  await page.setViewport({ width: 900, height: 700 });
  await page.evaluateOnNewDocument(clock);
  if (beforeLoad) await page.evaluateOnNewDocument(beforeLoad);
  await page.goto(address);
  await started(page);
  await advance(page, 0);
  return { page, errors, close: () => context.close() };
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

// The letters on the board, read from its pixels by comparing each cell with the tile pictures.
function readBoard(page, g = EASY) {
  return page.evaluate(async (geometry) => {
    const names = ['empty'].concat('abcdefghijklmnopqrstuvwxyz'.split(''));
    const scratch = document.createElement('canvas');
    scratch.width = geometry.w;
    scratch.height = geometry.h;
    const c = scratch.getContext('2d', { willReadFrequently: true });
    const faces = [];
    for (const name of names) {
      const image = new Image();
      image.src = 'face_' + name + '.png';
      await image.decode();
      c.clearRect(0, 0, geometry.w, geometry.h);
      c.drawImage(image, 0, 0);
      faces.push(c.getImageData(0, 0, geometry.w, geometry.h).data.join());
    }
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
  }, g);
}

// Two tiles that can surely be joined: neighbours, or two on one edge of the block (the path runs
// through the empty frame). Cells are 1-based, column first.
function findPair(rows) {
  const at = (x, y) => rows[y - 1][x - 1];
  const cols = rows[0].length;
  const height = rows.length;
  for (let y = 1; y <= height; ++y)
    for (let x = 1; x <= cols; ++x) {
      if (at(x, y) === '.') continue;
      if (x < cols && at(x + 1, y) === at(x, y)) return [[x, y], [x + 1, y]];
      if (y < height && at(x, y + 1) === at(x, y)) return [[x, y], [x, y + 1]];
    }
  const edges = [];
  for (const y of [1, height]) edges.push(Array.from({ length: cols }, (_, i) => [i + 1, y]));
  for (const x of [1, cols]) edges.push(Array.from({ length: height }, (_, i) => [x, i + 1]));
  for (const edge of edges)
    for (let i = 0; i < edge.length; ++i)
      for (let j = i + 1; j < edge.length; ++j)
        if (at(...edge[i]) !== '.' && at(...edge[i]) === at(...edge[j])) return [edge[i], edge[j]];
  return null;
}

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
  await page.click('#menubar button[data-command="8"]');  // 帮助 opens a message box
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
  await advance(page, 0);
  assert.deepEqual(await dialogs(page), [{ title: '破纪录', text: '已破简单级纪录,请留尊姓大名', buttons: ['OK', 'Cancel'] }]);
  await page.keyboard.type('张三');
  await page.keyboard.press('Enter');
  await advance(page, 0);
  assert.equal(await hidden(page, '#ranking'), false);
  assert.equal(await text(page, '#score1'), '50');
  assert.equal(await text(page, '#name1'), '张三');
  assert.deepEqual(await page.evaluate(() => [localStorage.getItem('tavrel.easy.name'), localStorage.getItem('tavrel.easy.score')]),
    ['张三', '50']);

  // After a reload the record is still there.
  await page.reload();
  await started(page);
  await advance(page, 0);
  await page.click('#menubar .menu[data-key="g"] .menu-title');
  await page.click('li[data-command="3"]');
  await advance(page, 0);
  assert.equal(await text(page, '#name1'), '张三');
  assert.equal(await text(page, '#score1'), '50');
  assert.deepEqual(errors, []);
  await close();
});

test('the winnable-deals entry checks itself and is remembered after a reload', async () => {
  const { page, errors, close } = await openPage();
  const mark = () => page.$eval('#winnable-entry', (e) => e.getAttribute('aria-checked'));
  assert.equal(await mark(), 'false');
  await page.click('#menubar .menu[data-key="g"] .menu-title');
  await page.click('#winnable-entry');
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

test('storage that refuses a write gets the error box, and the game goes on', async () => {
  const { page, close } = await openPage({
    beforeLoad: () => { Storage.prototype.setItem = () => { throw new DOMException('full', 'QuotaExceededError'); }; },
  });
  await page.click('#menubar .menu[data-key="g"] .menu-title');
  await page.click('li[data-command="3"]');
  await advance(page, 0);
  await page.click('#reset');
  await advance(page, 0);
  assert.deepEqual(await dialogs(page), [{ title: '', text: "Unable to write to this browser's local storage.", buttons: ['OK'] }]);
  await clickButton(page, 'OK');
  await advance(page, 0);
  await page.keyboard.press('F4');
  await advance(page, 0);
  assert.equal(await text(page, '#level'), '第1关：不变化');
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
