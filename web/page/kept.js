// The game in progress, kept in the browser's storage as the saved game's bytes the engine
// writes, after every change and whenever the page is hidden or closed: a reload, a closed
// tab, a tab the browser threw away or a killed browser continues it on the same day with the
// same figures and log (and its history, which a saved game does not carry). Only the tab that
// plays the game keeps it (tabs.js).

const key = "Vantorix/Web/GameInProgress";

const toBase64 = (bytes) => {
  let s = "";
  for (let i = 0; i < bytes.length; i += 0x8000) s += String.fromCharCode(...bytes.subarray(i, i + 0x8000));
  return btoa(s);
};
const fromBase64 = (text) => Uint8Array.from(atob(text), (c) => c.charCodeAt(0));

// current(): what to keep now, { bytes, name, changed, history, summary }, null when there is
// no game to keep, undefined when the game cannot be kept just now (half-way through a day); plays(): whether this tab plays the game. A write the browser does not keep
// stays in the store's memory (store.js tells the player).
export function createKeeper(store, { current, plays }) {
  let written = null;   // the record as last written by this tab

  const keepNow = () => {
    if (!plays()) return;
    const game = current();
    if (game === undefined) return;
    if (!game) {
      if (written !== "") store.remove(key);
      written = "";
      return;
    }
    const record = JSON.stringify({ game: toBase64(game.bytes), name: game.name, changed: game.changed,
      history: game.history, summary: game.summary });
    if (record === written) return;
    written = record;
    store.set(key, record);
  };

  let queued = false;
  return {
    keepNow,
    // Keeps the game once the present task is done (several changes in a row: one write).
    soon() {
      if (queued) return;
      queued = true;
      queueMicrotask(() => {
        queued = false;
        keepNow();
      });
    },
    // The kept game: { bytes, name, changed, history, summary }, or null when there is none
    // (or what is stored is not one).
    read() {
      try {
        const r = JSON.parse(store.get(key));
        if (!r || typeof r.game !== "string") return null;
        return { bytes: fromBase64(r.game), name: typeof r.name === "string" ? r.name : null, changed: !!r.changed,
          history: Array.isArray(r.history) ? r.history : [], summary: r.summary ?? null };
      } catch {
        return null;
      }
    },
    // This tab has just begun to play the game: its next keep writes, whatever is stored.
    fresh() { written = null; },
    // The kept game is given up (the player chose to discard it, or it could not be read).
    drop() {
      store.remove(key);
      written = "";
    },
    toBase64,
    fromBase64,
  };
}
