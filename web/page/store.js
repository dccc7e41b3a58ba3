// The browser's storage, for everything the page keeps: the engine's preferences and high
// scores, the sound switch, saved games and the game in progress. Every access is guarded.
// Where the browser keeps nothing (site data switched off, some private modes: any access
// throws) or refuses a write (its storage full), the value stays in the page's memory instead:
// it reads back for as long as the page is open, and the write answers that it was not kept.

const quotaNames = new Set(["QuotaExceededError", "NS_ERROR_DOM_QUOTA_REACHED"]);
const isQuota = (err) => quotaNames.has(err?.name) || err?.code === 22 || err?.code === 1014;

// openStore(() => window.localStorage): the store over the storage the function gives.
// troubles(kind, key) is called for each write the browser did not keep: kind "full" (its
// storage is full) or "blocked" (it keeps nothing); `blocked` tells the latter from the start.
export function openStore(storageOf, troubles = () => {}) {
  let storage = null;
  try {
    storage = storageOf();
    storage.getItem("Vantorix/probe");   // a blocked storage throws here, if not before
  } catch {
    storage = null;
  }
  const memory = new Map();   // key -> text, or null for a removal the browser did not take

  const attempt = (key, change, fallback) => {
    if (storage) {
      try {
        change(storage);
        memory.delete(key);
        return true;
      } catch (err) {
        memory.set(key, fallback);
        troubles(isQuota(err) ? "full" : "blocked", key);
        return false;
      }
    }
    memory.set(key, fallback);
    return false;
  };

  return {
    blocked: storage === null,
    get(key) {
      if (memory.has(key)) return memory.get(key);
      try {
        return storage ? storage.getItem(key) : null;
      } catch {
        return null;
      }
    },
    // Each gives whether the browser keeps the change.
    set(key, value) { return attempt(key, (s) => s.setItem(key, value), value); },
    remove(key) { return attempt(key, (s) => s.removeItem(key), null); },
    // The keys that start with prefix and hold a value, in the browser and in memory.
    keys(prefix) {
      const found = new Set();
      try {
        if (storage) for (let i = 0; i < storage.length; i++) {
          const key = storage.key(i);
          if (key?.startsWith(prefix)) found.add(key);
        }
      } catch { /* what memory holds is all there is */ }
      for (const [key, value] of memory) {
        if (!key.startsWith(prefix)) continue;
        if (value === null) found.delete(key);
        else found.add(key);
      }
      return [...found];
    },
    // Another tab changed this key in the browser's storage: what this page held in memory for
    // it gives way to the stored value.
    forget(key) { memory.delete(key); },
  };
}
