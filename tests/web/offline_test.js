// The page as an installed app, in headless Chromium: its offline copy, how a new build replaces
// an old one, and what the browser says about installing it.
// Usage: node offline_test.js <site folder>
'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const fs = require('fs');
const os = require('os');
const path = require('path');
const { execFileSync } = require('child_process');
const puppeteer = require('puppeteer-core');
const { serve } = require('../../tools/serve_site.js');
const { launchChromium } = require('./chromium.js');

const site = path.resolve(process.argv[2] || 'build-web/site');
const WORKER_CODE = path.join(__dirname, '../../web/service_worker.js');
const MAKE_WORKER = path.join(__dirname, '../../web/make_service_worker.js');

let browser;

test.before(async () => {
  browser = await launchChromium(puppeteer);
});

test.after(async () => {
  if (browser) await browser.close();
});

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// Polls the page until fn (run in the page) returns something true, or fails with the message.
async function until(page, fn, message, arg) {
  for (let i = 0; i < 400; ++i) {
    const value = await page.evaluate(fn, arg).catch(() => null);
    if (value) return value;
    await sleep(50);
  }
  throw new Error(message);
}

const started = (page) => until(page, () => typeof Module !== 'undefined' && Module.page.running(), 'the program did not start');
const workerActive = (page) => until(page, async () => {
  const registration = await navigator.serviceWorker.getRegistration();
  return Boolean(registration && registration.active && registration.active.state === 'activated');
}, 'no service worker became active');
const cacheNames = (page) => page.evaluate(() => caches.keys());
const builtAs = (folder) => JSON.parse(/const BUILD = ("[0-9a-f]+");/.exec(fs.readFileSync(path.join(folder, 'sw.js'), 'utf8'))[1]);
const listedFiles = (folder) => JSON.parse(/const FILES = (\[.*\]);/.exec(fs.readFileSync(path.join(folder, 'sw.js'), 'utf8'))[1]).map((f) => f.name);

// A copy of the built site in a folder of its own, that a test may change.
function copySite() {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'tavrel-site-'));
  for (const name of ['sw.js'].concat(listedFiles(site))) fs.copyFileSync(path.join(site, name), path.join(folder, name));
  return folder;
}

// Makes the copy a new build: the page gains a mark, and the worker lists the files anew.
function newBuild(folder, mark) {
  const index = path.join(folder, 'index.html');
  fs.writeFileSync(index, fs.readFileSync(index, 'utf8').replace('<head>', '<head>\n<meta name="build-mark" content="' + mark + '">'));
  execFileSync(process.execPath, [MAKE_WORKER, WORKER_CODE, folder].concat(listedFiles(folder)));
}
const mark = (page) => page.evaluate(() => (document.querySelector('meta[name="build-mark"]') || {}).content || null);

async function serveFolder(folder) {
  const server = await serve(folder, 0);
  return { server, address: 'http://127.0.0.1:' + server.address().port + '/' };
}

// Stops serving for good: the open connections are cut too, as a lost network would.
function stopServing(server) {
  server.close();
  server.closeAllConnections();
}

test('the first visit keeps the whole site; offline, a reload opens the game and plays it', async () => {
  const { server, address } = await serveFolder(site);
  const context = await browser.createBrowserContext();
  try {
    const page = await context.newPage();
    await page.goto(address);
    await started(page);
    await workerActive(page);
    const build = builtAs(site);
    assert.deepEqual(await cacheNames(page), ['tavrel-' + build]);
    const cached = await page.evaluate(async (name) => {
      const keys = await (await caches.open(name)).keys();
      return keys.map((request) => new URL(request.url).pathname.slice(1)).sort();
    }, 'tavrel-' + build);
    assert.deepEqual(cached, listedFiles(site).sort());

    stopServing(server);
    const failed = [];
    page.on('requestfailed', (request) => failed.push(request.url()));
    await page.reload();
    await started(page);
    assert.equal(await page.title(), 'Tavrel');
    // F2 deals the easy board: its top-left tile is a white tile with a black border.
    await page.keyboard.press('F2');
    await until(page, () => document.getElementById('level').textContent !== '', 'no game started offline');
    const corner = await page.evaluate(() => Array.from(document.getElementById('board').getContext('2d').getImageData(81, 101, 1, 1).data.slice(0, 3)));
    assert.deepEqual(corner, [255, 255, 255]);
    assert.equal(await page.$eval('#gauge', (e) => e.hidden), false);
    if (process.env.TAVREL_SHOT_DIR) await page.screenshot({ path: path.join(process.env.TAVREL_SHOT_DIR, 'offline.png') });
    assert.deepEqual(failed, []);
  } finally {
    await context.close();
    stopServing(server);
  }
});

