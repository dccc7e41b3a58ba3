// The browser's Back (Android's Back button, a swipe, the installed app's Back): it closes the
// open dialog, one history entry per dialog, and never leaves a game in progress without a
// word. The page's own entries sit above the one it was loaded on, each marked with its depth;
// the page adds and takes them as dialogs open and close, one traversal at a time.

export function createBack(win = window) {
  const layers = [];   // open dialogs, oldest first, each { onBack }
  let guard = null;    // the game in progress on screen: { onBack }, below every dialog
  let depth = 0;       // the page's entries the history holds now
  let moving = false;  // a traversal the page started is on its way
  const wanted = () => layers.length + (guard ? 1 : 0);
  const depthOf = (state) => (state && Number.isInteger(state.vantorixBack) ? state.vantorixBack : 0);

  function sync() {
    if (moving) return;
    const want = wanted();
    while (depth < want) win.history.pushState({ vantorixBack: ++depth }, "");
    if (depth > want) {
      moving = true;
      win.history.go(want - depth);
    }
  }

  // A page loaded over entries of its earlier life (a reload with dialogs open) first goes
  // back to the entry it was loaded on.
  const stale = depthOf(win.history.state);
  if (stale > 0) {
    moving = true;
    depth = stale;
    win.history.go(-stale);
  } else {
    win.history.replaceState({ vantorixBack: 0 }, "");
  }

  win.addEventListener("popstate", (event) => {
    const now = depthOf(event.state);
    const was = depth;
    depth = now;
    if (moving) {
      moving = false;
      sync();
      return;
    }
    // The player went back this many entries: the newest dialogs hear it first, then the game.
    for (let n = was - now; n > 0; n--) {
      const top = layers[layers.length - 1];
      if (top) top.onBack();
      else if (guard) {
        const g = guard;
        guard = null;
        g.onBack();
      }
    }
    // A dialog that stays open (one that has no way out but its own buttons) gets its entry
    // back once its handler has run.
    queueMicrotask(sync);
  });

  return {
    // A dialog opens: onBack is what Back does to it. Returns the call that tells it closed.
    open(onBack) {
      const layer = { onBack };
      layers.push(layer);
      sync();
      return () => {
        const at = layers.indexOf(layer);
        if (at < 0) return;
        layers.splice(at, 1);
        sync();
      };
    },
    // The game in progress is on screen (onBack: what the first Back does), or not (null).
    guard(onBack) {
      if (!!guard === !!onBack) return;
      guard = onBack ? { onBack } : null;
      sync();
    },
    guarded: () => guard !== null,
  };
}
