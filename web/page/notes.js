// Notes under the title bar, until the player closes them, and the notes that say what the
// browser could not keep.
import { $, el, button } from "./dom.js";

export const blockedNote = "This browser keeps nothing for this page (its site data is switched off): the game, the high scores, " +
  "saved games and the options last only while the page is open.";

export function createNotes() {
  // A note marked `once` is shown once while the page is open, any other again once it was closed.
  const shownNotes = new Map();
  function note(text, { once } = {}) {
    const id = once ?? text;
    if (shownNotes.has(id) && (once || shownNotes.get(id).isConnected)) return;
    const item = el("p", { class: "note" }, el("span", { text }));
    item.append(button("\u00d7", () => item.remove(), { "aria-label": "Close this note", class: "icon" }));
    shownNotes.set(id, item);
    $("notes").append(item);
  }

  // A write the browser did not keep (kind "full" or "blocked", store.js): told once for each
  // thing the page keeps. soundKey is the sound switch's key.
  const told = new Set();
  function storageTrouble(kind, key, soundKey) {
    if (kind === "blocked") return note(blockedNote, { once: "blocked" });
    const what = key.startsWith("Vantorix/HiScores/") ? "the high-score table"
      : key.startsWith("Vantorix/SavedGames/") ? "the saved game"
      : key.startsWith("Vantorix/Web/Game") ? "the game in progress"
      : key === soundKey ? "the sound switch"
      : key.startsWith("Vantorix/Preferences") ? "the options"
      : "what the page keeps";
    if (told.has(what)) return;
    told.add(what);
    note(`The browser's storage is full: ${what} is kept only while this page is open.`, { once: what });
  }

  return { note, storageTrouble };
}
