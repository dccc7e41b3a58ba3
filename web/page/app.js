// The page: the game's main screen and its flow for a phone, upright or sideways, over the
// engine's module. Every rule, draw and text of the game comes from the engine; this module
// lays out the main screen, runs the commands and hands the engine's questions to the screens
// that answer them, each a module of its own: the binding (binding.js), what the page keeps
// (store.js, kept.js), the dialogs (dialogs.js, amount.js, lists.js, drag.js), the market,
// the gun shop, finances, options, high scores, history, about and saved games, the chase,
// what the player hears and feels (feedback.js), the Back button (back.js), the menu, other
// tabs (tabs.js) and updates.
import { $, el, button, shown, focusDefault, fill } from "./dom.js";
import { openStore } from "./store.js";
import { createFeedback, switchKey } from "./feedback.js";
import { createBack } from "./back.js";
import { createTabs } from "./tabs.js";
import { createKeeper } from "./kept.js";
import { bindEngine } from "./binding.js";
import { createNotes } from "./notes.js";
import { createDialogs } from "./dialogs.js";
import { createAmountDialog } from "./amount.js";
import { districtPicker } from "./lists.js";
import { createChase } from "./chase.js";
import { openMarket } from "./market.js";
import { openGunShop } from "./guns.js";
import { openFinances } from "./finances.js";
import { createOptions } from "./options.js";
import { createScores } from "./scores.js";
import { showAbout } from "./about.js";
import { showHistory } from "./history.js";
import { createSavedGames } from "./saved.js";
import { wireMenu } from "./menu.js";
import { watchUpdates } from "./updates.js";
import { createLanguage } from "./language.js";
import { showHelp } from "./help.js";

let M = null;            // the engine's binding, once it has started
let texts = null;        // the game's texts, bounds and names that the page needs, from the engine
let viewWords = null;    // the desktop's main screen's words (its labels), from the engine
let E = null;            // the engine's enumerations by name (texts.enums)
let screens = null;      // the screens over the engine, made once it has started
let busy = 0;            // commands and engine operations in progress: the screens start no other
let engineOps = 0;       // engine operations in progress (waiting for the player, maybe)

const notes = createNotes();
const note = notes.note;
const store = openStore(() => window.localStorage, (kind, key) => notes.storageTrouble(kind, key, switchKey));
const feedback = createFeedback(store);
const back = createBack();
const dialogs = createDialogs(back);
const { modal, messageBox } = dialogs;
const others = createTabs(store);
const keeper = createKeeper(store, {
  plays: () => others.plays(),
  current() {
    if (!M) return null;
    if (engineOps) return undefined;   // half-way through an operation: kept before and after it
    const bytes = M.image();
    if (!bytes.length) return null;
    const s = state();
    return { bytes, name: screens.saved.name(), changed: s.changed, history: s.history,
      summary: { day: `${s.day}/${s.numDays}`, district: s.districts[s.location] ?? "", total: M.money(s.netWorth) } };
  },
});
const language = createLanguage(store);
let said = null;         // the page's texts about languages and help, from the engine
const takeOverWhenQuiet = watchUpdates(() => !!M && !busy && state().opening);

// --- the engine -----------------------------------------------------------------------

function setBusy(delta) {
  busy += delta;
  document.body.dataset.busy = String(busy);
}
// Runs an engine operation that may ask the player (it waits for the answers). The game in
// progress is kept once no operation is under way: a game half-way through a day is not one.
async function engine(name, ...args) {
  setBusy(1);
  engineOps++;
  try {
    return await M[name](...args);
  } finally {
    engineOps--;
    setBusy(-1);
    if (!engineOps) keeper.soon();
  }
}
const state = () => M.state();
// The calls that change the game have it kept afterwards.
const changesGame = new Set(["buy", "sell", "dropUnits", "dragBuy", "dragSell", "buyGun", "gunsAway", "financeClose", "markUnsaved"]);
// A trade the engine made: the player feels it.
const traded = (n) => { if (n > 0) feedback.buzz("trade"); return n; };

// --- sound switch ----------------------------------------------------------------------

