// Two tabs (or windows, or the installed app beside a tab) of the page at once. Each sees what
// the other writes (the storage event: the options, the sound switch, the high scores, saved
// games and the game in progress), and only one tab plays the game in progress at a time: the
// tab that plays it holds a lock that the browser lets go of when the tab is closed or thrown
// away, and writes its own mark as the game's owner. A tab that takes the game over takes the
// lock from the other, which learns it (from the lock, the owner mark and a message) and stops.
// The high-score table is ranked into under a second lock, one tab at a time.
// Where the browser has no locks (a page served without HTTPS) the owner mark does it alone.

const ownerKey = "Vantorix/Web/GameOwner";
const gameLock = "vantorix-game-in-progress";
const scoresLock = "vantorix-high-scores";

export function createTabs(store, win = window) {
  const id = Math.random().toString(36).slice(2) + Date.now().toString(36);
  const locks = win.navigator.locks;
  const channel = typeof BroadcastChannel === "function" ? new BroadcastChannel("vantorix") : null;
  const listeners = new Map();   // what changed -> handlers
  let playing = false;
  let letGo = null;              // releases the game's lock
  let unlockScores = null;

  const emit = (what, detail) => { for (const fn of listeners.get(what) || []) fn(detail); };
  const lose = () => {
    if (!playing) return;
    playing = false;
    letGo?.();
    letGo = null;
    emit("lost");
  };

  // What another tab's write means here.
  const kinds = [["Vantorix/Preferences/", "preferences"], ["Vantorix/HiScores/", "scores"],
    ["Vantorix/SavedGames/", "saved"], ["Vantorix/Web/Game", "game"]];
  win.addEventListener("storage", (event) => {
    if (event.key === null) {   // the whole storage was cleared
      for (const [, what] of kinds) emit(what);
      return;
    }
    store.forget(event.key);
    if (event.key === ownerKey && playing && event.newValue !== id) lose();
    for (const [prefix, what] of kinds) if (event.key.startsWith(prefix)) emit(what, event.key);
  });
  channel?.addEventListener("message", (event) => {
    if (event.data?.took && event.data.took !== id) lose();
  });

  return {
    on(what, fn) {
      if (!listeners.has(what)) listeners.set(what, []);
      listeners.get(what).push(fn);
    },
    // This tab plays the game in progress from now on; any other tab that played it stops.
    claim() {
      store.set(ownerKey, id);
      channel?.postMessage({ took: id });
      if (playing) return;
      playing = true;
      if (!locks) return;
      const mine = new Promise((resolve) => { letGo = resolve; });
      locks.request(gameLock, { steal: true }, () => mine).catch(() => lose());
    },
    // This tab no longer plays a game (it ended, or the player left it).
    release() {
      if (!playing) return;
      playing = false;
      letGo?.();
      letGo = null;
      if (store.get(ownerKey) === id) store.remove(ownerKey);
    },
    // Whether this tab plays the game in progress (and may keep it).
    plays: () => playing && (store.get(ownerKey) ?? id) === id,
    // Whether another open tab plays the game in progress now.
    async playedElsewhere() {
      if (playing || !locks?.query) return false;
      try {
        const { held } = await locks.query();
        return held.some((lock) => lock.name === gameLock);
      } catch {
        return false;
      }
    },
    // The high-score table's lock: resolves once this tab holds it.
    lockScores() {
      if (!locks) return Promise.resolve();
      return new Promise((granted) => {
        locks.request(scoresLock, () => new Promise((release) => { unlockScores = release; granted(); }))
          .catch(() => granted());
      });
    },
    unlockScores() {
      unlockScores?.();
      unlockScores = null;
    },
  };
}
