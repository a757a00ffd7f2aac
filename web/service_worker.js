// The page's service worker: keeps one whole build of the site, so that the game opens and
// plays without the network, and a new build replaces the old one whole.
// make_service_worker.js puts BUILD (the build's name) and FILES (each file of the site with
// its hash), and 'use strict', in front of this text.

// One cache per build: a page is served from one build only, never a mix of two.
const CACHE = 'tavrel-' + BUILD;
const PREFIX = 'tavrel-';

self.addEventListener('install', (event) => event.waitUntil(cacheBuild()));
self.addEventListener('activate', (event) => event.waitUntil(dropOtherBuilds()));
self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(answer(request));
});

// Every file of this build, each checked against its hash: a file of another build (a server
// half updated, a stale cache on the way) fails the install, and the build in use stays.
// The browser's own cache is bypassed for the same reason.
async function cacheBuild() {
  const cache = await caches.open(CACHE);
  try {
    await Promise.all(FILES.map(async (file) => {
      const response = await fetch(file.name, { cache: 'reload', integrity: file.integrity });
      if (!response.ok) throw new Error(file.name + ': ' + response.status);
      await cache.put(file.name, response);
    }));
  } catch (e) {
    await caches.delete(CACHE);
    throw e;
  }
}

// Once this build is the one in use, the older builds' caches go. The page's storage (records,
// settings, the saved game) is not a cache and stays.
async function dropOtherBuilds() {
  for (const name of await caches.keys()) {
    if (name.startsWith(PREFIX) && name !== CACHE) await caches.delete(name);
  }
}

// The page itself (at the site's address or as index.html, whatever its query) and its files
// come from this build's cache; anything else from the network.
async function answer(request) {
  const cache = await caches.open(CACHE);
  const url = new URL(request.url);
  const scope = new URL(self.registration.scope);
  const isPage = request.mode === 'navigate' && (url.pathname === scope.pathname || url.pathname === scope.pathname + 'index.html');
  const cached = isPage ? await cache.match('index.html') : await cache.match(request);
  return cached || fetch(request);
}