function showSoundSwitch() {
  const on = feedback.on();
  $("soundButton").setAttribute("aria-pressed", String(on));
  $("soundButton").innerHTML = '<svg viewBox="0 0 24 24" width="24" height="24" aria-hidden="true" fill="none" stroke="currentColor" stroke-width="2">' +
    '<path d="M4 9h4l5-4v14l-5-4H4z" fill="currentColor"/>' +
    (on ? '<path d="M16 8.5a5 5 0 0 1 0 7M18.5 6a8.5 8.5 0 0 1 0 12"/>' : '<path d="M16 9l6 6M22 9l-6 6"/>') + "</svg>";
  if (texts) $("soundButton").setAttribute("aria-label", on ? texts.page.soundOn : texts.page.soundOff);
}

// --- the engine's host: its questions, answered by the page -----------------------------

function makeHost(chase) {
  return {
    update() { if (!busy) render(); else renderFigures(); },
    sound: (which) => feedback.sound(texts.sounds[which]),
    message: (text) => messageBox(text),
    yesNo: (question) => dialogs.yesNoBox(question),
    chase: (heading, health, guns, canFight) => chase.ask(heading, health, guns, canFight),
    chaseState: (heading, health, guns) => chase.show(heading, health, guns),
    chaseOver: () => chase.over(),
    askName(name, rank) {
      const w = M.form("CPlayerNameDlg");
      return modal(w.windowTitle, (d, close) => {
        const input = el("input", { type: "text", value: name, id: "nameInput", autofocus: true, maxlength: 40, autocomplete: "nickname" });
        d.append(el("p", { text: w.rankLabel + rank }), el("label", { for: "nameInput", text: w.promptLabel }));
        input.addEventListener("keydown", (e) => { if (e.key === "Enter") close(input.value); });
        d.append(input, el("div", { class: "buttons" }, button(w.continueButton, () => close(input.value))));
      }, { escapeValue: null });
    },
    lockScores: () => others.lockScores(),
    unlockScores: () => others.unlockScores(),
  };
}

// --- the opening screen and the main screen -----------------------------------------------

function renderFigures(s = state()) {
  const district = s.location >= 0 && s.location < s.districts.length ? s.districts[s.location] : "";
  // Each figure read out after its label on the desktop's main screen.
  const set = (id, text, label) => {
    $(id).textContent = text;
    $(id).setAttribute("aria-label", viewWords[label] + " " + text);
  };
  set("dayValue", `${s.day}/${s.numDays}`, "dayLabel");
  set("districtValue", district, "districtLabel");
  set("cashValue", M.money(s.cash), "cashLabel");
  set("bankValue", M.money(s.bank), "bankLabel");
  set("debtValue", M.money(s.debt), "debtLabel");
  set("totalValue", M.money(s.netWorth), "totalLabel");
  set("healthValue", String(s.health), "healthLabel");
  $("healthBar").value = Math.max(0, Math.min(100, s.health));
  set("gunsValue", String(s.guns), "gunsLabel");
  $("log").textContent = s.log.replace(/\r\n?/g, "\n");
  $("log").scrollTop = $("log").scrollHeight;
  return s;
}

// The opening screen offers the game in progress kept from an earlier visit (or played in
// another tab) beside a new one.
let openingAsked = 0;
async function showOpening() {
  const kept = keeper.read();
  $("openingContinue").hidden = !kept;
  $("openingNew").classList.toggle("primary", !kept);
  $("keptSummary").hidden = !kept;
  if (!kept) return;
  const s = kept.summary;
  $("keptSummary").textContent = s ? fill(texts.page.keptSummary, s.day, s.district, s.total) : "";
  const asked = ++openingAsked;
  if (await others.playedElsewhere() && asked === openingAsked) {
    $("keptSummary").textContent += texts.page.keptElsewhere;
  }
}

let guardSpent = false;   // the player pressed Back on the main screen once: the next Back leaves
function render() {
  if (!M) return;
  const s = state();
  const wasOpening = !$("opening").hidden;
  $("opening").hidden = !s.opening;
  $("game").hidden = s.opening;
  back.guard(!s.opening && !s.ended && !guardSpent ? leaveGameOnBack : null);
  if (s.opening) {
    showOpening();
    takeOverWhenQuiet();
  } else {
    renderFigures(s);
    $("jetButton").hidden = s.lastDay;
    $("endGameButton").hidden = !s.lastDay;
    $("financesButton").disabled = !s.finances;
    $("gunsButton").disabled = !s.gunShop;
    $("hospitalButton").disabled = !s.hospital;
    for (const id of ["jetButton", "endGameButton", "buySellButton"]) $(id).disabled = s.ended;
    if (s.ended) for (const id of ["financesButton", "gunsButton", "hospitalButton"]) $(id).disabled = true;
    if (wasOpening) window.scrollTo(0, 0);
  }
  if (!document.querySelector("dialog[open]") && !shown(document.activeElement)) focusDefault();
}
function leaveGameOnBack() {
  guardSpent = true;
  keeper.keepNow();
  note(texts.page.gameKept);
}

