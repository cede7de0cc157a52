// The page's service worker: every file of the page is kept in the browser's cache when it is
// installed, so the game starts offline; online, a fresh copy of a file replaces the kept one.
"use strict";
const kept = "hilldash-page-v1";
const files = ["./", "index.html", "page.js", "platform.js", "page.css", "hilldash.js", "hilldash.wasm",
  "hilldash.data", "manifest.webmanifest", "icon-192.png", "icon-512.png"];

self.addEventListener("install", (event) => {
  event.waitUntil(caches.open(kept).then((cache) => cache.addAll(files)));
  self.skipWaiting();
});

self.addEventListener("activate", (event) => {
  event.waitUntil(caches.keys().then((names) =>
    Promise.all(names.filter((n) => n !== kept).map((n) => caches.delete(n)))));
  self.clients.claim();
});

// The page's own files only; the game server's answers never come from the cache.
self.addEventListener("fetch", (event) => {
  const url = new URL(event.request.url);
  if (event.request.method !== "GET" || url.origin !== self.location.origin) return;
  event.respondWith(fetch(event.request).then((answer) => {
    if (answer.ok) {
      const copy = answer.clone();
      caches.open(kept).then((cache) => cache.put(event.request, copy));
    }
    return answer;
  }).catch(() => caches.match(event.request, { ignoreSearch: true })));
});