test('a new build replaces the old one whole at the next visit, and the records stay', async () => {
  const folder = copySite();
  const { server, address } = await serveFolder(folder);
  const context = await browser.createBrowserContext();
  try {
    let page = await context.newPage();
    await page.goto(address);
    await started(page);
    await workerActive(page);
    await page.evaluate(() => {
      localStorage.setItem('tavrel.easy.name', 'Ada');
      localStorage.setItem('tavrel.easy.score', '1250');
    });
    const old = builtAs(folder);

    newBuild(folder, 'B');
    // The visit that finds the new build still plays the old one, all of it, while the new one
    // is fetched beside it.
    page = await context.newPage();
    await page.goto(address);
    await started(page);
    assert.equal(await mark(page), null);
    await until(page, async () => {
      const registration = await navigator.serviceWorker.getRegistration();
      await registration.update().catch(() => {});
      return Boolean(registration.waiting);
    }, 'the new build was not fetched');
    assert.deepEqual((await cacheNames(page)).sort(), ['tavrel-' + old, 'tavrel-' + builtAs(folder)].sort());
    for (const open of await context.pages()) await open.close();

    page = await context.newPage();
    await page.goto(address);
    await started(page);
    assert.equal(await mark(page), 'B');
    await workerActive(page);
    assert.deepEqual(await cacheNames(page), ['tavrel-' + builtAs(folder)]);
    assert.equal(await page.$eval('#name1', (e) => e.textContent), 'Ada');
    assert.equal(await page.$eval('#score1', (e) => e.textContent), '1250');
  } finally {
    await context.close();
    stopServing(server);
    fs.rmSync(folder, { recursive: true, force: true });
  }
});

test('a server caught half updated leaves the build in use, and its next full update is taken', async () => {
  const folder = copySite();
  const { server, address } = await serveFolder(folder);
  const context = await browser.createBrowserContext();
  try {
    let page = await context.newPage();
    await page.goto(address);
    await started(page);
    await workerActive(page);
    const old = builtAs(folder);

    // The new worker's list names a program that the server does not have yet.
    newBuild(folder, 'B');
    const program = path.join(folder, 'tavrel.wasm');
    const programB = fs.readFileSync(program);
    fs.appendFileSync(program, Buffer.from([0]));
    const failed = await page.evaluate(async () => {
      const registration = await navigator.serviceWorker.getRegistration();
      try {
        await registration.update();
      } catch (e) {
        return true;
      }
      const worker = registration.installing;
      if (!worker) return false;
      return new Promise((resolve) => worker.addEventListener('statechange', () => {
        if (worker.state === 'redundant') resolve(true);
        if (worker.state === 'installed') resolve(false);
      }));
    });
    assert.equal(failed, true);
    assert.deepEqual(await cacheNames(page), ['tavrel-' + old]);

    // Once the server is whole again, the next visit fetches the new build.
    fs.writeFileSync(program, programB);
    for (const open of await context.pages()) await open.close();
    page = await context.newPage();
    await page.goto(address);
    await started(page);
    assert.equal(await mark(page), null);
    await until(page, async () => Boolean((await navigator.serviceWorker.getRegistration()).waiting), 'the whole new build was not fetched');
  } finally {
    await context.close();
    stopServing(server);
    fs.rmSync(folder, { recursive: true, force: true });
  }
});

// The size a PNG file says it has.
function pngSize(file) {
  const bytes = fs.readFileSync(file);
  return bytes.readUInt32BE(16) + 'x' + bytes.readUInt32BE(20);
}

test('the browser finds the page installable: a valid manifest, and icons of the sizes it names', async () => {
  const manifest = JSON.parse(fs.readFileSync(path.join(site, 'manifest.webmanifest'), 'utf8'));
  assert.equal(manifest.display, 'standalone');
  const purposes = manifest.icons.map((icon) => icon.sizes + ' ' + (icon.purpose || 'any')).sort();
  assert.deepEqual(purposes, ['192x192 any', '512x512 any', '512x512 maskable']);
  for (const icon of manifest.icons) assert.equal(pngSize(path.join(site, icon.src)), icon.sizes, icon.src);

  const { server, address } = await serveFolder(site);
  // A page of the browser's own profile: the browser offers no install in an incognito one.
  const page = await browser.newPage();
  try {
    await page.goto(address);
    await started(page);
    await workerActive(page);
    const cdp = await page.createCDPSession();
    const { errors, data } = await cdp.send('Page.getAppManifest');
    assert.deepEqual(errors, []);
    assert.ok(data.length > 0);
    const { installabilityErrors } = await cdp.send('Page.getInstallabilityErrors');
    assert.deepEqual(installabilityErrors, []);
  } finally {
    await page.close();
    stopServing(server);
  }
});