// What a day became (a DayState).
async function afterDay(day) {
  render();
  if (day === E.DayState.Dead) return finishGame();
  if (day === E.DayState.OneDayLeft) await messageBox(texts.oneDayLeft);
}

// This tab plays the game on screen from now on (new, opened or continued), and keeps it.
function playHere() {
  others.claim();
  keeper.fresh();
  guardSpent = false;
  keeper.soon();
}

async function newGame(offerExit = false) {
  const s = state();
  const w = M.form("CNewGameDlg");
  const d = await modal(w.windowTitle, (dlg, close) => {
    const picker = districtPicker(s.districts, -1, w["districtList.accessibleName"]);
    dlg.append(el("p", { text: w.promptLabel }), picker.box, el("div", { class: "buttons" },
      button(w.newGameButton, () => close(picker.chosen()), { class: "primary" }),
      button(offerExit ? texts.page.exit : w.cancelButton, () => close(null))));
  });
  if (d === null || d < 0) {
    if (offerExit) {
      screens.saved.setName(null);
      await engine("closeGame");
      keeper.keepNow();
      others.release();
      render();
    }
    return;
  }
  if (!(await screens.saved.askKeepGame())) return;
  screens.saved.setName(null);
  playHere();
  await afterDay(await engine("newGame", d));
}

async function continueGame() {
  const kept = keeper.read();
  if (!kept) return showOpening();
  const outcome = await screens.saved.openBytes(kept.bytes, { quiet: true });
  if (outcome !== E.OpenOutcome.Loaded) {   // not a game this page wrote: it goes
    keeper.drop();
    return render();
  }
  if (kept.changed) M.markUnsaved();
  M.restoreHistory(kept.history.flat());
  screens.saved.setName(kept.name);
  playHere();
  render();
  if (state().today === E.DayState.Dead) await finishGame();
}

async function jet() {
  const s = state();
  const w = M.form("CJetDlg");
  const d = await modal(w.windowTitle, (dlg, close) => {
    const picker = districtPicker(s.districts, s.location, w["districtList.accessibleName"]);
    dlg.append(el("p", { text: texts.currentLocation + (s.districts[s.location] ?? "") }),
      el("p", { text: w.promptLabel }), picker.box, el("div", { class: "buttons" },
        button(w.okButton, () => close(picker.chosen()), { class: "primary" }), button(w.cancelButton, () => close(null))));
  });
  if (d === null || d < 0) return;
  await afterDay(await engine("jet", d));
}

async function finishGame() {
  const rank = await engine("endGame");
  keeper.keepNow();   // an ended game is no game in progress: it is not kept
  others.release();
  const message = M.endMessage();
  if (message) await messageBox(message);
  if (!M.storageOk()) await messageBox(texts.scoreKeptUntilQuit);
  render();
  await screens.scores.show(rank > 0 ? rank - 1 : -1);
  await newGame(true);
}

// --- the screens over the engine ----------------------------------------------------------

function makeScreens(binding) {
  const ctx = { M: binding, E, texts, dialogs, language, said, amountDialog: createAmountDialog(binding, texts, dialogs), feedback, traded, engine };
  return {
    ctx,
    options: createOptions(ctx),
    scores: createScores(ctx),
    saved: createSavedGames({ ...ctx, store, keeper, render, afterDay, playHere }),
  };
}

async function market() {
  const how = await openMarket(screens.ctx);
  render();
  if (how === "dead") return finishGame();
}

async function gunShop() {
  await openGunShop(screens.ctx);
  render();
}

async function finances() {
  await openFinances(screens.ctx);
  render();
}

async function hospital() {
  await engine("hospital");
  render();
}

async function options() {
  await screens.options.open();
  takePreferences();
  render();
}

// Options another tab has stored: taken once no engine operation runs and no Options sheet
// is open here (its OK stores every value it shows).
let preferencesChanged = false;
function takePreferences() {
  if (!preferencesChanged || !M || engineOps || screens.options.isOpen()) return;
  preferencesChanged = !M.reloadPreferences();
}

