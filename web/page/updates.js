// Updates: a newly served version. The browser installs a new version's worker beside the one
// that serves this page. It takes over only at a quiet moment (the engine loaded, no game, no
// dialog, nothing running), and the page then reloads into it; a game in progress is never cut
// short: the new version waits for the game's end or the next visit. Nor does it while the
// opening picture is still coming: Chromium holds a waiting version back while the old one is
// answering a request, for up to five minutes when that request began after the take-over was
// asked for.
import { $ } from "./dom.js";

// watchUpdates(quiet): quiet() tells whether the page is at such a moment. Gives the check to
// make again whenever the page may have become quiet.
export function watchUpdates(quiet) {
  let newWorker = null;
  let updating = false;
  function takeOverWhenQuiet() {
    if (!newWorker || updating || !quiet() || document.querySelector("dialog[open]")) return;
    if (!$("opening").querySelector("img").complete) return;
    updating = true;
    document.body.dataset.updating = "1";
    newWorker.postMessage("take-over");
  }
  const installed = (worker) => {
    if (!worker || !navigator.serviceWorker.controller) return;   // the first install needs no reload
    newWorker = worker;
    takeOverWhenQuiet();
  };
  if (navigator.serviceWorker && location.protocol !== "file:") {
    navigator.serviceWorker.register("sw.js").then((registration) => {
      installed(registration.waiting);
      registration.addEventListener("updatefound", () => {
        const worker = registration.installing;
        worker?.addEventListener("statechange", () => { if (worker.state === "installed") installed(worker); });
      });
      navigator.serviceWorker.addEventListener("controllerchange", () => { if (updating) location.reload(); });
    }).catch(() => { /* plays online without it */ });
  }
  return takeOverWhenQuiet;
}
