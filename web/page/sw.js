// Caches every file of the game at install under a name that changes with their contents, and
// answers from that cache first, so the game loads and plays offline after the first visit (a
// language's texts and the handbooks are kept once fetched). A new version installs beside the
// old one and waits: the page lets it take over only when no game is in progress (and then
// reloads into it), so a page never runs files of two versions. Once it takes over it deletes
// the old cache.
const CACHE = "vantorix-@VERSION@";
const FILES = ["@FILES@"];

self.addEventListener("install", (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES)));
});

self.addEventListener("message", (event) => {
  if (event.data === "take-over") self.skipWaiting();
});

self.addEventListener("activate", (event) => {
  event.waitUntil(
    caches.keys()
      .then((names) => Promise.all(names.filter((n) => n.startsWith("vantorix-") && n !== CACHE).map((n) => caches.delete(n))))
      .then(() => self.clients.claim()));
});

// A language's texts and the handbooks are not fetched at install: each is fetched the first
// time the page asks for it, and kept in the same cache for offline play from then on.
const onDemand = /\/(i18n|help)\//;

self.addEventListener("fetch", (event) => {
  if (event.request.method !== "GET") return;
  event.respondWith(
    caches.open(CACHE).then((cache) =>
      cache.match(event.request, { ignoreSearch: true }).then((hit) => hit || fetch(event.request).then((response) => {
        if (response.ok && onDemand.test(new URL(event.request.url).pathname)) {
          event.waitUntil(cache.put(event.request, response.clone()));
        }
        return response;
      }))));
});
