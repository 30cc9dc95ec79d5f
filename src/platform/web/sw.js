// The page's service worker: the game starts without a network.
// - The build's own files (page, script, wasm, manifest, icons) come from a cache named after the
//   build's hash, filled when the worker installs. A new build's worker fills its cache in the
//   background while the old build plays, takes over once it is complete (the next start loads the
//   new build) and removes the older caches.
// - Content documents, the catalogue and its icons go to the network first, with the last answer
//   kept as the fallback; with neither the request fails as it does with no server.
'use strict';
const BUILD = '@BUILD@';
const BUILD_CACHE = 'hunt-build-' + BUILD;
const CONTENT_CACHE = 'hunt-content';
const FILES = ['./', 'hunt.js', 'hunt.wasm', 'hunt.webmanifest', 'icon-192.png', 'icon-512.png',
               'icon-maskable-512.png', 'apple-touch-icon.png', 'favicon.ico'];
const scope = new URL(self.registration.scope);
const page = new URL('index.html', scope).pathname;  // kept once, as the scope's own address
const buildPaths = new Set(FILES.map((f) => new URL(f, scope).pathname).concat([page]));

self.addEventListener('install', (event) => {
  event.waitUntil((async () => {
    const cache = await caches.open(BUILD_CACHE);
    // Checked with the server (no-cache): the files must be this build's, but a copy the browser has
    // already fetched for this start is not downloaded twice.
    await cache.addAll(FILES.map((f) => new Request(f, { cache: 'no-cache' })));
    await self.skipWaiting();
  })());
});

self.addEventListener('activate', (event) => {
  event.waitUntil((async () => {
    for (const name of await caches.keys())
      if (name.startsWith('hunt-build-') && name !== BUILD_CACHE) await caches.delete(name);
    await self.clients.claim();
  })());
});

function isContent(url) {
  return /\/content\/[A-Za-z0-9_-]+\.xml$/.test(url.pathname) || /\/catalogue\.xml$/.test(url.pathname) ||
         /\/icons\/[A-Za-z0-9_-]+\.(png|jpg)$/.test(url.pathname);
}

async function fromBuild(request, path) {
  const cache = await caches.open(BUILD_CACHE);
  const hit = await cache.match(path === scope.pathname || path === page ? './' : path);
  return hit || fetch(request);
}

async function networkFirst(request) {
  const cache = await caches.open(CONTENT_CACHE);
  try {
    const answer = await fetch(request);
    if (answer.ok) await cache.put(request, answer.clone());
    return answer;
  } catch (e) {
    const kept = await cache.match(request);
    if (kept) return kept;
    throw e;
  }
}

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET') return;
  const url = new URL(request.url);
  if (request.mode === 'navigate' && url.origin === scope.origin && url.pathname.startsWith(scope.pathname)) {
    // The page at any address of the game's (its query holds the game's flags).
    event.respondWith(fromBuild(request, scope.pathname));
  } else if (url.origin === scope.origin && buildPaths.has(url.pathname)) {
    event.respondWith(fromBuild(request, url.pathname));
  } else if (isContent(url)) {
    event.respondWith(networkFirst(request));
  }
});
