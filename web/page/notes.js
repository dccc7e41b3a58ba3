// Notes under the title bar, until the player closes them, and the notes that say what the
// browser could not keep. Their words are the engine's (texts.page); what the browser refuses
// before the engine has started is told once it has.
import { $, el, button, fill } from "./dom.js";

export function createNotes() {
  let words = null;
  const waiting = [];
  // A note marked `once` is shown once while the page is open, any other again once it was closed.
  const shownNotes = new Map();
  function note(text, { once } = {}) {
    const id = once ?? text;
    if (shownNotes.has(id) && (once || shownNotes.get(id).isConnected)) return;
    const item = el("p", { class: "note" }, el("span", { text }));
    item.append(button("\u00d7", () => item.remove(), { "aria-label": words.closeNote, class: "icon" }));
    shownNotes.set(id, item);
    $("notes").append(item);
  }

  // A write the browser did not keep (kind "full" or "blocked", store.js): told once for each
  // thing the page keeps. soundKey is the sound switch's key.
  const told = new Set();
  function storageTrouble(kind, key, soundKey) {
    if (!words) return void waiting.push([kind, key, soundKey]);
    if (kind === "blocked") return note(words.storageBlocked, { once: "blocked" });
    const what = key.startsWith("Vantorix/HiScores/") ? words.keptScores
      : key.startsWith("Vantorix/SavedGames/") ? words.keptSavedGame
      : key.startsWith("Vantorix/Web/Game") ? words.keptGame
      : key === soundKey ? words.keptSound
      : key.startsWith("Vantorix/Preferences") ? words.keptOptions
      : words.keptOther;
    if (told.has(what)) return;
    told.add(what);
    note(fill(words.storageFull, what), { once: what });
  }

  // The page's words (texts.page), once the engine has started.
  function useWords(page) {
    words = page;
    for (const args of waiting.splice(0)) storageTrouble(...args);
  }

  return { note, storageTrouble, useWords };
}
