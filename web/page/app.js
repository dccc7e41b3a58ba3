// The page: the game's screens for a phone, upright or sideways, over the engine's module.
// Every rule, draw and text of the game comes from the engine; this file lays out what the
// engine returns, asks the player, and hands the answers back. What the page keeps (storage.js),
// what the player hears and feels (feedback.js), the Back button (back.js), other tabs
// (tabs.js), the game in progress (kept.js) and the History chart (chart.js) have modules of
// their own.
import { openStore } from "./store.js";
import { createFeedback } from "./feedback.js";
import { createBack } from "./back.js";
import { createTabs } from "./tabs.js";
import { createKeeper } from "./kept.js";
import { bindEngine } from "./binding.js";

const $ = (id) => document.getElementById(id);
let M = null;            // the engine's module
let texts = null;        // the game's texts, bounds and names that the page needs, from the engine
let E = null;            // the engine's enumerations by name (texts.enums)
let busy = 0;            // commands and engine operations in progress: the screens start no other
let engineOps = 0;       // engine operations in progress (waiting for the player, maybe)
let gameName = null;     // the saved game this game was last saved as or opened from

// --- small DOM helpers ----------------------------------------------------------------

function el(tag, attrs = {}, ...children) {
  const node = document.createElement(tag);
  for (const [k, v] of Object.entries(attrs)) {
    if (v === undefined || v === null || v === false) continue;
    if (k === "class") node.className = v;
    else if (k === "text") node.textContent = v;
    else if (k.startsWith("on")) node.addEventListener(k.slice(2), v);
    else node.setAttribute(k, v === true ? "" : v);
  }
  for (const c of children.flat()) if (c !== null && c !== undefined) node.append(c);
  return node;
}
const button = (text, onclick, attrs = {}) => el("button", { type: "button", onclick, ...attrs }, text);
const money = (n) => M.money(n);
const shown = (node) => node && node !== document.body && node.isConnected && node.getClientRects().length > 0 && !node.disabled;
const touchFirst = () => matchMedia("(pointer: coarse)").matches;

// --- what the page keeps, and the notes that say what it could not keep --------------------

const troublesTold = new Set();
function whatIsKept(key) {
  if (key.startsWith("Vantorix/HiScores/")) return "the high-score table";
  if (key.startsWith("Vantorix/SavedGames/")) return "the saved game";
  if (key.startsWith("Vantorix/Web/Game")) return "the game in progress";
  if (key === feedback.switchKey) return "the sound switch";
  if (key.startsWith("Vantorix/Preferences")) return "the options";
  return "what the page keeps";
}
const store = openStore(() => window.localStorage, (kind, key) => {
  if (kind === "blocked") return note(blockedNote, { once: "blocked" });
  const what = whatIsKept(key);
  if (troublesTold.has(what)) return;
  troublesTold.add(what);
  note(`The browser's storage is full: ${what} is kept only while this page is open.`, { once: what });
});
const blockedNote = "This browser keeps nothing for this page (its site data is switched off): the game, the high scores, " +
  "saved games and the options last only while the page is open.";

// A note under the title bar, until the player closes it; one marked `once` is shown once
// while the page is open, any other again once it was closed.
const notesShown = new Map();
function note(text, { once } = {}) {
  const id = once ?? text;
  if (notesShown.has(id) && (once || notesShown.get(id).isConnected)) return;
  const item = el("p", { class: "note" }, el("span", { text }));
  item.append(button("\u00d7", () => item.remove(), { "aria-label": "Close this note", class: "icon" }));
  notesShown.set(id, item);
  $("notes").append(item);
}

const feedback = createFeedback(store);
const back = createBack();
const others = createTabs(store);
const keeper = createKeeper(store, {
  plays: () => others.plays(),
  current() {
    if (!M) return null;
    if (engineOps) return undefined;   // half-way through an operation: kept before and after it
    const bytes = M.image();
    if (!bytes.length) return null;
    const s = state();
    return { bytes, name: gameName, changed: s.changed, history: s.history,
      summary: { day: `${s.day}/${s.numDays}`, district: s.districts[s.location] ?? "", total: money(s.netWorth) } };
  },
});

// --- dialogs ----------------------------------------------------------------------------

// Where focus goes when nothing else holds it: the main command of the screen shown.
function focusDefault() {
  const first = ["jetButton", "endGameButton", "openingContinue", "openingNew"].map($).find(shown);
  first?.focus({ preventScroll: true });
}

// A modal dialog. build(body, close, dialog) fills it; the promise resolves with what close()
// is given. Escape and Back resolve with `escapeValue` unless it is undefined, in which case
// they do nothing. Its title, anything marked "keep-top" (the figures a dialog is about) and
// its last row of buttons stay in view; the rest scrolls between them.
function modal(title, build, { escapeValue = null, label } = {}) {
  return new Promise((resolve) => {
    const heading = el("h2", { text: title, id: "h" + Math.random().toString(36).slice(2) });
    const head = el("div", { class: "dialog-head" }, heading);
    const body = el("div", { class: "dialog-body" });
    const dlg = el("dialog", { "aria-labelledby": heading.id, "aria-label": label }, head, body);
    const opener = document.activeElement;
    let done = false, backClosed = null;
    const close = (value) => {
      if (done) return;
      done = true;
      backClosed?.();
      dlg.close();
      dlg.remove();
      if (shown(opener)) opener.focus({ preventScroll: true });
      else if (!document.querySelector("dialog[open]")) focusDefault();
      resolve(value);
    };
    const escape = () => { if (escapeValue !== undefined) close(escapeValue); };
    dlg.addEventListener("cancel", (e) => {
      e.preventDefault();
      escape();
    });
    build(body, close, dlg);
    for (const keep of body.querySelectorAll(":scope > .keep-top")) head.append(keep);
    const buttons = body.querySelector(":scope > .buttons:last-child");
    if (buttons) dlg.append(buttons);
    document.body.append(dlg);
    dlg.showModal();
    backClosed = back.open(escape);
    const first = dlg.querySelector("[autofocus]") || dlg.querySelector("button:not([disabled]), input");
    if (first) first.focus({ preventScroll: true });
    dlg.scrollTop = 0;
  });
}