// --- commands ------------------------------------------------------------------------------

const commands = {
  new: () => newGame(), save: () => screens.saved.saveGame(), open: () => screens.saved.openSaved(),
  export: () => screens.saved.exportGame(), import: () => $("importFile").click(), options,
  scores: () => screens.scores.show(), history: () => showHistory(screens.ctx), about: () => showAbout(screens.ctx),
  help: () => showHelp(dialogs, language, said),
};

function guard(fn) {
  return async (...args) => {
    if (busy || !M || document.querySelector("dialog[open]")) return;
    setBusy(1);
    try {
      await fn(...args);
    } catch (err) {
      console.error(err);
      await messageBox(String(err));
    } finally {
      setBusy(-1);
      takePreferences();
      render();
    }
  };
}

function wire() {
  wireMenu(back, (command) => guard(commands[command])());
  $("soundButton").addEventListener("click", () => {
    feedback.toggle();
    showSoundSwitch();
  });
  $("openingNew").addEventListener("click", guard(() => newGame()));
  $("openingContinue").addEventListener("click", guard(continueGame));
  $("jetButton").addEventListener("click", guard(jet));
  $("endGameButton").addEventListener("click", guard(finishGame));
  $("buySellButton").addEventListener("click", guard(market));
  $("financesButton").addEventListener("click", guard(finances));
  $("gunsButton").addEventListener("click", guard(gunShop));
  $("hospitalButton").addEventListener("click", guard(hospital));
  $("importFile").addEventListener("change", guard(async () => {
    const file = $("importFile").files[0];
    $("importFile").value = "";
    if (file) await screens.saved.importGame(file);
  }));
  // Back on the main screen warned once; the player's next touch or key arms it again.
  const rearm = () => {
    if (!guardSpent) return;
    guardSpent = false;
    if (M && !state().opening && !state().ended) back.guard(leaveGameOnBack);
  };
  document.addEventListener("pointerdown", rearm, true);
  document.addEventListener("keydown", rearm, true);
  // The game is kept whenever the page may be going away.
  addEventListener("pagehide", () => keeper.keepNow());
  document.addEventListener("visibilitychange", () => { if (document.visibilityState === "hidden") keeper.keepNow(); });
  // What other tabs write.
  others.on("preferences", () => {
    preferencesChanged = true;
    showSoundSwitch();
    takePreferences();
  });
  others.on("scores", () => screens?.scores.refresh());
  others.on("game", () => { if (M && state().opening) showOpening(); });
  others.on("lost", async () => {
    await messageBox(texts.page.playedElsewhere);
    location.reload();
  });
  showSoundSwitch();
  if (store.blocked) notes.storageTrouble("blocked", "", switchKey);
}

// The engine's module. index.html starts compiling it while the page is still loading; without
// that (or if it failed) the loader fetches and compiles it itself. Rejects when it cannot start.
function loadEngine(compiled) {
  if (!compiled) return createVantorix();
  return new Promise((resolve, reject) => {
    createVantorix({
      instantiateWasm(imports, done) {
        WebAssembly.instantiate(compiled, imports).then((instance) => done(instance), reject);
        return {};
      },
    }).then(resolve, reject);
  });
}


// The engine's words, in the language its catalog gives now: taken at start, and again once
// another language is chosen (the screens read them from the same texts object; each dialog
// asks for its form's words as it opens).
function takeWords(binding = M) {
  texts = Object.assign(texts ?? {}, binding.texts());
  E = texts.enums;
  viewWords = binding.form("CVTrixView");
  showScreenWords(binding.form("CHighScoresDlg").windowTitle);
  notes.useWords(texts.page);
  dialogs.useWords(texts.page);
  showSoundSwitch();
  if (M) render();
}

