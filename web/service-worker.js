// The page's service worker: it keeps this build's files in a cache named by the build's
// version, so that a later visit starts with no network, and once it takes over it deletes the
// caches of every other build. Written at build time from web/service-worker.js; the version
// and the files' digests are filled in then (web/offline_version.cmake).
"use strict";

const version = "@OFFLINE_VERSION@";
const files = @OFFLINE_FILES@; // each file of the page and its SHA-256, in hex
const cachePrefix = "tx30-page-";
const cacheName = cachePrefix + version;
const scope = new URL("./", self.location.href);

function hex(buffer) {
  return Array.from(new Uint8Array(buffer), (byte) => byte.toString(16).padStart(2, "0")).join("");
}

async function isThisBuilds(path, response) {
  const bytes = await response.clone().arrayBuffer();
  return hex(await crypto.subtle.digest("SHA-256", bytes)) === files[path];
}

// Where the browser's own cache may hold a file: the page itself also under each address it
// was opened at (with its query, or as the folder).
async function addressesOf(path) {
  const own = new URL(path, scope).href;
  if (path !== "index.html") return [own];
  const pages = await self.clients.matchAll({ type: "window", includeUncontrolled: true });
  return [...pages.map((page) => page.url), own];
}

// A file as this build made it. The page has just loaded it, so the browser's own cache
// usually holds it (the first visit then fetches each file once); another build's copy there,
// or none, sends the request to the server.
async function fetchThisBuilds(path) {
  for (const address of await addressesOf(path)) {
    const response = await fetch(address, { cache: "force-cache" }).catch(() => null);
    if (response && response.ok && await isThisBuilds(path, response)) return response;
  }
  const response = await fetch(new URL(path, scope), { cache: "reload" });
  if (response.ok && await isThisBuilds(path, response)) return response;
  throw new Error(`the server no longer has this build's ${path}`);
}

async function keepThisBuild() {
  const cache = await caches.open(cacheName);
  await Promise.all(Object.keys(files).map(async (path) => {
    if (!(await cache.match(new URL(path, scope))))
      await cache.put(new URL(path, scope), await fetchThisBuilds(path));
  }));
}

function isOtherBuilds(name) {
  return name.startsWith(cachePrefix) && name !== cacheName;
}

async function dropOtherBuilds() {
  const names = await caches.keys();
  await Promise.all(names.filter(isOtherBuilds).map((name) => caches.delete(name)));
}

// The file of this build that answers a request: the page itself for a visit to it, whatever
// its query (?program=, ?script=); null for anything else (a script beside the page), which
// goes to the network.
function pageFileFor(request) {
  if (request.method !== "GET") return null;
  const url = new URL(request.url);
  if (url.origin !== scope.origin || !url.pathname.startsWith(scope.pathname)) return null;
  const path = url.pathname.slice(scope.pathname.length);
  if (request.mode === "navigate" && (path === "" || path === "index.html")) return "index.html";
  return url.search === "" && path in files ? path : null;
}

async function answerFromCache(request, path) {
  const cache = await caches.open(cacheName);
  return (await cache.match(new URL(path, scope))) || fetch(request);
}

self.addEventListener("install", (event) => {
  event.waitUntil(keepThisBuild().then(() => self.skipWaiting()));
});

self.addEventListener("activate", (event) => {
  event.waitUntil(dropOtherBuilds().then(() => self.clients.claim()));
});

self.addEventListener("fetch", (event) => {
  const path = pageFileFor(event.request);
  if (path) event.respondWith(answerFromCache(event.request, path));
});