function messageBox(text, title = "Vantorix") {
  return modal(title, (d, close, dlg) => {
    dlg.setAttribute("role", "alertdialog");
    d.append(el("p", { text }), el("div", { class: "buttons" }, button("OK", () => close(), { autofocus: true })));
  }, { escapeValue: null });
}

function yesNoBox(question) {
  return modal("Vantorix", (d, close, dlg) => {
    dlg.setAttribute("role", "alertdialog");
    d.append(el("p", { text: question }),
      el("div", { class: "buttons" }, button("Yes", () => close(true), { autofocus: true }), button("No", () => close(false))));
  }, { escapeValue: false });
}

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
  $("soundButton").setAttribute("aria-label", on ? "Sound on" : "Sound off");
}

// --- the police chase: one dialog for the whole chase ----------------------------------

let chase = null;
function chaseView(heading, health, guns, canFight) {
  if (!chase) {
    const dlg = el("dialog", { "aria-labelledby": "chaseHeading", id: "chaseDialog" });
    dlg.addEventListener("cancel", (e) => e.preventDefault());   // no way out but the choices
    const v = {
      dlg, heading: el("h2", { id: "chaseHeading" }),
      bar: el("progress", { max: 100, "aria-label": "Health" }), health: el("span"), guns: el("span"),
      resolve: null, lastHealth: health, opener: document.activeElement,
    };
    const choose = (n) => () => { if (v.resolve) { const r = v.resolve; v.resolve = null; r(n); } };
    v.run = button("Run", choose(E.ChaseChoice.Run));
    v.stay = button("Stay", choose(E.ChaseChoice.Stay));
    v.fight = button("Fight", choose(E.ChaseChoice.Fight));
    dlg.append(el("div", { class: "dialog-head" }, v.heading),
      el("div", { class: "dialog-body" }, el("p", { text: "What do you do?" }),
        el("div", { class: "figures" }, el("span", { text: "Health:" }), el("span", {}, v.bar, " ", v.health),
          el("span", { text: "# Guns:" }), v.guns)),
      el("div", { class: "buttons" }, v.run, v.stay, v.fight));
    document.body.append(dlg);
    dlg.showModal();
    v.backClosed = back.open(() => {});   // Back does not end a chase
    chase = v;
  }
  if (health < chase.lastHealth) feedback.buzz("hit");
  chase.lastHealth = health;
  chase.heading.textContent = heading;
  chase.bar.value = Math.max(0, Math.min(100, health));
  chase.health.textContent = health;
  chase.guns.textContent = guns;
  if (canFight !== undefined) chase.fight.disabled = !canFight;
}

// --- the engine's host: its questions, answered by the page -----------------------------

const host = {
  update() { if (!busy) render(); else renderFigures(); },
  sound: (which) => feedback.sound(texts.sounds[which]),
  message: (text) => messageBox(text),
  yesNo: (question) => yesNoBox(question),
  chase(heading, health, guns, canFight) {
    chaseView(heading, health, guns, canFight);
    chase.run.focus();
    return new Promise((resolve) => { chase.resolve = resolve; });
  },
  chaseState(heading, health, guns) { if (chase) chaseView(heading, health, guns); },
  chaseOver() {
    if (!chase) return;
    chase.backClosed();
    chase.dlg.close();
    chase.dlg.remove();
    if (shown(chase.opener)) chase.opener.focus({ preventScroll: true });
    else if (!document.querySelector("dialog[open]")) focusDefault();
    chase = null;
  },
  askName(name, rank) {
    return modal("Enter player name", (d, close) => {
      const input = el("input", { type: "text", value: name, id: "nameInput", autofocus: true, maxlength: 40, autocomplete: "nickname" });
      d.append(el("p", { text: "Rank: " + rank }), el("label", { for: "nameInput", text: "Please enter your name:" }));
      input.addEventListener("keydown", (e) => { if (e.key === "Enter") close(input.value); });
      d.append(input, el("div", { class: "buttons" }, button("Continue", () => close(input.value))));
    }, { escapeValue: null });
  },
  lockScores: () => others.lockScores(),
  unlockScores: () => others.unlockScores(),
};

// --- the opening screen and the main screen -----------------------------------------------