// The main screen's labels and commands, and the menu's items, in the page's language (the
// page's HTML holds them in English for the moment before the engine has started).
function showScreenWords(scoresTitle) {
  for (const name of ["day", "district", "cash", "bank", "debt", "total", "health", "guns"])
    $(name + "Value").closest("div").querySelector("dt").textContent = viewWords[name + "Label"];
  for (const id of ["jetButton", "endGameButton", "buySellButton", "financesButton", "gunsButton", "hospitalButton"])
    $(id).textContent = viewWords[id];
  $("healthBar").setAttribute("aria-label", viewWords["healthBar.accessibleName"]);
  $("log").setAttribute("aria-label", viewWords["logEdit.accessibleName"]);
  const p = texts.page;
  const items = { new: p.newGame, save: p.save, open: p.openSaved, export: p.exportFile, import: p.importFile,
    options: p.options, scores: scoresTitle, history: p.history, help: said.help, about: p.about };
  for (const [command, word] of Object.entries(items)) document.querySelector(`#menu [data-command="${command}"]`).textContent = word;
  document.title = $("title").textContent = p.title;
  $("openingContinue").textContent = p.continueGame;
  $("opening").querySelector("img").alt = p.openingPicture;
  for (const [id, word] of [["menuButton", p.menu], ["notesRegion", p.notes], ["opening", p.openingScreen], ["game", p.mainScreen]])
    $(id).setAttribute("aria-label", word);
  showStartWords(p);
}

// The opening screen's words while the engine starts, and what it says if it cannot: the page
// keeps them in the player's language, so that the next visit shows them in it from its first
// moment (even where the engine no longer starts) and not only once the engine has given them.
const startWordsKey = "Vantorix/Web/StartWords";
const quietStore = openStore(() => window.localStorage);   // no note when this is not kept
function showStartWords({ newGame, loading, startFailed }) {
  $("openingNew").textContent = newGame;
  $("loading").textContent = loading;
  $("loading").dataset.failed = startFailed;
}
function showKeptStartWords() {
  let kept = null;
  try {
    kept = JSON.parse(quietStore.get(startWordsKey));
  } catch { /* none, or not ours */ }
  const words = ["lang", "newGame", "loading", "startFailed"];
  if (!kept || !words.every((k) => typeof kept[k] === "string") || kept.lang !== language.wanted()) return;
  language.show(kept.lang);
  showStartWords(kept);
}
function keepStartWords() {
  const code = language.current();
  if (code === "en") {
    if (quietStore.get(startWordsKey) !== null) quietStore.remove(startWordsKey);
    return;
  }
  const { newGame, loading, startFailed } = texts.page;
  const value = JSON.stringify({ lang: code, newGame, loading, startFailed });
  if (quietStore.get(startWordsKey) !== value) quietStore.set(startWordsKey, value);
}

// The opening picture, its words in the player's language: the drawing marks its version line,
// which the page gives in the words of the About box. Where that cannot be done, the drawing as
// it stands.
async function openingPicture(src) {
  if (language.current() === "en") return src;
  try {
    const response = await fetch(src);
    const drawing = new DOMParser().parseFromString(await response.text(), "image/svg+xml");
    const version = drawing.getElementById("version");
    if (!response.ok || !version) return src;
    version.textContent = M.form("CPageAboutGeneral").labelVersion;
    return URL.createObjectURL(new Blob([new XMLSerializer().serializeToString(drawing)], { type: "image/svg+xml" }));
  } catch {
    return src;
  }
}

async function start() {
  wire();
  $("openingNew").disabled = true;
  showKeptStartWords();
  let module;
  try {
    module = await loadEngine(await window.vantorixWasm);
  } catch {
    $("loading").textContent = $("loading").dataset.failed;
    return;
  }
  const binding = bindEngine(module, { after: (name) => { if (changesGame.has(name)) keeper.soon(); } });
  const languageTrouble = await language.use(binding);   // before any text is taken from the engine
  said = binding.languageTexts();
  takeWords(binding);
  keepStartWords();
  if (languageTrouble) note(languageTrouble);
  module.store = store;
  module.host = makeHost(createChase({ back, feedback, choices: E.ChaseChoice, form: () => binding.form("CCopChaseDlg") }));
  screens = makeScreens(binding);
  M = binding;
  const seed = new URLSearchParams(location.search).get("seed");
  M.seed(seed !== null ? Number(seed) >>> 0 : (Date.now() ^ (Math.random() * 0x7fffffff)) >>> 0);
  $("loading").hidden = true;
  $("openingNew").disabled = false;
  document.body.dataset.ready = "1";
  performance.mark("vantorix-playable");
  // The opening picture comes once the game can be played: drawing it takes longer than
  // starting the engine on a slow phone.
  const picture = $("opening").querySelector("img");
  picture.addEventListener("load", takeOverWhenQuiet);
  picture.addEventListener("error", takeOverWhenQuiet);
  openingPicture(picture.dataset.src).then((src) => { picture.src = src; });
  document.body.dataset.busy = "0";
  render();
}

start();
