// Saved games: kept in the browser under names the player chooses, exported and imported as
// .vtx files, and the question before a game replaces one that changed since it was saved.
// The name the game on screen was last saved as or opened from is kept here.
import { el, button } from "./dom.js";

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
    const choice = await modal("Vantorix", (d, close) => {
      d.append(el("p", { text: texts.keepGameQuestion }), el("div", { class: "buttons" },
        button("Save", () => close("save"), { autofocus: true }), button("Discard", () => close("discard")),
        button("Cancel", () => close("cancel"))));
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
      const name = n === 1 ? "Vantorix" : `Vantorix ${n}`;
      if (!names.has(name)) return name;
    }
  };

  // Saves the game on screen (or the bytes given: a kept game not on screen) under a name the
  // player chooses. A saved game of that name is replaced only when the player says so, unless
  // it is the one this game was saved as or opened from.
  async function saveGame(bytes = null, own = gameName) {
    if (!bytes && M.state().opening) return false;
    let offered = own ?? freeName();
    for (;;) {
      const name = await modal("Save", (d, close) => {
        const input = el("input", { type: "text", value: offered, id: "saveName", autofocus: true, maxlength: 60 });
        input.addEventListener("keydown", (e) => { if (e.key === "Enter") close(input.value.trim()); });
        d.append(el("label", { for: "saveName", text: "Save the game as:" }), input, el("div", { class: "buttons" },
          button("Save", () => close(input.value.trim()), { class: "primary" }), button("Cancel", () => close(null))));
      });
      if (!name) return false;
      if (name !== own && store.get(savePrefix + name) !== null &&
          !(await yesNoBox(`A saved game named "${name}" is already there. Replace it?`))) {
        offered = name;
        continue;
      }
      const data = bytes ?? M.saveBytes();
      if (!data.length) { await messageBox("The game could not be saved."); return false; }
      if (!store.set(savePrefix + name, keeper.toBase64(data))) {
        store.remove(savePrefix + name);   // not kept by the browser: not shown as if it were
        await messageBox("The game could not be saved: the browser's storage is full.");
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
      await messageBox("This file is not a Vantorix saved game.");
      return E.OpenOutcome.Refused;
    }
    const outcome = await engine("open", bytes);
    if (outcome === E.OpenOutcome.Refused || quiet) render();
    else await afterDay(M.state().today);
    return outcome;
  }

  async function openSaved() {
    let chosen = null;
    for (;;) {
      const names = savedNames();
      if (!names.length) return messageBox("There are no saved games in this browser.");
      const answer = await modal("Open saved game", (d, close) => {
        d.append(el("ul", { class: "saved" }, names.map((n) => el("li", {},
          button(n, () => close({ open: n }), { class: "name", title: n }),
          button("Delete", () => close({ remove: n }), { "aria-label": `Delete ${n}` })))),
        el("div", { class: "buttons" }, button("Cancel", () => close(null))));
      });
      if (!answer) return;
      if (answer.open) { chosen = answer.open; break; }
      if (await yesNoBox(`Delete the saved game "${answer.remove}"?`)) {
        store.remove(savePrefix + answer.remove);
        if (gameName === answer.remove) gameName = null;
      }
    }
    const data = store.get(savePrefix + chosen);
    if (data === null || !(await askKeepGame())) return;
    await openAndPlay(keeper.fromBase64(data), chosen);
  }

  function exportGame() {
    if (M.state().opening) return messageBox("There is no game to export.");
    const bytes = M.saveBytes();
    const a = el("a", { href: URL.createObjectURL(new Blob([bytes], { type: "application/octet-stream" })), download: (gameName ?? "Vantorix") + ".vtx" });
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
