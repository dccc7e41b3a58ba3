// Saved games: kept in the browser under names the player chooses, exported and imported as
// .vtx files, and the question before a game replaces one that changed since it was saved.
// The name the game on screen was last saved as or opened from is kept here.
import { el, button, fill } from "./dom.js";

// createSavedGames(ctx): ctx has the engine's binding (M, E, texts), the store, the keeper of
// the game in progress, the dialogs, and the page's engine(), render(), afterDay() and playHere().
export function createSavedGames({ M, E, texts, store, keeper, dialogs: { modal, messageBox, yesNoBox }, engine, render, afterDay, playHere }) {
  let gameName = null;   // the saved game this game was last saved as or opened from

  // Before a game replaces the one in progress (on screen, or kept from an earlier visit): asks
  // to save it when it changed since it was last saved. False when the player cancelled.
  async function askKeepGame() {
    const s = M.state();
    const kept = s.opening ? keeper.read() : null;
    if (s.opening ? !kept?.changed : !s.changed) return true;
    const w = texts.page;
    const choice = await modal(w.title, (d, close) => {
      d.append(el("p", { text: texts.keepGameQuestion }), el("div", { class: "buttons" },
        button(w.save, () => close("save"), { autofocus: true }), button(w.discard, () => close("discard")),
        button(w.cancel, () => close("cancel"))));
    }, { escapeValue: "cancel" });
    if (choice === "cancel") return false;
    if (choice === "save") return kept ? saveGame(kept.bytes, kept.name) : saveGame();
    return true;
  }

  const savePrefix = "Vantorix/SavedGames/";
  const savedNames = () => store.keys(savePrefix).map((k) => k.slice(savePrefix.length)).sort();
  // The name offered for a game saved for the first time: one no saved game has yet.
  const freeName = () => {
    const names = new Set(savedNames());
    for (let n = 1; ; n++) {
      const name = n === 1 ? texts.page.title : fill(texts.page.savedName, n);
      if (!names.has(name)) return name;
    }
  };

  // Saves the game on screen (or the bytes given: a kept game not on screen) under a name the
  // player chooses. A saved game of that name is replaced only when the player says so, unless
  // it is the one this game was saved as or opened from.
  async function saveGame(bytes = null, own = gameName) {
    if (!bytes && M.state().opening) return false;
    const w = texts.page;
    let offered = own ?? freeName();
    for (;;) {
      const name = await modal(w.save, (d, close) => {
        const input = el("input", { type: "text", value: offered, id: "saveName", autofocus: true, maxlength: 60 });
        input.addEventListener("keydown", (e) => { if (e.key === "Enter") close(input.value.trim()); });
        d.append(el("label", { for: "saveName", text: w.saveAs }), input, el("div", { class: "buttons" },
          button(w.save, () => close(input.value.trim()), { class: "primary" }), button(w.cancel, () => close(null))));
      });
      if (!name) return false;
      if (name !== own && store.get(savePrefix + name) !== null &&
          !(await yesNoBox(fill(w.replaceQuestion, name)))) {
        offered = name;
        continue;
      }
      const data = bytes ?? M.saveBytes();
      if (!data.length) { await messageBox(w.saveFailed); return false; }
      if (!store.set(savePrefix + name, keeper.toBase64(data))) {
        store.remove(savePrefix + name);   // not kept by the browser: not shown as if it were
        await messageBox(w.saveFull);
        return false;
      }
      if (!bytes) gameName = name;
      render();
      return true;
    }
  }

  // Opens a saved game's bytes; what the opened day is comes from the engine, as after a Jet
  // (quiet: the game in progress taken up again, which tells nothing it told before). A refused
  // file changes nothing. Returns the engine's outcome (an OpenOutcome).
  async function openBytes(bytes, { quiet = false } = {}) {
    if (bytes.length > texts.maxSavedGameBytes) {
      await messageBox(texts.page.notSavedGame);
      return E.OpenOutcome.Refused;
    }
    const outcome = await engine("open", bytes);
    if (outcome === E.OpenOutcome.Refused || quiet) render();
    else await afterDay(M.state().today);
    return outcome;
  }

  async function openSaved() {
    let chosen = null;
    const w = texts.page;
    for (;;) {
      const names = savedNames();
      if (!names.length) return messageBox(w.noSavedGames);
      const answer = await modal(w.openSaved, (d, close) => {
        d.append(el("ul", { class: "saved" }, names.map((n) => el("li", {},
          button(n, () => close({ open: n }), { class: "name", title: n }),
          button(w.delete, () => close({ remove: n }), { "aria-label": fill(w.deleteNamed, n) })))),
        el("div", { class: "buttons" }, button(w.cancel, () => close(null))));
      });
      if (!answer) return;
      if (answer.open) { chosen = answer.open; break; }
      if (await yesNoBox(fill(w.deleteQuestion, answer.remove))) {
        store.remove(savePrefix + answer.remove);
        if (gameName === answer.remove) gameName = null;
      }
    }
    const data = store.get(savePrefix + chosen);
    if (data === null || !(await askKeepGame())) return;
    await openAndPlay(keeper.fromBase64(data), chosen);
  }

  function exportGame() {
    if (M.state().opening) return messageBox(texts.page.nothingToExport);
    const bytes = M.saveBytes();
    const a = el("a", { href: URL.createObjectURL(new Blob([bytes], { type: "application/octet-stream" })), download: (gameName ?? texts.page.title) + ".vtx" });
    document.body.append(a);
    a.click();
    a.remove();
    setTimeout(() => URL.revokeObjectURL(a.href), 10000);
  }

  async function importGame(file) {
    if (!(await askKeepGame())) return;
    const bytes = new Uint8Array(await file.slice(0, texts.maxSavedGameBytes + 1).arrayBuffer());
    await openAndPlay(bytes, file.name.replace(/\.vtx$/i, ""));
  }

  // A file's game replaces the one in progress (a refused file changes nothing).
  async function openAndPlay(bytes, name) {
    const outcome = await openBytes(bytes);
    if (outcome === E.OpenOutcome.Refused) return;
    gameName = outcome === E.OpenOutcome.Loaded ? name : null;   // another version became a new game, with no name
    playHere();
  }

  return {
    name: () => gameName,
    setName: (name) => { gameName = name; },
    askKeepGame, saveGame, openBytes, openSaved, exportGame, importGame,
  };
}
