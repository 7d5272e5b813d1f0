// The page's service worker: keeps one build's page, code and data in one
// cache, so that a repeat visit transfers almost nothing and a visit with no
// network starts and plays. The build's assembly writes in the build and its
// files. Everything else (the scores, the leaderboard) always goes to the
// network, so an offline page shows the leaderboard's "offline" and a score
// sent then fails as any failed submission does.
//
// The page's loader (loader.js) keeps the code and data it fetched in the same
// cache, so they cross the network once; this worker fetches the rest once
// the game has started. A cache is used only when whole: its mark is written
// once it holds every file, and a marked one found missing a file is dropped
// and filled again. A new build's worker takes over at once; the caches of
// other builds are dropped.
"use strict";
const build = "@BUILD@";
const files = [@FILES@];
const cacheName = "quorvex-" + build;
const scope = self.registration.scope;
const urls = files.map((f) => new URL(f, scope).href);
const page = urls[0];
// Where the mark lies: a name the site never serves (the server refuses dotfiles).
const mark = new URL(".whole-build", scope).href;
// How long the page waits for the network before its kept copy is used.
const pageWait = 4000;

async function keptUrls(cache) {
  return new Set((await cache.keys()).map((r) => r.url));
}

async function markIfWhole(cache) {
  const kept = await keptUrls(cache);
  if (urls.every((u) => kept.has(u))) await cache.put(mark, new Response(build));
}

// Keeps one reply of this build's files. The page is kept only when it is
// this build's page (a newer build's page names other files).
async function keep(url, reply) {
  if (!reply.ok || reply.type !== "basic") return;
  if (url === page && !(await reply.clone().text()).includes(`.${build}.js`)) return;
  const cache = await caches.open(cacheName);
  await cache.put(url, reply);
  await markIfWhole(cache);
}

// Fetches the files the cache still lacks.
let filling = null;
function fillMissing() {
  filling = filling || (async () => {
    const cache = await caches.open(cacheName);
    const kept = await keptUrls(cache);
    for (const u of urls) if (!kept.has(u)) await keep(u, await fetch(u));
  })().catch(() => { /* no network: filled on a later visit */ }).finally(() => { filling = null; });
  return filling;
}

// This build's cache when it is whole; null while it fills. A marked cache
// that lost a file is dropped and filled again from the network.
async function wholeCache() {
  if (!(await caches.has(cacheName))) return null;
  const cache = await caches.open(cacheName);
  const marked = await cache.match(mark);
  if (!marked) return null;
  const kept = await keptUrls(cache);
  if ((await marked.text()) === build && urls.every((u) => kept.has(u))) return cache;
  await caches.delete(cacheName);
  return null;
}

self.addEventListener("install", () => self.skipWaiting());

async function dropOtherBuilds() {
  for (const name of await caches.keys())
    if (name !== cacheName && name.startsWith("quorvex-")) await caches.delete(name);
}

self.addEventListener("activate", (e) => e.waitUntil(dropOtherBuilds().then(() => self.clients.claim())));

// The page says when it has started: the rest is fetched then, not before.
self.addEventListener("message", (e) => {
  if (e.data === "started") e.waitUntil(dropOtherBuilds().then(fillMissing));
});

// The page from the network while there is one (so a new build shows at
// once), else the kept copy.
async function openPage(request) {
  const network = fetch(request);
  const late = new Promise((ok) => setTimeout(ok, pageWait));
  try {
    const reply = await Promise.race([network, late]);
    if (reply) {
      keep(page, reply.clone());
      return reply;
    }
  } catch (e) { /* no network: the kept copy below */ }
  const cache = await wholeCache();
  const kept = cache && (await cache.match(page, { ignoreVary: true }));
  return kept || network;
}

async function keptOrFetched(request, url) {
  const cache = await wholeCache();
  const kept = cache && (await cache.match(url, { ignoreVary: true }));
  if (kept) return kept;
  const reply = await fetch(request);
  keep(url, reply.clone());
  return reply;
}

self.addEventListener("fetch", (e) => {
  const request = e.request;
  if (request.method !== "GET") return;
  const url = new URL(request.url);
  const bare = url.origin + url.pathname;
  if (request.mode === "navigate") {
    if (bare === page || bare === new URL("index.html", scope).href) e.respondWith(openPage(request));
    return;
  }
  if (url.search === "" && urls.includes(bare)) e.respondWith(keptOrFetched(request, bare));
});