function renderFigures(s = state()) {
  const district = s.location >= 0 && s.location < s.districts.length ? s.districts[s.location] : "";
  const set = (id, text, label) => {
    $(id).textContent = text;
    $(id).setAttribute("aria-label", label + " " + text);
  };
  set("dayValue", `${s.day}/${s.numDays}`, "Day:");
  set("districtValue", district, "District:");
  set("cashValue", money(s.cash), "Cash:");
  set("bankValue", money(s.bank), "Bank:");
  set("debtValue", money(s.debt), "Debt:");
  set("totalValue", money(s.netWorth), "Total:");
  set("healthValue", String(s.health), "Health:");
  $("healthBar").value = Math.max(0, Math.min(100, s.health));
  set("gunsValue", String(s.guns), "Guns:");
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
  $("keptSummary").textContent = s ? `Day ${s.day}, ${s.district}, Total: ${s.total}` : "";
  const asked = ++openingAsked;
  if (await others.playedElsewhere() && asked === openingAsked) {
    $("keptSummary").textContent += ". It is open in another tab: continuing here closes it there.";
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
  note("Your game is kept. Back again leaves Vantorix; the opening screen offers to continue it.");
}

// What a day became (a DayState).
async function afterDay(day) {
  render();
  if (day === E.DayState.Dead) return finishGame();
  if (day === E.DayState.OneDayLeft) await messageBox(texts.oneDayLeft);
}

// One choice of districts: a radio group, one Tab stop, arrows move the choice.
function districtPicker(names, skip) {
  let chosen = -1;
  const radios = [];
  const box = el("div", { class: "districts", role: "radiogroup", "aria-label": "Districts" });
  const choose = (r, focus) => {
    chosen = Number(r.dataset.index);
    for (const o of radios) {
      o.setAttribute("aria-checked", String(o === r));
      o.tabIndex = o === r ? 0 : -1;
    }
    if (focus) r.focus();
  };
  names.forEach((name, i) => {
    if (i === skip) return;
    const r = button(name, () => choose(r, false), { role: "radio", "aria-checked": "false", "data-index": i });
    radios.push(r);
    box.append(r);
  });
  box.addEventListener("keydown", (e) => {
    const at = radios.indexOf(document.activeElement);
    const step = { ArrowDown: 1, ArrowRight: 1, ArrowUp: -1, ArrowLeft: -1 }[e.key];
    if (at < 0 || !step) return;
    e.preventDefault();
    choose(radios[(at + step + radios.length) % radios.length], true);
  });
  if (radios.length) choose(radios[0], false);
  return { box, chosen: () => chosen };
}

// Before a game replaces the one in progress (on screen, or kept from an earlier visit): asks
// to save it when it changed since it was last saved. False when the player cancelled.
async function askKeepGame() {
  const s = state();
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

// This tab plays the game on screen from now on (new, opened or continued), and keeps it.
function playHere() {
  others.claim();
  keeper.fresh();
  guardSpent = false;
  keeper.soon();
}

async function newGame(offerExit = false) {
  const s = state();
  const d = await modal("Starting new game:", (dlg, close) => {
    const picker = districtPicker(s.districts, -1);
    dlg.append(el("p", { text: "Choose an area to start in:" }), picker.box, el("div", { class: "buttons" },
      button("New Game", () => close(picker.chosen()), { class: "primary" }),
      button(offerExit ? "Exit" : "Cancel", () => close(null))));
  });
  if (d === null || d < 0) {
    if (offerExit) {
      gameName = null;
      await engine("closeGame");
      keeper.keepNow();
      others.release();
      render();
    }
    return;
  }
  if (!(await askKeepGame())) return;
  gameName = null;
  playHere();
  await afterDay(await engine("newGame", d));
}

async function continueGame() {
  const kept = keeper.read();
  if (!kept) return showOpening();
  const outcome = await openBytes(kept.bytes, { quiet: true });
  if (outcome !== E.OpenOutcome.Loaded) {   // not a game this page wrote: it goes
    keeper.drop();
    return render();
  }
  if (kept.changed) M.markUnsaved();
  M.restoreHistory(kept.history.flat());
  gameName = kept.name;
  playHere();
  render();
  if (state().today === E.DayState.Dead) await finishGame();
}

async function jet() {
  const s = state();
  const d = await modal("Jet", (dlg, close) => {
    const picker = districtPicker(s.districts, s.location);
    dlg.append(el("p", { text: texts.currentLocation + (s.districts[s.location] ?? "") }),
      el("p", { text: "Choose a destination:" }), picker.box, el("div", { class: "buttons" },
        button("OK", () => close(picker.chosen()), { class: "primary" }), button("Cancel", () => close(null))));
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
  await showScores(rank > 0 ? rank - 1 : -1);
  await newGame(true);
}

let refreshScores = null;   // the open High Scores list's refresh, for a change in another tab
async function showScores(mark = -1) {
  await modal("High Scores", (d, close) => {
    const body = el("tbody");
    const fill = () => {
      body.replaceChildren(...M.highScores().map((r, i) => el("tr", { class: i === mark ? "mark" : null },
        el("td", { class: "name" }, el("span", { text: r.name, title: r.name })), el("td", { text: money(r.money) }),
        el("td", { text: r.alive }))));
    };
    fill();
    refreshScores = () => { mark = -1; fill(); };
    const clear = async () => {
      if (!(await yesNoBox(texts.clearScoresQuestion))) return;
      M.clearScores();
      mark = -1;
      fill();
    };
    d.append(el("p", { text: "Vantorix High Score List" }),
      el("table", { class: "scores", "aria-label": "High scores" }, el("thead", {}, el("tr", {}, el("th", { text: "Name" }),
        el("th", { text: "Money" }), el("th", { text: "Alive" }))), body),
      el("div", { class: "buttons" }, button("Clear", clear), button("Close", () => close(), { autofocus: true })));
  });
  refreshScores = null;
}

// --- the amount questions ---------------------------------------------------------------

function amountDialog(q, { sell = false } = {}) {
  return modal(sell ? (q.title || "Sell Drugs") : q.title, (d, close) => {
    let amount = q.initial;
    const warn = el("p", { class: "warn", role: "status" });
    // On a touch screen the field waits for a tap: the on-screen keyboard would cover Max and OK.
    const text = el("input", { type: "text", inputmode: "numeric", maxlength: 10, value: String(amount), "aria-label": "Amount",
      autofocus: !touchFirst(), enterkeyhint: "done" });
    const slider = el("input", { type: "range", min: q.min, max: q.max, value: amount, "aria-label": "Amount" });
    const payout = el("span"), profit = el("span");
    const show = () => {
      if (!sell) return;
      const f = M.saleFigures(q.price, q.avgPrice, amount);
      payout.textContent = f.payout;
      profit.textContent = f.profit;
    };
    const setAmount = (n) => {
      amount = Math.max(q.min, Math.min(q.max, n));
      text.value = String(amount);
      slider.value = amount;
      warn.textContent = "";
      show();
    };
    text.addEventListener("input", () => {
      text.value = text.value.replace(/[^0-9]/g, "");
      const c = M.checkAmount(text.value, q.min, q.max);
      if (c.ok || c.message === "") { amount = c.amount; slider.value = amount; warn.textContent = ""; show(); }
      else { if (c.amount && !isNaN(c.amount)) amount = c.amount; warn.textContent = c.message; }
    });
    slider.addEventListener("input", () => setAmount(Number(slider.value)));
    const ok = async () => {
      const c = M.checkAmount(text.value, q.min, q.max);
      if (!c.ok) {
        await messageBox(c.message);
        text.focus();
        text.select();
        return;
      }
      close(c.amount);
    };
    text.addEventListener("keydown", (e) => { if (e.key === "Enter") ok(); });
    if (q.info) d.append(el("p", { text: q.info }));
    if (sell) {
      d.append(el("div", { class: "figures" }, el("span", { text: "Payout:" }), payout, el("span", { text: "Profit:" }), profit));
      d.append(el("p", { text: "How many do you sell?" }));
    } else {
      d.append(el("p", { text: q.prompt || "How much?" }));
    }
    d.append(el("div", { class: "amount" },
      button("\u2212", () => setAmount(amount - 1), { "aria-label": "One less" }), text,
      button("+", () => setAmount(amount + 1), { "aria-label": "One more" }), slider), warn,
      el("div", { class: "buttons" }, button("Max", () => setAmount(q.max)),
        button("OK", ok, { class: "primary", autofocus: touchFirst() }), button("Cancel", () => close(null))));
    show();
  });
}

// --- lists with rows that can be picked by tap, arrow keys, or dragged by a finger -------

function listBox(label, columns, rows, { onPick, dragSource, dropTarget } = {}) {
  const box = el("ul", { role: "listbox", "aria-label": label, tabindex: "0" });
  const cls = "row cols" + columns.length;
  const id = label.replace(/\W/g, "");
  // A row is named by what it shows, and described by its columns' titles.
  const wrap = el("div", { class: "list" }, el("div", { class: cls + " head", "aria-hidden": "true", id: id + "Head" },
    columns.map((c) => el("span", { text: c }))), box);
  let selected = -1;
  const items = rows.map((r, i) => {
    const li = el("li", { role: "option", class: cls + (r.colour && r.colour !== "normal" ? " " + r.colour : ""),
      "aria-selected": "false", id: id + i, "data-name": r.cells[0], "aria-describedby": id + "Head",
      "aria-label": r.spoken ? `${r.cells.join(" ")}, ${r.spoken}` : null }, r.cells.flatMap((c) => [el("span", { text: c }), " "]));
    li.addEventListener("click", () => select(i));
    if (dragSource) dragSource(li, r, () => select(i));
    return li;
  });
  box.append(...items);
  function select(i) {
    selected = i;
    items.forEach((li, j) => li.setAttribute("aria-selected", String(i === j)));
    if (i >= 0) box.setAttribute("aria-activedescendant", items[i].id);
    if (onPick) onPick(i);
  }
  box.addEventListener("keydown", (e) => {
    if (!items.length) return;
    if (e.key === "ArrowDown") { select(Math.min(items.length - 1, selected + 1)); e.preventDefault(); }
    if (e.key === "ArrowUp") { select(Math.max(0, selected - 1)); e.preventDefault(); }
  });
  if (dropTarget) wrap.dataset.drop = dropTarget;
  return { wrap, box, selected: () => (selected >= 0 ? rows[selected] : null) };
}

// Finger (or mouse) drag from a row to the other list, with a picture under the finger. Once a
// drag has begun the finger's moves are the page's: the browser neither scrolls nor flings with
// them, so a tap right after the drag is a tap (a fling it had started would swallow it).
function makeDrag(onDrop) {
  return (li, row, select) => {
    let start = null, ghost = null, over = null;
    const targetAt = (x, y) => document.elementFromPoint(x, y)?.closest("[data-drop]") ?? null;
    li.addEventListener("pointerdown", (e) => {
      if (e.button !== 0) return;
      start = { x: e.clientX, y: e.clientY, id: e.pointerId };
    });
    li.addEventListener("touchmove", (e) => { if (ghost && e.cancelable) e.preventDefault(); }, { passive: false });
    li.addEventListener("pointermove", (e) => {
      if (!start || e.pointerId !== start.id) return;
      if (!ghost && Math.hypot(e.clientX - start.x, e.clientY - start.y) < 10) return;
      if (!ghost) {
        select();
        li.setPointerCapture(e.pointerId);
        ghost = el("div", { class: "ghost", "aria-hidden": "true", text: row.cells[0] });
        document.body.append(ghost);
      }
      ghost.style.left = e.clientX + "px";
      ghost.style.top = e.clientY + "px";
      const t = targetAt(e.clientX, e.clientY);
      if (over !== t) { over?.classList.remove("target"); over = t; over?.classList.add("target"); }
      e.preventDefault();
    });
    const end = (e, drop) => {
      if (!start || e.pointerId !== start.id) return;
      const wasDrag = !!ghost;
      ghost?.remove();
      ghost = null;
      over?.classList.remove("target");
      over = null;
      start = null;
      if (wasDrag && drop) {
        const t = targetAt(e.clientX, e.clientY);
        if (t) onDrop(t.dataset.drop, row);
      }
    };
    li.addEventListener("pointerup", (e) => end(e, true));
    li.addEventListener("pointercancel", (e) => end(e, false));
  };
}

// --- the drug market ---------------------------------------------------------------------

async function market() {
  await modal("Buy/Sell", (d, close) => {
    const cash = el("span"), coat = el("span");
    const lists = el("div", { class: "lists" });
    let forSale, carried;
    const fill = () => {
      const m = M.market();
      cash.textContent = m.cash;
      coat.textContent = m.coat;
      const drag = makeDrag((target, row) => {
        if (target === "carried" && row.kind === "sale") dragTrade("buy", row.cells[0]);
        if (target === "forSale" && row.kind === "carried") dragTrade("sell", row.cells[0]);
      });
      const spoken = (r) => (r.colour === "cheap" ? "price crash" : r.colour === "expensive" ? "price spike" : "");
      forSale = listBox("Drugs for sale", ["Drug", "Price"],
        m.forSale.map((r) => ({ kind: "sale", cells: [r.name, r.price], colour: r.colour, spoken: spoken(r) })),
        { dragSource: drag, dropTarget: "forSale" });
      carried = listBox("Your drugs", ["Drug", "Qty", "Price"],
        m.carried.map((r) => ({ kind: "carried", cells: [r.name, r.qty, r.price] })),
        { dragSource: drag, dropTarget: "carried" });
      lists.replaceChildren(el("section", { "aria-label": "Drugs for sale:" }, el("h3", { text: "Drugs for sale:" }), forSale.wrap),
        el("section", { "aria-label": "Your drugs:" }, el("h3", { text: "Your drugs:" }), carried.wrap));
    };
    const buy = async (name) => {
      const offer = M.offerBuy(name);
      if (!offer) return;
      if (offer.refusal) return messageBox(offer.refusal);
      const n = await amountDialog(offer.question);
      if (n === null) return;
      traded(M.buy(name, n));
      fill();
    };
    const sell = async (name) => {
      const q = M.sellQuestion(name);
      if (!q) return;
      const n = await amountDialog(q, { sell: true });
      if (n === null) return;
      traded(M.sell(name, n));
      fill();
    };
    const drop = async (name) => {
      const q = M.dropQuestion(name);
      if (!q) return;
      const n = await amountDialog(q);
      if (n === null) return;
      M.dropUnits(name, n);
      fill();
      const look = await engine("policeLook", name);
      if (look === E.DropLook.Killed) { close("dead"); return; }
      fill();
    };
    async function dragTrade(kind, name) {
      if (state().maxDragDrop) {
        traded(kind === "buy" ? M.dragBuy(name) : M.dragSell(name));
        fill();
      } else if (kind === "buy") await buy(name);
      else await sell(name);
    }
    fill();
    d.append(el("div", { class: "labels keep-top" }, cash, coat), lists, el("div", { class: "buttons" },
      button("Buy -->", () => { const r = forSale.selected(); if (r) buy(r.cells[0]); }, { "aria-label": "Buy" }),
      button("<-- Sell", () => { const r = carried.selected(); if (r) sell(r.cells[0]); }, { "aria-label": "Sell" }),
      button("Drop", () => { const r = carried.selected(); if (r) drop(r.cells[0]); }),
      button("Done", () => close(), { class: "primary" })));
  }).then((how) => { render(); if (how === "dead") return finishGame(); });
}

// --- the gun shop ------------------------------------------------------------------------

async function gunShop() {
  M.openGuns();
  await modal("Gun Shop", (d, close) => {
    const cash = el("span"), coat = el("span"), lists = el("div", { class: "lists" });
    const buyB = button("Buy -->", () => buy(), { "aria-label": "Buy" });
    const sellB = button("<-- Sell", () => away(true), { "aria-label": "Sell" });
    const dropB = button("Drop", () => away(false));
    let forSale, carried;
    const fill = () => {
      const g = M.gunShop();
      cash.textContent = g.cash;
      coat.textContent = g.coat;
      carried = listBox("Your guns", ["Name", "Price", "#"], g.carried.map((r) => ({ cells: [r.name, r.price, r.qty] })));
      forSale = listBox("Guns for sale", ["Name", "Price", "S", "D"], g.forSale.map((r) => ({ cells: [r.name, r.price, r.space, r.damage] })));
      lists.replaceChildren(el("section", {}, el("h3", { text: "Your guns:" }), carried.wrap),
        el("section", {}, el("h3", { text: "Guns for sale:" }), forSale.wrap));
      buyB.disabled = !g.canBuy;
      sellB.disabled = dropB.disabled = !g.canSell;
    };
    const buy = async () => {
      const r = forSale.selected();
      if (!r) return;
      const result = M.buyGun(r.cells[0]);
      if (result && result.refusal) await messageBox(result.refusal);
      else if (result?.bought) feedback.buzz("trade");
      fill();
    };
    const away = async (sell) => {
      const r = carried.selected();
      if (!r) return;
      const q = M.gunQuestion(r.cells[0], sell);
      const n = await amountDialog(q);
      if (n === null) return;
      traded(M.gunsAway(r.cells[0], sell, n));
      fill();
    };
    fill();
    d.append(el("div", { class: "labels keep-top" }, cash, coat), lists,
      el("div", { class: "buttons" }, buyB, sellB, dropB, button("Done", () => close(), { class: "primary" })));
  });
  render();
}

// --- finances: the bank and the loan shark ------------------------------------------------

async function finances() {
  M.openFinances();
  const done = await modal("Finances", (d, close) => {
    const figures = el("div", { class: "figures keep-top" });
    const b = {
      deposit: button("Deposit", () => act("deposit")), withdraw: button("Withdrawl", () => act("withdraw")),
      borrow: button("Borrow", () => act("borrow")), repay: button("Repay Debt", () => act("repay")),
    };
    const fill = () => {
      const f = M.finances();
      figures.replaceChildren(...[["Day:", `${f.day}/${f.numDays}`], ["Cash:", money(f.cash)], ["Bank:", money(f.bank)],
        ["Debt:", money(f.debt)], ["Total:", money(f.total)]].flatMap(([k, v]) => [el("span", { text: k }), el("strong", { text: v })]));
      b.deposit.disabled = !f.canDeposit;
      b.withdraw.disabled = !f.canWithdraw;
      b.borrow.disabled = !f.canBorrow;
      b.repay.disabled = !f.canRepay;
    };
    const act = async (kind) => {
      const fq = M.financeQuestion(kind);
      if (!fq) return;
      if (!fq.question) { if (fq.refusal) await messageBox(fq.refusal); return; }
      const n = await amountDialog(fq.question);
      if (n === null) return;
      M.financeDo(kind, n);
      fill();
    };
    fill();
    d.append(figures, el("fieldset", {}, el("legend", { text: "Bank" }), b.deposit, " ", b.withdraw),
      el("fieldset", {}, el("legend", { text: "Loans" }), b.borrow, " ", b.repay),
      el("div", { class: "buttons" }, button("Done", () => close(true), { class: "primary" }), button("Cancel", () => close(false))));
  }, { escapeValue: false });
  M.financeClose(!!done);
  render();
}

async function hospital() {
  await engine("hospital");
  render();
}

// --- Options and About --------------------------------------------------------------------

// Tabs of a sheet: one Tab stop; the arrows, Home and End choose another page, as a tap does.
function tabs(d, pages, { leave } = {}) {
  const list = el("div", { role: "tablist", class: "keep-top" });
  const panels = [];
  let active = 0;
  const tabButtons = pages.map((p, i) => {
    const id = "t" + Math.random().toString(36).slice(2);
    const panel = el("div", { role: "tabpanel", id: id + "p", "aria-labelledby": id, hidden: i !== 0 }, p.body);
    panels.push(panel);
    return button(p.title, () => go(i), { role: "tab", id, "aria-controls": id + "p", "aria-selected": String(i === 0), tabindex: i === 0 ? 0 : -1 });
  });
  async function go(i, focus = false) {
    if (i !== active) {
      if (leave && !(await leave(active))) return;
      active = i;
      tabButtons.forEach((t, j) => {
        t.setAttribute("aria-selected", String(j === i));
        t.tabIndex = j === i ? 0 : -1;
      });
      panels.forEach((pp, j) => (pp.hidden = j !== i));
    }
    if (focus) tabButtons[i].focus();
  }
  list.addEventListener("keydown", (e) => {
    const to = { ArrowRight: active + 1, ArrowLeft: active - 1, Home: 0, End: pages.length - 1 }[e.key];
    if (to === undefined) return;
    e.preventDefault();
    go((to + pages.length) % pages.length, true);
  });
  list.append(...tabButtons);
  d.append(list, ...panels);
  return { active: () => active, show: (i) => go(i) };
}

const field = (labelText, input) => {
  input.id ||= "f" + Math.random().toString(36).slice(2);
  input.dataset.label = labelText.replace(/:$/, "");
  return [el("label", { for: input.id, text: labelText }), input];
};

// A refused entry: the message names the field, and the field takes the focus, its text
// selected, marked invalid until it is edited.
async function refuse(refusal, fields) {
  if (!refusal) return true;
  const { field: at, message } = refusal;
  const input = fields[at];
  await messageBox(input ? `${input.dataset.label}: ${message}` : message);
  if (input) {
    input.setAttribute("aria-invalid", "true");
    input.addEventListener("input", () => input.removeAttribute("aria-invalid"), { once: true });
    input.focus();
    input.select?.();
  }
  return false;
}

let optionsOpen = false, preferencesChanged = false;
async function options() {
  M.optionsBegin();
  optionsOpen = true;
  const e = M.optionsEntries();
  const ok = await modal("Options", (d, close) => {
    // Drugs page: one row of the table at a time.
    let row = 0;
    const pick = el("select", {}, e.drugs.map((r, i) => el("option", { value: i, text: `${i}: ${r.name}` })));
    const name = el("input", { type: "text" }), minP = el("input", { type: "text", inputmode: "numeric" });
    const maxP = el("input", { type: "text", inputmode: "numeric" }), cheapStr = el("input", { type: "text" });
    const cheap = el("input", { type: "checkbox", id: "optCheap" }), expensive = el("input", { type: "checkbox", id: "optExpensive" });
    cheap.dataset.label = "Cheap";
    expensive.dataset.label = "Expensive";
    const showRow = () => {
      const r = e.drugs[row];
      name.value = r.name; minP.value = r.minPrice; maxP.value = r.maxPrice; cheapStr.value = r.cheapStr;
      cheap.checked = r.cheap; expensive.checked = r.expensive;
    };
    const readDrug = async () => {
      const refusal = M.optionsReadDrug(row, cheap.checked, expensive.checked, cheapStr.value, maxP.value, minP.value, name.value);
      // In the order of the engine's drug fields.
      if (!(await refuse(refusal, [cheap, expensive, cheapStr, maxP, minP, name]))) return false;
      Object.assign(e.drugs[row], { name: name.value, minPrice: minP.value, maxPrice: maxP.value, cheapStr: cheapStr.value,
        cheap: cheap.checked, expensive: expensive.checked });
      pick.options[row].textContent = `${row}: ${name.value}`;
      return true;
    };
    pick.addEventListener("change", async () => {
      const next = Number(pick.value);
      pick.value = row;
      if (!(await readDrug())) return;
      row = next;
      pick.value = row;
      showRow();
    });
    showRow();
    const drugs = el("div", {}, el("div", { class: "form" }, ...field("Drug Number:", pick), ...field("Name:", name),
      ...field("Min Price:", minP), ...field("Max Price:", maxP)),
      el("label", { class: "check" }, cheap, "Cheap"), el("label", { class: "check" }, expensive, "Expensive"),
      el("div", { class: "form" }, ...field("Cheap String:", cheapStr)));
    // Cops page, in the order of the engine's fields.
    const copLabels = ["Base Cop Escape:", "Deputy Escape Modifier:", "Base Hit:", "Deputy Hit Modifier:", "Drop Detection:",
      "Get out of jail:", "Cop Toughness:", "Cop Damage:"];
    const cops = copLabels.map((_, i) => el("input", { type: "text", inputmode: "numeric", value: e.cops[i] }));
    const copsPage = el("div", {}, el("fieldset", {}, el("legend", { text: "Probablities" }),
      el("div", { class: "form" }, ...copLabels.slice(0, 6).flatMap((l, i) => field(l, cops[i])))),
      el("div", { class: "form" }, ...field(copLabels[6], cops[6]), ...field(copLabels[7], cops[7])));
    const readCops = () => refuse(M.optionsReadCops(...cops.map((c) => c.value)), cops);
    // Game page.
    const showMessages = el("input", { type: "checkbox" }), maxDrag = el("input", { type: "checkbox" });
    showMessages.checked = e.game.showMessages;
    maxDrag.checked = e.game.maxDragDrop;
    showMessages.dataset.label = "Show Daily Announcements";
    maxDrag.dataset.label = "Max buy/sell on drag and drop";
    const mult = el("input", { type: "text", inputmode: "numeric", value: e.game.loanMultiplier });
    const minLoan = el("input", { type: "text", inputmode: "numeric", value: e.game.minLoanAmount });
    const gamePage = el("div", {}, el("label", { class: "check" }, showMessages, "Show Daily Announcements"),
      el("label", { class: "check" }, maxDrag, "Max buy/sell on drag and drop"),
      el("fieldset", {}, el("legend", { text: "Loan Shark" }), el("div", { class: "form" },
        ...field("Loan Multiplier", mult), ...field("Min Loan Amount", minLoan))));
    const readGame = () => refuse(M.optionsReadGame(showMessages.checked, maxDrag.checked, mult.value, minLoan.value),
      [showMessages, maxDrag, mult, minLoan]);
    const readers = [readDrug, readCops, readGame];
    const t = tabs(d, [{ title: "Drugs", body: drugs }, { title: "Cops", body: copsPage }, { title: "Game", body: gamePage }],
      { leave: (i) => readers[i]() });
    d.append(el("div", { class: "buttons" },
      button("OK", async () => { if (await readers[t.active()]()) close(true); }, { class: "primary" }),
      button("Cancel", () => close(false))));
  }, { escapeValue: false });
  optionsOpen = false;
  if (!M.optionsEnd(!!ok) && ok) await messageBox(texts.optionsHoldUntilQuit);
  takePreferences();
  render();
}

// Options another tab has stored: taken once no engine operation runs and no Options sheet
// is open here (its OK stores every value it shows).
function takePreferences() {
  if (!preferencesChanged || !M || engineOps || optionsOpen) return;
  preferencesChanged = !M.reloadPreferences();
}

async function about() {
  await modal("About", (d, close) => {
    const icon = () => el("img", { src: "icons/icon.svg", alt: "", width: 48, height: 48 });
    tabs(d, [
      { title: "General", body: el("div", {}, icon(), el("p", { text: "Vantorix for PocketPC" }), el("p", { text: "Version 1.0" }),
        el("p", { text: "Written by the Vantorix team" }), el("p", { text: "https://vantorix.example/" })) },
      { title: "Source", body: el("div", {}, icon(), el("p", { text: "Thanks to:" }),
        el("p", { text: "Qt 6, CMake and GoogleTest, which it is built on" }), el("p", { text: "sox, which made its sounds" }),
        el("p", { text: "Emscripten, which brings it to the browser" })) },
      { title: "Graphics", body: el("div", {}, icon(), el("p", { text: "Opening screen:" }), el("p", { text: "The Vantorix team" })) },
    ]);
    d.append(el("div", { class: "buttons" }, button("OK", () => close(), { class: "primary" })));
  });
}

// --- History: the net worth and a drug's price, day by day --------------------------------

async function history() {
  const s = state();
  const { drawChart } = await import("./chart.js");
  await modal("History", (d, close) => {
    const pick = el("select", { "aria-label": "Show" }, el("option", { value: -1, text: "Net worth" }),
      s.drugNames.map((n, i) => el("option", { value: i, text: n })));
    const box = el("div", { class: "chart-box" });
    const draw = () => {
      const which = Number(pick.value);
      const points = s.history.map((r) => [r[0], which < 0 ? r[1] : r[2 + which]]).filter((p) => which < 0 || p[1] > 0);
      drawChart(box, points, { label: which < 0 ? "Net worth" : s.drugNames[which], format: money });
    };
    pick.addEventListener("change", draw);
    draw();
    d.append(pick, box, el("div", { class: "buttons" }, button("Close", () => close(), { class: "primary" })));
  });
}

// --- saved games: kept in the browser, exported and imported as .vtx files -----------------

const savePrefix = "Vantorix/SavedGames/";
const savedNames = () => store.keys(savePrefix).map((k) => k.slice(savePrefix.length)).sort();
// The name offered for a game saved for the first time: one no saved game has yet.
const freeName = () => {
  const names = new Set(savedNames());
  for (let n = 1; ; n++) if (!names.has(n === 1 ? "Vantorix" : `Vantorix ${n}`)) return n === 1 ? "Vantorix" : `Vantorix ${n}`;
};

// Saves the game on screen (or the bytes given: a kept game not on screen) under a name the
// player chooses. A saved game of that name is replaced only when the player says so, unless
// it is the one this game was saved as or opened from.
async function saveGame(bytes = null, own = gameName) {
  if (!bytes && state().opening) return false;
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
  else await afterDay(state().today);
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
  if (state().opening) return messageBox("There is no game to export.");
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

// --- commands ------------------------------------------------------------------------------

const commands = {
  new: () => newGame(), save: () => saveGame(), open: openSaved, export: exportGame,
  import: () => $("importFile").click(), options, scores: () => showScores(), history, about,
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

// The menu: a button that opens a list of commands; arrows, Home and End move in it, Escape
// and Back close it.
function wireMenu() {
  const menu = $("menu");
  const items = [...menu.querySelectorAll("[role=menuitem]")];
  let backClosed = null;
  const setMenu = (open, focusButton = false) => {
    if (open === !menu.hidden) return;
    menu.hidden = !open;
    $("menuButton").setAttribute("aria-expanded", String(open));
    if (open) {
      backClosed = back.open(() => setMenu(false, true));
      items[0].focus();
    } else {
      backClosed?.();
      backClosed = null;
      if (focusButton) $("menuButton").focus();
    }
  };
  $("menuButton").addEventListener("click", () => setMenu(menu.hidden));
  menu.addEventListener("keydown", (e) => {
    const at = items.indexOf(document.activeElement);
    const to = { ArrowDown: at + 1, ArrowUp: at - 1, Home: 0, End: items.length - 1 }[e.key];
    if (e.key === "Escape" || e.key === "Tab") {
      if (e.key === "Escape") e.preventDefault();
      setMenu(false, e.key === "Escape");
    } else if (to !== undefined) {
      e.preventDefault();
      items[(to + items.length) % items.length].focus();
    }
  });
  document.addEventListener("pointerdown", (e) => {
    if (!menu.hidden && !menu.contains(e.target) && e.target !== $("menuButton")) setMenu(false);
  });
  for (const b of items) b.addEventListener("click", () => { setMenu(false); guard(commands[b.dataset.command])(); });
}

function wire() {
  wireMenu();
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
    if (file) await importGame(file);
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
  others.on("scores", () => refreshScores?.());
  others.on("game", () => { if (M && state().opening) showOpening(); });
  others.on("lost", async () => {
    await messageBox("This game is now played in another tab or window of Vantorix; this one goes back to its opening screen.");
    location.reload();
  });
  showSoundSwitch();
  if (store.blocked) note(blockedNote, { once: "blocked" });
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

async function start() {
  wire();
  $("openingNew").disabled = true;
  let module;
  try {
    module = await loadEngine(await window.vantorixWasm);
  } catch {
    $("loading").textContent = "Vantorix could not start in this browser. A browser that runs WebAssembly plays it.";
    return;
  }
  module.store = store;
  module.host = host;
  M = bindEngine(module, { after: (name) => { if (changesGame.has(name)) keeper.soon(); } });
  texts = M.texts();
  E = texts.enums;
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
  picture.src = picture.dataset.src;
  document.body.dataset.busy = "0";
  render();
}

// --- updates: a newly served version ------------------------------------------------------

// The browser installs a new version's worker beside the one that serves this page. It takes
// over only at a quiet moment (the engine loaded, no game, no dialog, nothing running), and the
// page then reloads into it; a game in progress is never cut short: the new version waits for
// the game's end or the next visit. Nor does it while the opening picture is still coming:
// Chromium holds a waiting version back while the old one is answering a request, for up to
// five minutes when that request began after the take-over was asked for.
let newWorker = null;
let updating = false;
function takeOverWhenQuiet() {
  if (!newWorker || updating || !M || busy || !state().opening || document.querySelector("dialog[open]")) return;
  if (!$("opening").querySelector("img").complete) return;
  updating = true;
  document.body.dataset.updating = "1";
  newWorker.postMessage("take-over");
}
function watchUpdates(registration) {
  const installed = (worker) => {
    if (!worker || !navigator.serviceWorker.controller) return;   // the first install needs no reload
    newWorker = worker;
    takeOverWhenQuiet();
  };
  installed(registration.waiting);
  registration.addEventListener("updatefound", () => {
    const worker = registration.installing;
    worker?.addEventListener("statechange", () => { if (worker.state === "installed") installed(worker); });
  });
  navigator.serviceWorker.addEventListener("controllerchange", () => { if (updating) location.reload(); });
}

if (navigator.serviceWorker && location.protocol !== "file:") {
  navigator.serviceWorker.register("sw.js").then(watchUpdates).catch(() => { /* plays online without it */ });
}
start();
