// The end-to-end scenarios of the browser edition, one set for every browser: each is written
// against a world (world.mjs) that opens phones and tabs in the browser under test, and waits on
// the page's own state (a dialog open, or no engine operation running), never on a time. A
// scenario a browser cannot run names the browser and says why.
import assert from "node:assert/strict";
import { createHash } from "node:crypto";
import { execFileSync } from "node:child_process";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { createRequire } from "node:module";
import { fileURLToPath } from "node:url";

export const scenarios = [];
// skip: why a browser cannot run it, by browser; timeout: for the few that may wait long.
const scenario = (name, fn, { skip = {}, timeout = 300_000 } = {}) => scenarios.push({ name, fn, skip, timeout });

// --- the player's moves ---------------------------------------------------------------------

const settle = (tab) => tab.call("settle");
const tapPage = (tab, css) => tab.tap({ css, page: true });
const figure = (tab, id) => tab.call("text", "#" + id);
const figures = (tab) => tab.call("figures");
const shows = (tab, css) => tab.call("exists", { css: `${css}:not([hidden])`, page: true });

async function menu(tab, item) {
  await tapPage(tab, "#menuButton");
  await tab.tap({ role: "menuitem", name: item, page: true });
}

async function startGame(tab, district = "Bronx") {
  await tapPage(tab, "#openingNew");
  assert.equal(await settle(tab), "Starting new game:");
  await tab.tap(district);
  await tab.tap("New Game");
  await answerAll(tab);
}

// Answers messages with OK and offers with No until nothing is asked.
async function answerAll(tab, { chase = "Run", name = "Tester" } = {}) {
  for (;;) {
    const heading = await settle(tab);
    if (heading === null) return;
    const buttons = await tab.call("names");
    if (buttons.length === 1 && buttons[0] === "OK") await tab.tap("OK");
    else if (buttons.includes("Yes") && buttons.includes("No")) await tab.tap("No");
    else if (buttons.includes("Run")) await tab.tap(buttons.includes(chase) && (await tab.call("enabled", chase)) ? chase : "Run");
    else if (heading === "Enter player name") {
      await tab.call("fill", { css: "input" }, name);
      await tab.tap("Continue");
    } else return;
  }
}

async function jet(tab, to) {
  await tapPage(tab, "#jetButton");
  assert.equal(await settle(tab), "Jet");
  if (to && to !== (await figure(tab, "districtValue"))) await tab.tap(to);
  await tab.tap("OK");
  await answerAll(tab);
}

const forSale = "dialog[open] [aria-label='Drugs for sale']";
const carried = "dialog[open] [aria-label='Your drugs']";
const rowsOf = (tab, list) => tab.eval((css) => [...document.querySelectorAll(css + " [role=option]")]
  .map((r) => ({ name: r.dataset.name, cells: [...r.children].map((c) => c.textContent) })), list);

// Opens the market and buys as many as can be had of the cheapest drug; the market stays open.
async function buyCheapest(tab) {
  await tapPage(tab, "#buySellButton");
  const rows = await rowsOf(tab, forSale);
  const cheapest = rows.reduce((a, b) => (Number(b.cells[1]) < Number(a.cells[1]) ? b : a));
  await tab.tap({ scope: forSale, role: "option", name: cheapest.name });
  await tab.tap("Buy");
  if ((await settle(tab)) === "Vantorix") {   // refused: no money or no room
    await tab.tap("OK");
    return cheapest.name;
  }
  await tab.tap("Max");
  await tab.tap("OK");
  await answerAll(tab);
  return cheapest.name;
}

async function setOptions(tab, page, entries) {
  await menu(tab, "Options");
  assert.equal(await settle(tab), "Options");
  await tab.tap({ role: "tab", name: page });
  for (const [label, value] of Object.entries(entries)) await tab.call("fill", { label }, String(value));
  await tab.tap("OK");
  await answerAll(tab);
}
const setCops = (tab, entries) => setOptions(tab, "Cops", entries);
const optionShown = async (tab, page, label) => {
  await menu(tab, "Options");
  await tab.tap({ role: "tab", name: page });
  const value = await tab.call("value", { label });
  await tab.tap("Cancel");
  return value;
};

// A drop the police always see, then the chase played with one choice to its end.
async function chaseAfterDrop(tab, choice) {
  await buyCheapest(tab);
  await tab.tap({ scope: carried, role: "option", name: (await rowsOf(tab, carried))[0].name });
  await tab.tap("Drop");
  await tab.tap("OK");
  await tab.call("until", () => document.getElementById("chaseDialog"));
  const heading = await tab.call("text", "#chaseHeading");
  let turns = 0;
  for (; turns < 200 && (await tab.call("exists", { css: "#chaseDialog", page: true })); turns++) {
    await settle(tab);
    if (await tab.call("exists", { css: "dialog[open]:last-of-type#chaseDialog", page: true })) await tab.tap(choice);
    else await tab.tap("OK");
  }
  assert.equal(await tab.call("exists", { css: "#chaseDialog", page: true }), false, `the chase ended (${turns} turns)`);
  return { heading, turns };
}

// A game ended at once: shot dead running from the police, ranked under the name given.
async function dieNamed(tab, name) {
  await setCops(tab, { "Drop Detection:": 100, "Base Cop Escape:": 1, "Base Hit:": 100, "Cop Damage:": 10 });
  await chaseAfterDrop(tab, "Run");
  await answerAll(tab, { name });
  assert.equal(await settle(tab), "High Scores");
}
const scoreRows = (tab) => tab.call("texts", "dialog[open] tbody tr");
async function leaveScores(tab) {
  await tab.tap("Close");
  assert.equal(await settle(tab), "Starting new game:");
  await tab.tap("Exit");
  await tab.call("until", () => !document.getElementById("opening").hidden);
}

const exportBytes = async (tab) => {
  const before = await tab.call("downloads");
  await menu(tab, "Export .vtx file");
  await tab.call("until", `() => window.__vtxDownloads.length > ${before}`);
  return Buffer.from(await tab.call("lastDownload"), "base64");
};
const importBytes = (tab, name, bytes) => tab.call("choose", name, bytes.toString("base64"));

// What the player keeps across a reload: a row of the high-score table and the Cop Damage option.
async function expectKept(tab, scoreRow, copDamage) {
  await menu(tab, "High Scores");
  assert.match((await scoreRows(tab)).join("\n"), scoreRow);
  await tab.tap("Close");
  assert.equal(await optionShown(tab, "Cops", "Cop Damage:"), copDamage);
}

// --- whole games and trades -------------------------------------------------------------------

const districts = ["Bronx", "Ghetto", "Central Park", "Manhattan", "Coney Island", "Brooklyn", "Queens", "Staten Island"];

// A whole game by taps, trading every third day; returns when the high-score table shows.
async function wholeGame(tab, name) {
  await startGame(tab, "Bronx");
  for (let days = 0; days < 60 && (await shows(tab, "#game")); days++) {
    if (await shows(tab, "#endGameButton")) break;
    if (days % 3 === 1) {
      await buyCheapest(tab);
      await tab.tap("Done");
      await answerAll(tab);
    }
    if (await shows(tab, "#game")) await jet(tab, districts[(days * 3 + 1) % 8]);
  }
  const [day, of] = (await figure(tab, "dayValue")).split("/").map(Number);
  assert.ok(day === of || Number(await figure(tab, "healthValue")) <= 0, `the game ran to its end (day ${day}/${of})`);
  if (await shows(tab, "#endGameButton")) await tapPage(tab, "#endGameButton");
  await answerAll(tab, { name });
  assert.equal(await settle(tab), "High Scores");
  assert.match(await tab.call("text", "dialog[open] tr.mark"), new RegExp(name));
}

scenario("a whole game by taps, to the high-score table", async (w) => {
  const { tab } = await w.open("?seed=11");
  await wholeGame(tab, "Thumb");
  await leaveScores(tab);
});

// A finger drag from one row to a list, as the touch screen reports it: down, a few moves, up.
async function fingerDrag(tab, from, to) {
  const a = await tab.call("rect", from), b = await tab.call("rect", to);
  const x0 = a.x + a.width / 2, y0 = a.y + a.height / 2, x1 = b.x + b.width / 2, y1 = b.y + Math.min(b.height / 2, 80);
  await tab.drag([...Array(9).keys()].map((i) => [x0 + ((x1 - x0) * i) / 8, y0 + ((y1 - y0) * i) / 8]));
}

scenario("a purchase and a sale by finger drag between the market's lists, and a tap right after a drag acts", async (w) => {
  const { tab } = await w.open("?seed=5");
  await startGame(tab, "Bronx");
  await tapPage(tab, "#buySellButton");
  const rows = await rowsOf(tab, forSale);
  const cheapest = rows.reduce((a, b) => (Number(b.cells[1]) < Number(a.cells[1]) ? b : a)).name;
  const cash = () => tab.call("text", "dialog[open] .labels span");
  const cashBefore = await cash();

  await fingerDrag(tab, { scope: forSale, role: "option", name: cheapest }, { css: carried, page: true });
  await answerAll(tab);
  assert.deepEqual((await rowsOf(tab, carried)).map((r) => r.name), [cheapest], "the drag bought the drug");
  assert.notEqual(await cash(), cashBefore);

  await fingerDrag(tab, { scope: carried, role: "option", name: cheapest }, { css: forSale, page: true });
  await answerAll(tab);
  assert.equal((await rowsOf(tab, carried)).length, 0, "the drag sold it all");

  // A drag that ends over its own list trades nothing.
  await fingerDrag(tab, { scope: forSale, role: "option", name: cheapest }, { css: forSale, page: true });
  assert.equal((await rowsOf(tab, carried)).length, 0);
  // A quick short drag on a row, and Done touched the moment the finger is up: the market closes
  // (a fling the drag started in the browser used to swallow such a tap).
  const done = await tab.call("point", "Done");
  const row = await tab.call("rect", { scope: forSale, role: "option", name: cheapest });
  const [x0, y0] = [row.x + row.width / 2, row.y + row.height / 2];
  await tab.drag([...Array(9).keys()].map((i) => [x0 + i * 5, y0 + i * 3]));
  await tab.tapAt(done.x, done.y);
  assert.equal(await settle(tab), null, "the tap right after the drag closed the market");
});

scenario("a police chase to each of its ends", async (w) => {
  await w.step("run and get away", async (w) => {
    const { tab } = await w.open("?seed=3");
    await startGame(tab, "Bronx");
    await setCops(tab, { "Drop Detection:": 100, "Base Cop Escape:": 100, "Deputy Escape Modifier:": 1 });
    const { heading } = await chaseAfterDrop(tab, "Run");
    assert.match(heading, /HardAss/);
    await answerAll(tab);
    await tab.tap("Done");
    assert.equal(Number(await figure(tab, "healthValue")), 100);
  });
  await w.step("stay and be searched", async (w) => {
    const { tab } = await w.open("?seed=4");
    await startGame(tab, "Bronx");
    await setCops(tab, { "Drop Detection:": 100 });
    await chaseAfterDrop(tab, "Stay");
    await answerAll(tab);
    await tab.tap("Done");
    assert.equal(await settle(tab), null);
  });
  await w.step("shot dead running: the game ends, and the table and the options outlive a reload", async (w) => {
    const { tab } = await w.open("?seed=6");
    await startGame(tab, "Bronx");
    await dieNamed(tab, "Unlucky");
    assert.match((await scoreRows(tab)).join("\n"), /Unlucky.*No/);
    await leaveScores(tab);
    await tab.reload();
    await expectKept(tab, /Unlucky/, "10");
  });
  await w.step("fight with a gun and win", async (w) => {
    const { tab } = await w.open("?seed=8");
    await startGame(tab, "Bronx");
    // A gun costs more than the starting cash: a loan first.
    await tapPage(tab, "#financesButton");
    await tab.tap("Borrow");
    await tab.tap("Max");
    await tab.tap("OK");
    await tab.tap("Done");
    await jet(tab, "Ghetto");
    await tapPage(tab, "#gunsButton");
    const guns = await rowsOf(tab, "dialog[open] [aria-label='Guns for sale']");
    const cheapest = guns.reduce((a, b) => (Number(b.cells[1].slice(1)) < Number(a.cells[1].slice(1)) ? b : a));
    await tab.tap({ scope: "dialog[open] [aria-label='Guns for sale']", role: "option", name: cheapest.name });
    await tab.tap("Buy");
    await answerAll(tab);
    await tab.tap("Done");
    assert.equal(await figure(tab, "gunsValue"), "1");
    await setCops(tab, { "Drop Detection:": 100, "Base Hit:": 1, "Cop Damage:": 1, "Cop Toughness:": 1, "Base Cop Escape:": 1 });
    const { turns } = await chaseAfterDrop(tab, "Fight");
    assert.ok(turns >= 1);
    await answerAll(tab);
    await tab.tap("Done");
    assert.ok(Number(await figure(tab, "healthValue")) > 0);
  });
});

// --- files -----------------------------------------------------------------------------------

scenario("an exported game, the page reloaded and the file imported: the same game, byte for byte", async (w) => {
  const { tab } = await w.open("?seed=21");
  await startGame(tab, "Bronx");
  await jet(tab, "Manhattan");
  await jet(tab, "Queens");
  const before = await figures(tab);
  const first = await exportBytes(tab);
  await tab.reload();
  await importBytes(tab, "game.vtx", first);
  await answerAll(tab);
  assert.deepEqual(await figures(tab), before);
  assert.deepEqual(await exportBytes(tab), first);
});

scenario("a game saved by the desktop engine opens in the page and exports the same bytes", async (w) => {
  if (!w.nativeTrace) return w.skip("no native trace driver given");
  const { tab } = await w.open();
  const file = path.join(os.tmpdir(), `vantorix-native-${process.pid}-${w.browser}.vtx`);
  execFileSync(w.nativeTrace, ["--save", "42", file]);
  w.cleanup(() => fs.rmSync(file, { force: true }));
  await importBytes(tab, "desktop.vtx", fs.readFileSync(file));
  await answerAll(tab);
  assert.ok(await shows(tab, "#game"));
  assert.deepEqual(await exportBytes(tab), fs.readFileSync(file));
});

scenario("a damaged file, and one larger than the engine's bound, is refused with a message and the game in progress is kept", async (w) => {
  const { tab } = await w.open("?seed=9");
  await startGame(tab, "Bronx");
  await jet(tab, "Brooklyn");
  const whole = await exportBytes(tab);
  await jet(tab, "Queens");
  const before = await figures(tab);
  // The first half of a saved game, as a broken download leaves it; then one byte past the
  // largest file a save can write (the engine's kMaxSavedGameBytes, the desktop's bound too),
  // its first bytes a good game's.
  const tooLarge = Buffer.concat([whole, Buffer.alloc(131358 + 1 - whole.length, 0x41)]);
  for (const bytes of [whole.subarray(0, whole.length >> 1), tooLarge]) {
    await importBytes(tab, "bad.vtx", bytes);
    assert.equal(await settle(tab), "Vantorix");
    await tab.tap("Discard");   // the game in progress may go: only a good file replaces it
    assert.equal(await settle(tab), "Vantorix");
    const message = await tab.call("text", "dialog[open] p");
    assert.ok(message.length > 10, `a message that says why: "${message}"`);
    await tab.tap("OK");
    await answerAll(tab);
    assert.deepEqual(await figures(tab), before);
  }
});

scenario("Save asks before it replaces a saved game of that name, and saved games can be deleted, with a question", async (w) => {
  const { tab } = await w.open("?seed=7");
  await startGame(tab, "Bronx");
  await menu(tab, "Save");
  assert.equal(await settle(tab), "Save");
  assert.equal(await tab.call("value", { css: "input" }), "Vantorix", "a first game is offered the first name");
  await tab.tap("Save");
  await jet(tab, "Ghetto");
  await menu(tab, "Save");   // its own name: replaced without a question
  await tab.tap("Save");
  assert.equal(await settle(tab), null);

  await menu(tab, "New game");
  await tab.tap("Queens");
  await tab.tap("New Game");
  await answerAll(tab);
  await menu(tab, "Save");
  assert.equal(await tab.call("value", { css: "input" }), "Vantorix 2", "a second game is offered a free name");
  await tab.call("fill", { css: "input" }, "Vantorix");
  await tab.tap("Save");
  assert.equal(await settle(tab), "Vantorix");
  assert.match(await tab.call("text", "dialog[open] p"), /"Vantorix" is already there\. Replace it\?/);
  await tab.tap("No");
  assert.equal(await settle(tab), "Save", "No goes back to the name");
  await tab.tap("Cancel");
  await menu(tab, "Open saved game");
  assert.deepEqual(await tab.call("names"), ["Vantorix", "Delete Vantorix", "Cancel"]);
  await tab.tap("Vantorix");   // the new game has not changed yet: nothing to ask
  await answerAll(tab);
  assert.equal(await figure(tab, "districtValue"), "Ghetto", "the saved game as it was saved the second time");

  await menu(tab, "Open saved game");
  await tab.tap("Delete Vantorix");
  assert.match(await tab.call("text", "dialog[open] p"), /Delete the saved game "Vantorix"\?/);
  await tab.tap("No");
  assert.deepEqual(await tab.call("names"), ["Vantorix", "Delete Vantorix", "Cancel"]);
  await tab.tap("Delete Vantorix");
  await tab.tap("Yes");
  assert.equal(await settle(tab), "Vantorix");
  assert.match(await tab.call("text", "dialog[open] p"), /no saved games/);
  await tab.tap("OK");
});

// --- nothing lost ------------------------------------------------------------------------------

// The History chart's own account of the days (its label), for comparing two pages.
async function historyLabel(tab) {
  await menu(tab, "History");
  await settle(tab);
  const label = await tab.call("until", () => document.querySelector("dialog[open] svg")?.getAttribute("aria-label"));
  await tab.tap("Close");
  return label;
}
async function continueKept(tab) {
  assert.ok(await shows(tab, "#openingContinue"), "the opening screen offers to continue");
  await tapPage(tab, "#openingContinue");
  await answerAll(tab);
}

scenario("the game in progress continues after a reload, a closed tab and a tab the browser threw away: same day, figures and log", async (w) => {
  const { tab, context } = await w.open("?seed=7");
  await startGame(tab, "Bronx");
  await jet(tab, "Ghetto");
  await buyCheapest(tab);
  await tab.tap("Done");
  await jet(tab, "Queens");
  const before = await figures(tab);
  const days = await historyLabel(tab);
  assert.match(before.log, /\S/);

  await tab.reload();
  assert.match(await tab.call("text", "#keptSummary"), new RegExp(`Day ${before.dayValue}, Queens`));
  await continueKept(tab);
  assert.deepEqual(await figures(tab), before, "after a reload");
  assert.equal(await historyLabel(tab), days, "the history is kept too");
  // Never saved: a new game still asks to save this one.
  await menu(tab, "New game");
  await tab.tap("New Game");
  assert.equal(await settle(tab), "Vantorix");
  assert.match(await tab.call("text", "dialog[open] p"), /Save the game in progress\?/);
  await tab.tap("Cancel");

  await tab.close();
  const reopened = await context.tab("?seed=7");
  await continueKept(reopened);
  assert.deepEqual(await figures(reopened), before, "after the tab was closed and opened again");
  await jet(reopened, "Brooklyn");
  const later = await figures(reopened);

  // Thrown away: what the storage holds as the last move left it (no chance to save on the way
  // out), in a new browser context.
  const stored = await reopened.call("storage");
  await context.close();
  const { tab: fresh } = await w.open("?seed=7", { storage: stored });
  await continueKept(fresh);
  assert.deepEqual(await figures(fresh), later, "after the tab was thrown away");
});

scenario("with the browser's storage blocked a whole game plays from memory, and the page says once that nothing is kept", async (w) => {
  const { tab } = await w.open("?seed=11", { blockStorage: true });
  const notes = () => tab.eval(() => [...document.querySelectorAll("#notes .note span")].map((n) => n.textContent));
  assert.equal((await notes()).length, 1);
  assert.match((await notes())[0], /keeps nothing/);
  await wholeGame(tab, "Memory");
  assert.equal((await notes()).length, 1, "said once");
  await leaveScores(tab);
  await menu(tab, "High Scores");
  assert.match((await scoreRows(tab)).join("\n"), /Memory/, "the score stays for as long as the page is open");
  await tab.tap("Close");
  await tapPage(tab, "#soundButton");
  assert.equal(await tab.call("text", "#soundButton") ?? "", "");
  assert.equal(await tab.eval(() => document.getElementById("soundButton").getAttribute("aria-pressed")), "false");
});

scenario("with the browser's storage full the score stays on screen, and the page tells what it could not keep", async (w) => {
  const { tab } = await w.open("?seed=6");
  await tab.eval(() => {
    // Fills the storage to the last byte it takes.
    let chunk = "x".repeat(1 << 20);
    for (let i = 0; chunk.length; i++) {
      try { localStorage.setItem("filler" + i, chunk); } catch { chunk = chunk.slice(0, chunk.length >> 1); }
    }
  });
  await startGame(tab, "Bronx");
  const notes = () => tab.eval(() => [...document.querySelectorAll("#notes .note span")].map((n) => n.textContent));
  await tab.call("until", () => document.querySelector("#notes .note"));
  assert.match((await notes()).join("\n"), /storage is full: the game in progress is kept only while this page is open/);
  await setCops(tab, { "Drop Detection:": 100, "Base Cop Escape:": 1, "Base Hit:": 100, "Cop Damage:": 10 });
  await chaseAfterDrop(tab, "Run");
  const told = [];
  let waits = 0;
  for (let heading; (heading = await settle(tab)) !== "High Scores";) {
    if (heading === "Buy/Sell") {
      // The market the chase began in is open under it: the game's end comes over it next.
      assert.ok(++waits < 40, "nothing came over the market after the chase");
      await new Promise((r) => setTimeout(r, 250));
    } else if (heading === "Enter player name") {
      await tab.call("fill", { css: "input" }, "Crowded");
      await tab.tap("Continue");
    } else {
      told.push(await tab.call("text", "dialog[open] p"));
      await tab.tap("OK");
    }
  }
  assert.ok(told.includes("Your high score is kept only until you quit."), told.join(" | "));
  assert.match((await scoreRows(tab)).join("\n"), /Crowded/, "the score is on the table");
  await leaveScores(tab);
  const pressed = () => tab.eval(() => document.getElementById("soundButton").getAttribute("aria-pressed"));
  await tapPage(tab, "#soundButton");
  assert.equal(await pressed(), "false", "the sound switch still switches");
  assert.match((await notes()).join("\n"), /high-score table is kept only/);
  assert.match((await notes()).join("\n"), /sound switch is kept only/);
});

// --- the desktop's questions -------------------------------------------------------------------

scenario("Clear asks before it erases the high scores", async (w) => {
  const { tab } = await w.open("?seed=6");
  await startGame(tab, "Bronx");
  await dieNamed(tab, "Asked");
  await tab.tap("Clear");
  assert.equal(await settle(tab), "Vantorix");
  assert.equal(await tab.call("text", "dialog[open] p"), "Are you sure you wish to erase all the high scores?");
  await tab.tap("No");
  assert.match((await scoreRows(tab)).join("\n"), /Asked/);
  await tab.tap("Clear");
  await tab.tap("Yes");
  assert.deepEqual(await scoreRows(tab), []);
  await leaveScores(tab);
});

scenario("an Options refusal names the field and puts the focus back on it", async (w) => {
  const { tab } = await w.open("?seed=7");
  const refused = async (page, label, text, named, alsoWrong = {}) => {
    await menu(tab, "Options");
    await tab.tap({ role: "tab", name: page });
    for (const [other, wrong] of Object.entries(alsoWrong)) await tab.call("fill", { label: other }, wrong);
    await tab.call("fill", { label }, text);
    await tab.tap("OK");
    assert.equal(await settle(tab), "Vantorix");
    assert.match(await tab.call("text", "dialog[open] p"), new RegExp("^" + named + ": "));
    await tab.tap("OK");
    const focused = await tab.call("focused");
    const input = await tab.eval((l) => {
      const label = [...document.querySelectorAll("dialog[open] label")].find((x) => x.textContent.trim() === l);
      const el = document.getElementById(label.htmlFor);
      return { id: el.id, invalid: el.getAttribute("aria-invalid") };
    }, label);
    assert.equal(focused?.id, input.id, `the focus is on ${label}`);
    assert.equal(input.invalid, "true");
    await tab.tap("Cancel");
  };
  await refused("Cops", "Cop Damage:", "11", "Cop Damage");
  await refused("Cops", "Deputy Escape Modifier:", "9", "Deputy Escape Modifier");
  await refused("Drugs", "Min Price:", "cheap", "Min Price");
  // Of several wrong police values the one named is the one the desktop names: Cop Damage is
  // checked before the base escape chance, though it stands after it on the page.
  await refused("Cops", "Cop Damage:", "11", "Cop Damage", { "Base Cop Escape:": "101" });
});

// --- two tabs ---------------------------------------------------------------------------------

scenario("two tabs keep every score and option, and only one of them plays the game in progress", async (w) => {
  const { tab: a, context } = await w.open("?seed=6");
  const b = await context.tab("?seed=6");   // both die in their first chase, as seed 6 does
  await setOptions(a, "Cops", { "Cop Damage:": 7 });
  assert.equal(await optionShown(b, "Cops", "Cop Damage:"), "7", "B sees A's option");
  await setOptions(b, "Cops", { "Drop Detection:": 55 });
  assert.equal(await optionShown(a, "Cops", "Drop Detection:"), "55", "A sees B's option");
  assert.equal(await optionShown(a, "Cops", "Cop Damage:"), "7", "and keeps its own");

  await startGame(a, "Bronx");
  await dieNamed(a, "Alpha");
  await leaveScores(a);
  await startGame(b, "Bronx");
  await dieNamed(b, "Beta");
  assert.match((await scoreRows(b)).join("\n"), /Alpha[\s\S]*|Beta/);
  assert.ok((await scoreRows(b)).some((r) => /Alpha/.test(r)) && (await scoreRows(b)).some((r) => /Beta/.test(r)), "B keeps A's score and its own");
  await leaveScores(b);
  await menu(a, "High Scores");
  assert.ok((await scoreRows(a)).some((r) => /Beta/.test(r)), "A sees B's score");
  await a.tap("Close");

  // A plays a game; B offers to continue it here, and taking it stops it in A.
  await setOptions(a, "Cops", { "Drop Detection:": 30, "Cop Damage:": 5 });
  await startGame(a, "Bronx");
  await jet(a, "Ghetto");
  const played = await figures(a);
  await b.call("until", () => !document.getElementById("openingContinue").hidden);
  await b.call("until", () => /another tab/.test(document.getElementById("keptSummary").textContent));
  await continueKept(b);
  assert.deepEqual(await figures(b), played);
  assert.equal(await settle(a), "Vantorix");
  assert.match(await a.call("text", "dialog[open] p"), /played in another tab/);
  // A reloads. The old page is marked, so that only the new one, ready at its opening screen,
  // ends the wait; a look while the old page goes finds no page and looks again.
  await a.eval(() => { window.__vtxOldPage = true; });
  await a.tap("OK");
  for (let i = 0; ; i++) {
    const back = await a.eval(() => !window.__vtxOldPage && !!document.body?.dataset.ready &&
      document.getElementById("opening")?.hidden === false).catch(() => false);
    if (back) break;
    assert.ok(i < 400, "A comes back from its reload to its opening screen");
    await new Promise((r) => setTimeout(r, 50));
  }
  await jet(b, "Queens");
  await b.eval(() => new Promise((r) => setTimeout(r, 100)));
  assert.ok(!(await shows(a, "#game")), "A, at its opening screen, plays nothing");
  const kept = JSON.parse(Object.fromEntries(await b.call("storage"))["Vantorix/Web/GameInProgress"]);
  assert.equal(kept.summary.district, "Queens", "B's move is the one kept");
});

// --- every phone ---------------------------------------------------------------------------------

// Every dialog of the game, one after another, with a check at each.
async function everyDialog(tab, check) {
  await tapPage(tab, "#buySellButton");
  const rows = await rowsOf(tab, forSale);
  await tab.tap({ scope: forSale, role: "option", name: rows.at(-1).name });   // the last row: the list scrolls to it
  await check("the market");
  const cheapest = rows.reduce((a, b) => (Number(b.cells[1]) < Number(a.cells[1]) ? b : a)).name;
  await tab.tap({ scope: forSale, role: "option", name: cheapest });
  await tab.tap("Buy");
  await check("the amount question");
  await tab.tap("Max");
  await tab.tap("OK");
  await answerAll(tab);
  await tab.tap({ scope: carried, role: "option", name: cheapest });
  await tab.tap("Sell");
  await check("the sale question");
  await tab.tap("Max");   // all sold back: the next round can buy again
  await tab.tap("OK");
  await answerAll(tab);
  await tab.tap("Done");
  await tapPage(tab, "#financesButton");
  await check("finances");
  await tab.tap("Cancel");
  for (const page of ["Drugs", "Cops", "Game"]) {
    await menu(tab, "Options");
    await tab.tap({ role: "tab", name: page });
    await check(`options, ${page}`);
    await tab.tap("Cancel");
  }
  await tapPage(tab, "#jetButton");
  await check("jet");
  await tab.tap("Cancel");
  for (const [item, name] of [["History", "the history"], ["High Scores", "the high scores"], ["About", "about"], ["Save", "save"]]) {
    await menu(tab, item);
    await settle(tab);
    await check(name);
    await tab.tap((await tab.call("names")).find((n) => ["Close", "OK", "Cancel"].includes(n)));
  }
}

scenario("phones from 320x568 to a tablet, upright and sideways: nothing scrolls sideways, and every dialog keeps its title, figures and buttons in view", async (w) => {
  const sizes = [[320, 568], [390, 844], [844, 390], [568, 320], [768, 1024], [1024, 768]];
  const { tab } = await w.open("?seed=12", { width: 390, height: 844 });
  const problems = [];
  let size = "";
  const check = async (where) => {
    const l = await tab.call("layout");
    if (l.overflow > 0 || l.dialogOverflow > 0) problems.push(`${size} ${where}: ${l.overflow} px sideways (dialog ${l.dialogOverflow})`);
    if (l.outside.length) problems.push(`${size} ${where}: out of view: ${l.outside.join(", ")}`);
  };
  for (const [width, height] of sizes) {
    const shownWidth = Math.max(width, w.limits.minWidth ?? 0);   // MiniBrowser is never narrower than 447 px
    size = `${shownWidth}x${height}`;
    await tab.viewport(shownWidth, height);
    await tab.reload();
    await check("the opening screen");
    assert.deepEqual(await tab.call("onScreen", "#openingNew"), [true], `${size}: New game in view`);
    if (await shows(tab, "#openingContinue")) {
      await tapPage(tab, "#openingContinue");
    } else {
      await startGame(tab, "Bronx");
    }
    await answerAll(tab);
    await check("the main screen");
    assert.deepEqual(await tab.call("scrolled"), { x: 0, y: 0 }, `${size}: the main screen opens at its top`);
    assert.ok((await tab.call("onScreen", ".status dd, #jetButton")).every(Boolean), `${size}: the figures and Jet in view`);
    await everyDialog(tab, check);
  }
  assert.deepEqual(problems, []);
});

scenario("long names wrap or are cut, and the scores and saved games stay in view", async (w) => {
  const long = "W".repeat(40), huge = "Z".repeat(5000);
  const storage = [["Vantorix/HiScores/1/Name", long], ["Vantorix/HiScores/1/Money", "90000"], ["Vantorix/HiScores/1/Alive", "Yes"],
    ["Vantorix/HiScores/2/Name", huge], ["Vantorix/HiScores/2/Money", "80000"], ["Vantorix/HiScores/2/Alive", "No"],
    ["Vantorix/SavedGames/" + "M".repeat(60), "AACAPw=="]];
  const { tab } = await w.open("?seed=7", { width: 320, height: 568, storage });
  await menu(tab, "High Scores");
  const l = await tab.call("layout");
  assert.equal(l.overflow, 0);
  assert.equal(l.dialogOverflow, 0);
  const cells = await tab.eval(() => [...document.querySelectorAll("dialog[open] tbody td")].map((td) => {
    const r = td.getBoundingClientRect();
    return { text: td.textContent.slice(0, 8), right: r.right, height: r.height };
  }));
  const width = (await tab.call("size")).width;
  for (const c of cells) {
    assert.ok(c.right <= width, `${c.text} is in view (right ${c.right} of ${width})`);
    assert.ok(c.height < 120, `${c.text}: a row of at most a few lines (${c.height} px)`);
  }
  assert.ok(cells.some((c) => c.text === "$90000") && cells.some((c) => c.text === "No"));
  await tab.tap("Close");
  await menu(tab, "Open saved game");
  assert.equal((await tab.call("layout")).overflow, 0);
  assert.deepEqual(await tab.call("layout").then((x) => x.outside), []);
  await tab.tap("Cancel");
});

// --- Back -------------------------------------------------------------------------------------

scenario("Back closes the open dialog, one at a time, and warns before it leaves a game", async (w) => {
  const { tab } = await w.open("?seed=7", { blankFirst: true });
  await startGame(tab, "Bronx");
  const open = () => tab.eval(() => [...document.querySelectorAll("dialog[open] h2")].map((h) => h.textContent));
  await tapPage(tab, "#buySellButton");
  const rows = await rowsOf(tab, forSale);
  await tab.tap({ scope: forSale, role: "option", name: rows[0].name });
  await tab.tap("Buy");
  await settle(tab);
  assert.equal((await open()).length, 2);
  await tab.back();
  await tab.call("until", () => document.querySelectorAll("dialog[open]").length === 1);
  assert.deepEqual(await open(), ["Buy/Sell"], "Back closed the top dialog only");
  await tab.back();
  await tab.call("until", () => !document.querySelector("dialog[open]"));
  assert.ok(await shows(tab, "#game"));

  // The menu too.
  await tapPage(tab, "#menuButton");
  await tab.back();
  await tab.call("until", () => document.getElementById("menu").hidden);

  // A chase has no way out but its own choices: Back leaves it open.
  await setCops(tab, { "Drop Detection:": 100, "Base Cop Escape:": 100, "Deputy Escape Modifier:": 1 });
  await buyCheapest(tab);
  await tab.tap({ scope: carried, role: "option", name: (await rowsOf(tab, carried))[0].name });
  await tab.tap("Drop");
  await tab.tap("OK");
  await tab.call("until", () => document.getElementById("chaseDialog"));
  await tab.back();
  await tab.eval(() => new Promise((r) => setTimeout(r, 300)));
  assert.ok(await tab.call("exists", { css: "#chaseDialog", page: true }), "the chase is still asking");
  await tab.tap("Run");
  await answerAll(tab);
  await tab.tap("Done");
  assert.equal(await settle(tab), null);

  // On the main screen the first Back only warns; the game stays.
  await tab.back();
  await tab.call("until", () => /Back again leaves/.test(document.getElementById("notes").textContent));
  assert.ok(await shows(tab, "#game"));
  assert.match(await tab.eval(() => location.href), /seed=7/);
  await tab.back();
  await tab.call("until", () => !/seed=7/.test(location.href)).catch(() => {});
  assert.doesNotMatch(await tab.eval(() => location.href).catch(() => "left"), /seed=7/, "the second Back leaves");
});

// --- accessibility ---------------------------------------------------------------------------

const require = createRequire(fileURLToPath(import.meta.url));
const axeSource = fs.readFileSync(require.resolve("axe-core/axe.min.js"), "utf8");

scenario("axe finds no accessibility violation on any screen or dialog", async (w) => {
  const { tab } = await w.open("?seed=12");
  const found = [];
  const audit = async (where) => {
    await tab.eval((src) => { if (!window.axe) (0, eval)(src); }, axeSource);
    const violations = await tab.eval(async () => {
      const r = await window.axe.run(document, { resultTypes: ["violations"] });
      return r.violations.map((v) => `${v.id} (${v.impact}): ${v.nodes.slice(0, 3).map((n) => n.target.join(" ")).join("; ")}`);
    });
    for (const v of violations) found.push(`${where}: ${v}`);
  };
  await audit("the opening screen");
  await tapPage(tab, "#openingNew");
  await audit("the new game picker");
  await tab.tap("New Game");
  await answerAll(tab);
  await audit("the main screen");
  await tapPage(tab, "#menuButton");
  await audit("the menu");
  await tapPage(tab, "#menuButton");
  await everyDialog(tab, audit);
  await setCops(tab, { "Drop Detection:": 100, "Base Cop Escape:": 1, "Base Hit:": 1, "Cop Damage:": 1 });
  await buyCheapest(tab);
  await tab.tap({ scope: carried, role: "option", name: (await rowsOf(tab, carried))[0].name });
  await tab.tap("Drop");
  await tab.tap("OK");
  await tab.call("until", () => document.getElementById("chaseDialog"));
  await settle(tab);
  await audit("the chase");
  await tab.tap("Stay");
  await answerAll(tab);
  await tab.tap("Done");
  await menu(tab, "New game");
  await tab.tap("New Game");
  await audit("the question to keep the game");
  await tab.tap("Cancel");
  await tab.reload();
  await audit("the opening screen with a game to continue");
  assert.deepEqual(found, []);
});

// --- keyboard ---------------------------------------------------------------------------------

scenario("a whole game by keyboard alone in a desktop window, with arrows in the menu, the sheets' tabs and the district picker", async (w) => {
  const { tab } = await w.open("?seed=11", { width: 1280, height: 800, touch: false });
  const focused = () => tab.call("focused");
  const tabTo = async (name) => {
    for (let i = 0; i < 30; i++) {
      if ((await focused())?.name === name) return;
      await tab.press("Tab");
    }
    assert.fail(`Tab never reached ${name}`);
  };
  await tabTo("New game");
  await tab.press("Enter");
  assert.equal(await settle(tab), "Starting new game:");
  assert.deepEqual(await focused(), { name: "Bronx", id: "", role: "radio", tag: "button" });
  await tab.press("ArrowDown");
  assert.equal((await focused()).name, "Ghetto");
  await tab.press("Tab");
  assert.equal((await focused()).name, "New Game", "the district picker is one Tab stop");
  await tab.press("Enter");

  // Arrows in the menu and in the Options sheet's tabs.
  const answerKeys = async () => {
    for (;;) {
      const heading = await settle(tab);
      if (heading === null) return;
      const f = await focused();
      if (heading === "Enter player name") {
        await tab.type("Keys");
        await tab.press("Enter");
      } else if (f?.name === "Yes") {
        await tab.press("Tab");   // No
        await tab.press("Enter");
      } else if (["OK", "Run", "Close"].includes(f?.name)) await tab.press("Enter");
      else return;
    }
  };
  await answerKeys();
  assert.equal((await focused())?.name, "Jet", "after New game the focus is on Jet, not lost");
  await tab.call("focus", { css: "#menuButton", page: true });
  await tab.press("Enter");
  assert.equal((await focused()).name, "New game");
  await tab.press("ArrowDown");
  assert.equal((await focused()).name, "Save");
  await tab.press("End");
  assert.equal((await focused()).name, "About");
  for (let i = 0; i < 4; i++) await tab.press("ArrowUp");   // Help, History, High Scores
  assert.equal((await focused()).name, "Options");
  await tab.press("Enter");
  assert.equal(await settle(tab), "Options");
  assert.equal((await focused()).name, "Drugs");
  await tab.press("ArrowRight");
  assert.deepEqual([(await focused()).name, await tab.call("text", "dialog[open] [role=tab][aria-selected=true]")], ["Cops", "Cops"]);
  await tab.press("Escape");
  await settle(tab);

  // The whole game: Jet, a district by arrow, OK; every question answered by keys.
  for (let day = 0; day < 60; day++) {
    await answerKeys();
    if (!(await shows(tab, "#game"))) break;
    const f = await focused();
    if (f?.name === "End Game") break;
    assert.equal(f?.name, "Jet", `day ${day}: the focus is back on Jet`);
    await tab.press("Enter");
    assert.equal(await settle(tab), "Jet");
    await tab.press(day % 2 ? "ArrowDown" : "ArrowUp");
    await tab.press("Tab");
    await tab.press("Enter");
  }
  await answerKeys();
  if ((await focused())?.name === "End Game") {
    await tab.press("Enter");
    await answerKeys();
  }
  assert.equal(await settle(tab), "Starting new game:", "the game ended, ranked, and a new one is offered");
  await tab.press("Escape");
});

scenario("every control of the main screen has a name and is a 44 px target", async (w) => {
  const { tab } = await w.open();
  await startGame(tab, "Bronx");
  const controls = await tab.eval(() => [...document.querySelectorAll("button:not([hidden]):not([disabled])")]
    .filter((b) => b.offsetParent !== null)
    .map((b) => ({ name: b.getAttribute("aria-label") || b.textContent.trim(), w: b.getBoundingClientRect().width, h: b.getBoundingClientRect().height, tab: b.tabIndex })));
  for (const c of controls) {
    assert.ok(c.name, "a control without a name");
    assert.ok(c.w >= 44 && c.h >= 44, `${c.name} is ${c.w}x${c.h}`);
    assert.ok(c.tab >= 0, `${c.name} cannot be reached by Tab`);
  }
});

// --- touch --------------------------------------------------------------------------------------

scenario("short vibrations for trades, hits and jail follow the sound switch", async (w) => {
  const { tab } = await w.open("?seed=5", { vibrate: true });
  const vibes = () => tab.eval(() => window.__vtxVibes.length);
  await startGame(tab, "Bronx");
  await buyCheapest(tab);
  await tab.tap("Done");
  const afterTrade = await vibes();
  assert.ok(afterTrade >= 1, "a trade buzzed");
  await tapPage(tab, "#soundButton");
  await buyCheapest(tab);
  await tab.tap("Done");
  assert.equal(await vibes(), afterTrade, "with the sound off nothing buzzes");
});

scenario("the amount field waits for a tap before the on-screen keyboard comes up", async (w) => {
  const { tab } = await w.open("?seed=5");
  await startGame(tab, "Bronx");
  await tapPage(tab, "#buySellButton");
  const rows = await rowsOf(tab, forSale);
  const cheapest = rows.reduce((a, b) => (Number(b.cells[1]) < Number(a.cells[1]) ? b : a)).name;
  await tab.tap({ scope: forSale, role: "option", name: cheapest });
  await tab.tap("Buy");
  await settle(tab);
  assert.equal((await tab.call("focused")).name, "OK", "the focus waits on OK, not in the field");
  await tab.tap({ css: "input[type=text]" });
  assert.equal((await tab.call("focused")).tag, "input");
}, { skip: { firefox: "Firefox takes no phone emulation: its pointer stays fine, so the field takes the focus as on a desktop",
  webkit: "WebKitGTK's pointer is a mouse's: the field takes the focus as on a desktop" } });

// --- the chart ---------------------------------------------------------------------------------

// The value axis's figures that reach over the plot: none should, in either direction of writing.
async function figuresOverPlot(tab) {
  return tab.eval(() => {
    const svg = document.querySelector("dialog[open] svg");
    const axis = svg.querySelector(".axes > line").getBoundingClientRect();   // the value axis, drawn first
    return [...svg.querySelectorAll("text.min, text.max")]
      .filter((t) => t.getBoundingClientRect().right > axis.left + 0.5).map((t) => t.textContent);
  });
}

scenario("the History chart has axes, day ticks and its lowest and highest values, and a tap reads a point", async (w) => {
  const { tab } = await w.open("?seed=7");
  await startGame(tab, "Bronx");
  for (const to of ["Ghetto", "Queens", "Brooklyn"]) await jet(tab, to);
  await menu(tab, "History");
  await settle(tab);
  const chart = await tab.eval(() => {
    const svg = document.querySelector("dialog[open] svg");
    const label = svg.getAttribute("aria-label");
    const values = [...label.matchAll(/Day (\d+): (\$-?\d+)/g)].map((m) => [Number(m[1]), m[2]]);
    return {
      axes: svg.querySelectorAll(".axes > line").length,
      ticks: [...svg.querySelectorAll(".axes text")].map((t) => t.textContent),
      min: svg.querySelector("text.min")?.textContent ?? svg.querySelector("text.max").textContent,
      max: svg.querySelector("text.max").textContent,
      values,
      dots: [...svg.querySelectorAll("circle.dot")].map((c) => { const r = c.getBoundingClientRect(); return [r.x + r.width / 2, r.y + r.height / 2]; }),
    };
  });
  assert.ok(chart.axes >= 2, "two axes");
  for (const [day] of chart.values) assert.ok(chart.ticks.includes(String(day)), `a tick for day ${day}`);
  const money = chart.values.map((v) => Number(v[1].slice(1)));
  assert.equal(chart.max, "$" + Math.max(...money));
  assert.equal(chart.min, "$" + Math.min(...money));
  assert.deepEqual(await figuresOverPlot(tab), [], "the figures stand left of the value axis");
  await tab.tapAt(...chart.dots[1]);
  assert.equal(await tab.call("text", "dialog[open] output"), `Day ${chart.values[1][0]}: ${chart.values[1][1]}`);
  await tab.tap("Close");
});

// --- start-up, offline and updates -------------------------------------------------------------

scenario("a browser that cannot run the engine is told so, not kept loading", async (w) => {
  const { tab } = await w.open("", { noWasm: true, wait: false });
  w.allowErrors(/WebAssembly|wasm|abort/i);   // the engine's loader reports its own failure
  await tab.call("until", () => /could not start in this browser/.test(document.getElementById("loading").textContent));
  assert.ok(await tab.eval(() => document.getElementById("openingNew").disabled));
});

scenario("once the page has run in a language, its start-up words and its failure to start come in it", async (w) => {
  const german = (english) => catalogEntries(poFile("de.po")).find((e) => e.msgid === english && !e.msgctxt).msgstr;
  const failed = "Vantorix could not start in this browser. A browser that runs WebAssembly plays it.";
  let kept;
  await w.step("a visit in German keeps them", async (w) => {
    const { tab } = await w.open("?seed=7", { languages: ["de-DE"] });
    kept = await tab.eval(() => Object.entries(localStorage).filter(([k]) => k.startsWith("Vantorix/Web/StartWords")));
    assert.equal(kept.length, 1);
    assert.equal(await tab.eval(() => document.getElementById("openingNew").textContent), german("New game"));
  });
  // The next visit, in a browser that no longer runs the engine (Lockdown Mode, a policy).
  const cases = [
    { name: "the same language: told in it", languages: ["de-DE"], lang: "de", text: german(failed) },
    { name: "another language by now: told in English", languages: ["en-US"], lang: "en", text: failed },
  ];
  for (const c of cases) {
    await w.step(c.name, async (w) => {
      const { tab } = await w.open("", { noWasm: true, wait: false, storage: kept, languages: c.languages });
      w.allowErrors(/WebAssembly|wasm|abort/i);
      await tab.call("until", `() => document.getElementById("loading").textContent === ${JSON.stringify(c.text)}`);
      assert.equal(await tab.eval(() => document.documentElement.lang), c.lang);
    });
  }
});

scenario("served without HTTPS (no worker, no locks) the page plays and keeps the game", async (w) => {
  const { tab } = await w.open("?seed=7", { insecure: true });
  await startGame(tab, "Bronx");
  await jet(tab, "Ghetto");
  const before = await figures(tab);
  await tab.reload();
  await continueKept(tab);
  assert.deepEqual(await figures(tab), before);
});

scenario("the page reloads and plays with its server stopped", async (w) => {
  const { tab, server } = await w.open("");
  await tab.eval(() => navigator.serviceWorker.ready.then(() => true));
  await tab.reload();   // now under the worker's control
  assert.ok(await tab.eval(() => !!navigator.serviceWorker.controller));
  server.closeAllConnections();
  await new Promise((resolve) => server.close(resolve));
  await tab.reload();
  await startGame(tab, "Bronx");
  await jet(tab, "Ghetto");
  assert.equal(await figure(tab, "districtValue"), "Ghetto");
});

// A new build served in place of the old one, as web/build.sh makes it: app.js changed (it
// marks the page with its build) and the worker re-versioned over the changed files.
function serveNewBuild(folder, build) {
  fs.appendFileSync(path.join(folder, "app.js"), `\ndocument.documentElement.dataset.build = "${build}";\n`);
  execFileSync("bash", [fileURLToPath(new URL("../tools/stamp-sw.sh", import.meta.url)), folder]);
  return "vantorix-" + /const CACHE = "vantorix-(\w+)"/.exec(fs.readFileSync(path.join(folder, "sw.js"), "utf8"))[1];
}
// Waits for the page to come back as the given build. Once the page has asked the new version
// to take over, Chromium may still hold it back for up to five minutes (while the old version
// answers a request the browser made); that wait is allowed, with a line in the log. A page
// that never asks fails after 30 s. A failure says where the versions stood.
async function waitForBuild(tab, name) {
  const isBuild = `() => document.documentElement.dataset.build === ${JSON.stringify(name)} && document.body.dataset.ready`;
  const where = () => tab.eval(async () => {
    const r = await navigator.serviceWorker.getRegistration();
    return { build: document.documentElement.dataset.build ?? "first", ready: document.body.dataset.ready,
      asked: document.body.dataset.updating === "1", opening: !document.getElementById("opening").hidden,
      dialog: !!document.querySelector("dialog[open]"), busy: document.body.dataset.busy,
      active: r?.active?.state, waiting: r?.waiting?.state, installing: r?.installing?.state, caches: await caches.keys() };
  }).catch((err) => ({ error: String(err) }));
  const wait = async (ms) => {
    const end = Date.now() + ms;
    while (Date.now() < end) {
      try {
        if (await tab.eval(isBuild)) return true;
      } catch { /* reloading */ }
      await new Promise((r) => setTimeout(r, 100));
    }
    return false;
  };
  if (await wait(30_000)) return;
  const state = await where();
  if (!state.asked || state.waiting !== "installed") throw new Error(`the page did not come back as the ${name} build: ${JSON.stringify(state)}`);
  console.log(`# the browser holds the ${name} build back after the page asked it to take over; waiting for its limit`);
  if (!(await wait(330_000))) throw new Error(`the page did not come back as the ${name} build: ${JSON.stringify(await where())}`);
}
const build = (tab) => tab.eval(() => document.documentElement.dataset.build ?? "first");

scenario("a newly served version replaces the old one and its cache, and keeps the player's games, options and scores", async (w) => {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), "vantorix-site-"));
  w.cleanup(() => fs.rmSync(folder, { recursive: true, force: true }));
  fs.cpSync(w.site, folder, { recursive: true });
  const { tab } = await w.open("?seed=6", { folder });
  await tab.eval(() => navigator.serviceWorker.ready.then(() => true));
  await tab.reload();
  const cacheNames = () => tab.eval(() => caches.keys());
  const [firstCache] = await cacheNames();

  // What the player keeps: a saved game, the options, a high score.
  await startGame(tab, "Bronx");
  await menu(tab, "Save");
  assert.equal(await settle(tab), "Save");
  await tab.call("fill", { css: "input" }, "Kept");
  await tab.tap("Save");
  await dieNamed(tab, "Keeper");
  await leaveScores(tab);

  const secondCache = serveNewBuild(folder, "second");
  await tab.reload();
  // The reload shows the version it has; the new one installs beside it and, with no game in
  // progress, takes over at once: the page comes back as the new build.
  await waitForBuild(tab, "second");
  assert.deepEqual(await cacheNames(), [secondCache], `the old cache ${firstCache} is gone`);
  await expectKept(tab, /Keeper/, "10");
  await menu(tab, "Open saved game");
  await tab.tap("Kept");
  await answerAll(tab);
  assert.equal(await figure(tab, "districtValue"), "Bronx");
  await jet(tab, "Ghetto");

  // A version that arrives during a game waits: the game goes on undisturbed in the version it
  // started in, and the next visit plays the new one.
  const thirdCache = serveNewBuild(folder, "third");
  await tab.eval(async () => {
    const registration = await navigator.serviceWorker.getRegistration();
    await registration.update();
    const worker = registration.installing || registration.waiting;
    if (worker && worker.state !== "installed") await new Promise((resolve) => worker.addEventListener("statechange", () => worker.state === "installed" && resolve()));
    return true;
  });
  assert.equal(await build(tab), "second");
  await jet(tab, "Queens");
  assert.equal(await figure(tab, "districtValue"), "Queens");
  await tab.reload();
  await waitForBuild(tab, "third");
  assert.deepEqual(await cacheNames(), [thirdCache]);
  await continueKept(tab);
  assert.equal(await figure(tab, "districtValue"), "Queens", "the game in progress outlived the update");
}, { timeout: 900_000,   // the browser may hold a new version back for five minutes
  skip: { webkit: "WebKitGTK under WebKitWebDriver leaves a newly served version's worker activating (30 s and more) without taking control of the page, so the take-over cannot be shown" } });

// --- the same game everywhere ------------------------------------------------------------------

scenario("seed 7 plays the same game in every browser", async (w) => {
  const { tab } = await w.open("?seed=7");
  await startGame(tab, "Bronx");
  for (const to of ["Ghetto", "Queens", "Manhattan", "Bronx", "Brooklyn", "Central Park"]) {
    await jet(tab, to);
    if (!(await shows(tab, "#game"))) break;
    await buyCheapest(tab);
    await tab.tap("Done");
    await answerAll(tab);
  }
  const bytes = await exportBytes(tab);
  const shown = Object.entries(await figures(tab)).sort(([a], [b]) => a.localeCompare(b));
  w.record("seed7", createHash("sha256").update(bytes).digest("hex") + " " + JSON.stringify(shown));
});

// --- languages and help ------------------------------------------------------------------------

// The language the page shows: <html lang> and dir, and the Help item's name (a text the engine
// gives in that language).
const pageLanguage = (tab) => tab.eval(() => ({ lang: document.documentElement.lang, dir: document.documentElement.dir,
  help: document.querySelector('#menu [data-command="help"]').textContent }));
const asked = (server, folder) => server.requests.filter((r) => r.startsWith(`/${folder}/`));
// Waits for the page to come back ready in the given language after it reloaded itself.
async function untilLanguage(tab, lang) {
  for (let end = Date.now() + 30_000; Date.now() < end; await new Promise((r) => setTimeout(r, 100))) {
    try {
      if (await tab.eval((l) => document.documentElement.lang === l && !!document.body.dataset.ready, lang)) return;
    } catch { /* reloading */ }
  }
  throw new Error(`the page did not come back in ${lang}: ${JSON.stringify(await pageLanguage(tab))}`);
}
async function menuCommand(tab, command) {
  await tapPage(tab, "#menuButton");
  await tapPage(tab, `#menu [data-command="${command}"]`);
}
// Opens Help; gives its title, the handbook's heading and direction; closes it.
async function readHelp(tab) {
  await menuCommand(tab, "help");
  const title = await settle(tab);
  const handbook = await tab.call("until", () => {
    const doc = document.querySelector("dialog[open] iframe.handbook")?.contentDocument;
    const h1 = doc?.querySelector("h1");
    return h1 && { heading: h1.textContent, dir: doc.documentElement.dir || "ltr" };
  });
  await tab.tap({ css: "dialog[open] .buttons button", page: true });
  assert.equal(await settle(tab), null);
  return { title, ...handbook };
}
async function chooseLanguage(tab, code) {
  await menuCommand(tab, "options");
  await settle(tab);
  await tab.tap({ css: "dialog[open] [role=tablist] [role=tab]:last-child", page: true });   // Game, in any language
  await tab.eval((c) => {
    const pick = document.getElementById("optLanguage");
    pick.value = c;
    pick.dispatchEvent(new Event("change", { bubbles: true }));
    return pick.value === c;
  }, code);
  await tapPage(tab, "dialog[open] button.primary");   // OK
}

scenario("English fetches no language's texts; the browser's language is followed, and one chosen in Options outlives a reload", async (w) => {
  await w.step("an English browser: nothing fetched for a language, the handbook only when Help opens", async (w) => {
    const { tab, server } = await w.open("?seed=7", { languages: ["en-GB", "de"] });
    await tab.eval(() => navigator.serviceWorker.ready.then(() => true));
    assert.deepEqual(await pageLanguage(tab), { lang: "en", dir: "ltr", help: "Help" });
    assert.deepEqual([...asked(server, "i18n"), ...asked(server, "help")], []);
    await startGame(tab, "Bronx");
    assert.deepEqual(await readHelp(tab), { title: "How to play", heading: "Vantorix Handbook", dir: "ltr" });
    assert.deepEqual(asked(server, "help"), ["/help/handbook.html"]);
    assert.deepEqual(asked(server, "i18n"), []);
  });
  // The first language of the browser's the game has: Portuguese of Portugal finds Brazil's.
  const { tab, server } = await w.open("?seed=7", { languages: ["pt-PT", "pl", "en"] });
  assert.deepEqual(await pageLanguage(tab), { lang: "pt-BR", dir: "ltr", help: "Ajuda" });
  assert.deepEqual(asked(server, "i18n"), ["/i18n/pt_BR.mo"]);
  await startAny(tab);
  await answerAny(tab);
  await chooseLanguage(tab, "de");
  await untilLanguage(tab, "de");
  assert.deepEqual(await pageLanguage(tab), { lang: "de", dir: "ltr", help: "Hilfe" });
  assert.deepEqual(await englishLeft(tab, catalogEnglish("de")), [], "English left on the page in German");
  await tab.reload();
  assert.deepEqual(await pageLanguage(tab), { lang: "de", dir: "ltr", help: "Hilfe" });
  assert.deepEqual(await englishLeft(tab, catalogEnglish("de")), [], "English left on the page in German, after a reload");
  assert.deepEqual(await readHelp(tab), { title: "So wird gespielt", heading: "Vantorix-Handbuch", dir: "ltr" });
  assert.ok(await shows(tab, "#openingContinue"), "the opening screen offers to continue");
  await tapPage(tab, "#openingContinue");   // the game in progress outlived the change
  await answerAny(tab);
  await jetAny(tab, 1);
  await answerAny(tab);
  // Back to the browser's own.
  await chooseLanguage(tab, "");
  await untilLanguage(tab, "pt-BR");
});

scenario("Arabic: right to left, and with the server stopped the chosen language and its handbook stay", async (w) => {
  const { tab, server } = await w.open("", { languages: ["ar-EG"] });
  await tab.eval(() => navigator.serviceWorker.ready.then(() => true));
  await tab.reload();   // now under the worker's control: what the page fetches, it keeps
  assert.deepEqual(await pageLanguage(tab), { lang: "ar", dir: "rtl", help: "مساعدة" });
  const mirrored = () => tab.eval(() => {
    const title = document.querySelector("header h1").getBoundingClientRect(), menu = document.getElementById("menuButton").getBoundingClientRect();
    return title.left > menu.right;   // the title on the right, the menu on the left
  });
  assert.ok(await mirrored(), "the title bar is mirrored");
  assert.deepEqual(await readHelp(tab), { title: "طريقة اللعب", heading: "دليل Vantorix", dir: "rtl" });
  server.closeAllConnections();
  await new Promise((resolve) => server.close(resolve));
  await tab.reload();
  assert.deepEqual(await pageLanguage(tab), { lang: "ar", dir: "rtl", help: "مساعدة" });
  assert.ok(await mirrored());
  assert.deepEqual(await readHelp(tab), { title: "طريقة اللعب", heading: "دليل Vantorix", dir: "rtl" });
  await startAny(tab);
  await answerAny(tab);
  await jetAny(tab, 1);
  await answerAny(tab);
});

scenario("a language's texts that cannot be read or fetched leave the game in English, and a note says so", async (w) => {
  const cases = [
    { name: "a page of HTML in place of the file", file: "<!doctype html><title>Not found</title>", note: /could not be read \(not a catalog/ },
    { name: "a rule of plurals that would never end", file: hostileCatalog(), note: /could not be read \(Plural-Forms/ },
    { name: "no file", file: null, note: /could not be fetched/ },
  ];
  for (const c of cases) {
    await w.step(c.name, async (w) => {
      const folder = fs.mkdtempSync(path.join(os.tmpdir(), "vantorix-site-"));
      w.cleanup(() => fs.rmSync(folder, { recursive: true, force: true }));
      fs.cpSync(w.site, folder, { recursive: true });
      if (c.file === null) fs.rmSync(path.join(folder, "i18n", "de.mo"));
      else fs.writeFileSync(path.join(folder, "i18n", "de.mo"), c.file);
      const { tab } = await w.open("?seed=7", { folder, languages: ["de-DE"] });
      assert.deepEqual(await pageLanguage(tab), { lang: "en", dir: "ltr", help: "Help" });
      assert.match(await tab.eval(() => document.getElementById("notes").textContent), c.note);
      await startGame(tab, "Bronx");
      await jet(tab, "Ghetto");
    });
  }
});

// A catalog whose header's plural rule nests ten thousand deep.
function hostileCatalog() {
  const header = Buffer.from(`Content-Type: text/plain; charset=UTF-8\nPlural-Forms: nplurals=2; plural=${"(".repeat(10000)}n${")".repeat(10000)};\n\0`);
  const words = [0x950412de, 0, 1, 28, 36, 0, 0, 0, 44, header.length - 1, 45];
  const head = Buffer.alloc(44);
  words.slice(0, 11).forEach((v, i) => head.writeUInt32LE(v, i * 4));
  return Buffer.concat([head, Buffer.from([0]), header]);
}

// --- a whole game in any language ---------------------------------------------------------------

// The catalog's entries (msgctxt, msgid, msgstr), as a translator's file holds them.
function catalogEntries(file) {
  const unquote = (lines) => lines.map((l) => JSON.parse(l.replace(/^[a-z_[\]0-9]+ /, ""))).join("");
  return fs.readFileSync(file, "utf8").split(/\n\s*\n/).map((block) => {
    const fields = {};
    let key = null;
    for (const line of block.split("\n")) {
      if (line.startsWith("#") || !line.trim()) continue;
      const m = /^(msgctxt|msgid|msgid_plural|msgstr(?:\[\d+\])?) /.exec(line);
      if (m) fields[(key = m[1])] = [line];
      else if (key) fields[key].push(line);
    }
    return Object.fromEntries(Object.entries(fields).map(([k, v]) => [k, unquote(v)]));
  }).filter((e) => e.msgid);
}
const poFile = (name) => fileURLToPath(new URL(`../../po/${name}`, import.meta.url));

// A pseudo-language: each text accented, about 40% longer and bracketed, with what the program
// fills in or reads (%1, %n, %s, markup, entities, the & of a shortcut) kept as it stands; the
// test reads it as the page would read any language's catalog.
const accents = Object.fromEntries([..."aeiouycnAEIOUYCN"].map((c, i) => [c, "áéíóúýçñÁÉÍÓÚÝÇÑ"[i]]));
function pseudo(text) {
  if (!text) return text;
  const kept = /(%L?\d|%n|%[-+ 0#]*\d*(?:\.\d+)?[a-zA-Z%]|<[^>]*>|&[a-zA-Z#0-9]+;|&&|\n)/;
  const parts = text.split(kept).map((p, i) => (i % 2 ? p : [...p].map((c) => accents[c] ?? c).join("")));
  const letters = text.replace(new RegExp(kept, "g"), "").length;
  const [, before, core, after] = /^(\n*)([^]*?)(\n*)$/.exec(parts.join(""));   // a text's line ends stay at its ends
  return `${before}[${core}${"~".repeat(Math.ceil(letters * 0.4))}]${after}`;
}
function pseudoCatalog(folder) {
  const po = ['msgid ""', 'msgstr ""', '"Content-Type: text/plain; charset=UTF-8\\n"', '"Plural-Forms: nplurals=2; plural=(n != 1);\\n"', ""];
  const q = (s) => JSON.stringify(s);
  for (const e of catalogEntries(poFile("vantorix.pot"))) {
    if (e.msgctxt !== undefined) po.push(`msgctxt ${q(e.msgctxt)}`);
    po.push(`msgid ${q(e.msgid)}`);
    if (e.msgid_plural !== undefined) po.push(`msgid_plural ${q(e.msgid_plural)}`, `msgstr[0] ${q(pseudo(e.msgid))}`, `msgstr[1] ${q(pseudo(e.msgid_plural))}`);
    else po.push(`msgstr ${q(pseudo(e.msgid))}`);
    po.push("");
  }
  fs.writeFileSync(path.join(folder, "pseudo.po"), po.join("\n"));
  execFileSync("msgfmt", ["-o", path.join(folder, "pseudo.mo"), path.join(folder, "pseudo.po")]);
  return fs.readFileSync(path.join(folder, "pseudo.mo"));
}

// What the page shows that does not fit: the page wider than the screen, a text or a button
// whose content is wider than its box, a control beyond the screen's left or right edge.
const cutOff = (tab) => tab.eval(() => {
  const shown = (el) => el.getClientRects().length > 0 && getComputedStyle(el).visibility !== "hidden";
  const where = document.querySelector("dialog[open]:last-of-type") ?? document.querySelector("dialog[open]") ?? document.body;
  const name = (el) => `${el.tagName.toLowerCase()}${el.id ? "#" + el.id : ""} "${(el.getAttribute("aria-label") || el.textContent).trim().slice(0, 40)}"`;
  const found = [];
  if (document.documentElement.scrollWidth > innerWidth + 1) found.push(`the page is ${document.documentElement.scrollWidth - innerWidth}px wider than the screen`);
  for (const el of where.querySelectorAll("button, h1, h2, h3, p, label, th, td, span, [role=option], [role=tab], [role=radio], select, input, legend, li")) {
    if (!shown(el)) continue;
    const style = getComputedStyle(el);
    // A field scrolls its own text and a select lists its options in a box of their own (WebKit
    // counts both in scrollWidth): for those only their place on the screen counts, below.
    if (!el.matches("select, input") && style.display !== "inline" && el.scrollWidth > el.clientWidth + 1 && style.overflowX === "visible" || (el.matches("button, [role=tab], [role=radio]") && el.scrollWidth > el.clientWidth + 1))
      found.push(`${name(el)} is cut off (${el.scrollWidth} > ${el.clientWidth})`);
    if (el.matches("button, select, input, [role=tab], [role=radio]")) {
      const r = el.getBoundingClientRect();
      if (r.left < -1 || r.right > innerWidth + 1) found.push(`${name(el)} lies outside the screen (${Math.round(r.left)}..${Math.round(r.right)} of ${innerWidth})`);
    }
  }
  return found;
});

// Moves by the controls' places and roles, never by their words, so that they play in any
// language: `look` is called on every box that opens.
const inTop = (tab, css) => tab.tap({ css: `dialog[open]:last-of-type ${css}`, page: true });
const onTop = (tab, css) => tab.call("exists", { css: `dialog[open]:last-of-type ${css}`, page: true });
// Answers messages with their one button, offers with the last (no), a chase by running, the
// name asked with `name`, until nothing is asked or the high-score table shows.
async function answerAny(tab, { name = "Tester", look = async () => {} } = {}) {
  for (;;) {
    if ((await settle(tab)) === null) return;
    await look(tab);
    if (await onTop(tab, "tr.mark")) return;   // the high-score table
    const buttons = await tab.call("names");
    if (await onTop(tab, "input[type=text], input:not([type])")) {
      await tab.call("fill", { css: "input" }, name);
      await inTop(tab, ".buttons button");
    } else if (await tab.call("exists", { css: "dialog[open]:last-of-type#chaseDialog", page: true })) {
      await inTop(tab, "button");   // run
    } else if (buttons.length === 1) await inTop(tab, "button");
    else if (buttons.length === 2) await inTop(tab, ".buttons button:last-child");   // no, to an offer
    else return;
  }
}
// A new game in the first district.
async function startAny(tab, look = async () => {}) {
  await tapPage(tab, "#openingNew");
  await settle(tab);
  await look(tab);
  await inTop(tab, "[role=radio]");
  await inTop(tab, "button.primary");
}
// Jets to the district in the given place of the list.
async function jetAny(tab, place, look = async () => {}) {
  await tapPage(tab, "#jetButton");
  await settle(tab);
  await look(tab);
  const radios = await tab.eval(() => document.querySelectorAll("dialog[open] [role=radio]").length);
  await inTop(tab, `[role=radio]:nth-of-type(${(place % radios) + 1})`);
  await inTop(tab, "button.primary");
}

// A whole game played by places and roles, trading every third day; `look` is called on the main
// screen and on every box that opens.
async function wholeGameAnyLanguage(tab, name, look, { onDay = async () => {} } = {}) {
  const button = (css) => inTop(tab, css);
  const top = (css) => onTop(tab, css);
  const answer = () => answerAny(tab, { name, look });
  await startAny(tab, look);
  await answer();
  for (let days = 0; days < 60 && (await shows(tab, "#game")); days++) {
    await look(tab);
    if (await shows(tab, "#endGameButton")) break;
    await onDay(days);
    if (days % 3 === 1) {
      await tapPage(tab, "#buySellButton");
      await settle(tab);
      await look(tab);
      const onSale = "dialog[open] section:first-of-type";   // the drugs for sale, then the player's
      const rows = await rowsOf(tab, onSale);
      const cheapest = rows.reduce((a, b) => (Number(b.cells[1].replace(/\D/g, "")) < Number(a.cells[1].replace(/\D/g, "")) ? b : a));
      await tab.tap({ scope: onSale, role: "option", name: cheapest.name });
      await button(".buttons button:first-child");   // buy
      await settle(tab);
      await look(tab);
      if ((await tab.call("names")).length === 1) await button("button");   // refused: no money or no room
      else {
        await button(".buttons button:first-child");   // the most there is
        await look(tab);
        await button("button.primary");
        await answer();
      }
      await look(tab);
      await button("button.primary");   // done
      await answer();
    }
    if (!(await shows(tab, "#game"))) break;
    await jetAny(tab, days * 3 + 1, look);
    await answer();
  }
  if (await shows(tab, "#endGameButton")) await tapPage(tab, "#endGameButton");
  await answer();
  assert.ok(await top("tr.mark"), "the game ran to its end and the high-score table shows");
  assert.match(await tab.call("text", "dialog[open] tr.mark"), new RegExp(name));
}

// The English sentences of the catalog a language translated, which must not show in it.
function englishSentences(lang) {
  return new Set(catalogEntries(poFile(`${lang}.po`))
    .filter((e) => e.msgstr && e.msgstr !== e.msgid && /^[A-Z][a-z]+( [a-z]+){3,}/.test(e.msgid) && !/%|<|&/.test(e.msgid))
    .map((e) => e.msgid));
}

// The English words of the catalog a language translated, as a control or a label shows them.
function englishWords(lang) {
  return [...new Set(catalogEntries(poFile(`${lang}.po`)).filter((e) => e.msgstr && e.msgstr !== e.msgid && !/%/.test(e.msgid))
    .map((e) => e.msgid.replace(/&(.)/g, "$1").trim()).filter((s) => /[a-z]/.test(s)))];
}

// The English of the catalog's entries that a language translated (every entry, for the
// pseudo-language), as the page would show it: without a shortcut's mark.
function catalogEnglish(lang) {
  const entries = lang === "pseudo" ? catalogEntries(poFile("vantorix.pot")) : catalogEntries(poFile(`${lang}.po`)).filter((e) => e.msgstr && e.msgstr !== e.msgid);
  return [...new Set(entries.map((e) => e.msgid.replace(/&(.)/g, "$1").replace(/\s+/g, " ").trim()).filter((s) => /[a-z]/.test(s)))];
}
// Every text of the page, shown or not (the closed menu's items, the start-up words, a hidden
// button), each line of it, and every name or description a screen reader or a hover reads,
// that is still the English of one of `english`: there must be none once a language is in use.
const englishLeft = (tab, english) => tab.eval((english) => {
  const known = new Set(english);
  const found = [];
  const check = (text, where) => {
    for (const line of new Set([text, ...text.split("\n")])) {
      const t = line.replace(/\s+/g, " ").trim();
      if (known.has(t)) found.push(`${where}: "${t}"`);
    }
  };
  const name = (el) => `${el.tagName.toLowerCase()}${el.id ? "#" + el.id : ""}`;
  check(document.title, "the title");
  const walker = document.createTreeWalker(document.body, NodeFilter.SHOW_TEXT);
  for (let node = walker.nextNode(); node; node = walker.nextNode())
    if (!node.parentElement.closest("script, style")) check(node.data, name(node.parentElement));
  const attributes = ["aria-label", "aria-description", "aria-roledescription", "aria-valuetext", "title", "alt", "placeholder", "data-failed"];
  for (const el of document.body.querySelectorAll("*"))
    for (const a of attributes) if (el.hasAttribute(a)) check(el.getAttribute(a), `${name(el)}[${a}]`);
  return found;
}, english);

// In the pseudo-language, every text of the page (and every name and description a screen reader
// reads) with a word of Latin letters in it bears the pseudo-language's marks, or is in a box
// that does (a text split by markup), or is one of `typed` (what the player typed): this finds an
// English text that is not in the catalog at all. A list's options are data, not the page's words
// (the drugs' names as the Options table holds them, each language's name in itself): the
// catalog's English is looked for in them all the same (englishLeft).
const unmarked = (tab, typed) => tab.eval((typed) => {
  const marked = (t) => /[[\]~]/.test(t) || typed.includes(t.trim()) || !/[A-Za-z]{2}/.test(t);
  const found = [];
  const name = (el) => `${el.tagName.toLowerCase()}${el.id ? "#" + el.id : ""}`;
  if (!marked(document.title)) found.push(`the title: "${document.title}"`);
  const walker = document.createTreeWalker(document.body, NodeFilter.SHOW_TEXT);
  for (let node = walker.nextNode(); node; node = walker.nextNode()) {
    const box = node.parentElement;
    if (!box.closest("script, style, option") && !marked(node.data) && !marked(box.textContent)) found.push(`${name(box)}: "${node.data.trim().slice(0, 60)}"`);
  }
  for (const el of document.body.querySelectorAll("*"))
    for (const a of ["aria-label", "aria-description", "aria-roledescription", "aria-valuetext", "title", "alt", "placeholder", "data-failed"])
      if (el.hasAttribute(a) && !marked(el.getAttribute(a))) found.push(`${name(el)}[${a}]: "${el.getAttribute(a).slice(0, 60)}"`);
  return found;
}, typed);

scenario("the page's end-to-end suite plays a whole game in Arabic with dir=rtl", async (w) => {
  const { tab } = await w.open("?seed=11", { languages: ["ar"] });
  assert.deepEqual(await tab.eval(() => [document.documentElement.dir, document.documentElement.lang]), ["rtl", "ar"]);
  // The main screen's labels and commands, and the menu's items.
  const words = new Set(englishWords("ar"));
  const shownWords = () => tab.eval(() => [...document.querySelectorAll("#game dt, #game button, #menu [role=menuitem], [aria-label]")]
    .flatMap((el) => [el.matches("[aria-label]") ? el.getAttribute("aria-label") : null, el.matches("dt, button") ? el.textContent.trim() : null]).filter(Boolean));
  const english = [...englishSentences("ar")];
  let boxes = 0;
  let chartSeen = false;
  await wholeGameAnyLanguage(tab, "إبهام", async (tab) => {
    boxes++;
    const shown = await tab.eval(() => (document.querySelector("dialog[open]:last-of-type") ?? document.body).innerText);
    const left = english.filter((s) => shown.includes(s));
    assert.deepEqual(left, [], `English sentences shown in Arabic: ${shown.slice(0, 200)}`);
    assert.equal(await tab.eval(() => document.documentElement.scrollWidth - innerWidth), 0, "nothing wider than the screen");
  }, { onDay: async (days) => {
    // The History's chart reads left to right as in every language, its figures beside its
    // value axis. (Before: written right to left, they stood over the plot.)
    if (days !== 4) return;
    await menuCommand(tab, "history");
    await settle(tab);
    assert.deepEqual(await figuresOverPlot(tab), [], "the chart's figures stand over its plot");
    await tab.tap({ css: "dialog[open] .buttons button", page: true });
    assert.equal(await settle(tab), null);
    chartSeen = true;
  } });
  assert.ok(boxes > 20, `the game showed its screens (${boxes})`);
  assert.ok(chartSeen, "the History was looked at");
  assert.deepEqual((await shownWords()).filter((t) => words.has(t)), [], "English words on the main screen or in the menu");
  assert.deepEqual(await englishLeft(tab, catalogEnglish("ar")), [], "English left on the page");
  assert.match((await figures(tab)).log, /[\u0600-\u06FF]{3}/, "the engine's messages are Arabic");
  assert.deepEqual(await tab.eval(() => [document.documentElement.dir, document.documentElement.lang]), ["rtl", "ar"]);
}, { timeout: 600_000 });

scenario("a pseudo-language (each text 40% longer, accented, bracketed) plays a whole game at 320x568 with nothing cut off", async (w) => {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), "vantorix-site-"));
  w.cleanup(() => fs.rmSync(folder, { recursive: true, force: true }));
  fs.cpSync(w.site, folder, { recursive: true });
  // In the place of a language the page offers, so that no language is added for the test.
  fs.writeFileSync(path.join(folder, "i18n", "de.mo"), pseudoCatalog(folder));
  const { tab } = await w.open("?seed=11", { folder, languages: ["de-DE"], width: 320, height: 568 });
  assert.match(await tab.eval(() => document.querySelector('#menu [data-command="help"]').textContent), /^\[.*~\]$/, "the page reads the pseudo-language");
  const english = catalogEnglish("pseudo");

  const untranslated = new Set();
  const noEnglish = async (where) => {
    for (const t of [...await englishLeft(tab, english), ...await unmarked(tab, ["Thumb"])]) untranslated.add(`${where}: ${t}`);
  };
  await noEnglish("the opening screen");
  // The opening picture's version line too (its other words are the name and a sign in the street).
  const pictureVersion = await tab.call("until", async () => {
    const picture = document.querySelector("#opening img");
    if (!picture.complete || !picture.src.startsWith("blob:")) return null;
    const drawing = new DOMParser().parseFromString(await (await fetch(picture.src)).text(), "image/svg+xml");
    return drawing.getElementById("version")?.textContent;
  });
  assert.match(pictureVersion, /^\[.* 1\.0~+\]$/, "the opening picture's version line");
  const problems = new Set();
  // On the first day, the boxes the game itself does not open: the finances (in the Bronx), the
  // history, about and the handbook.
  const visit = async (days) => {
    if (days !== 0) return;
    const open = async (how, close) => {
      await how();
      await tab.call("until", () => document.querySelector("dialog[open]"));
      await settle(tab);
      for (const p of await cutOff(tab)) problems.add(`${await tab.call("heading")}: ${p}`);
      await noEnglish(await tab.call("heading"));
      await tab.tap({ css: `dialog[open]:last-of-type ${close}`, page: true });
      assert.equal(await settle(tab), null);
    };
    assert.ok(await tab.call("enabled", { css: "#financesButton", page: true }), "the bank and the loan shark are at hand");
    await open(() => tapPage(tab, "#financesButton"), ".buttons button:last-child");   // cancel
    for (const command of ["history", "about", "help"]) await open(() => menuCommand(tab, command), ".buttons button:first-child");
  };
  await wholeGameAnyLanguage(tab, "Thumb", async (tab) => {
    const where = await tab.call("heading") ?? "main screen";
    for (const p of await cutOff(tab)) problems.add(`${where}: ${p}`);
    await noEnglish(where);
  }, { onDay: visit });
  const look = async (where) => { for (const p of await cutOff(tab)) problems.add(`${where}: ${p}`); };
  await tab.tap({ css: "dialog[open]:last-of-type .buttons button:last-child", page: true });   // close the table
  await settle(tab);
  await tab.tap({ css: "dialog[open]:last-of-type .buttons button:last-child", page: true });   // leave the game
  await tab.call("until", () => !document.getElementById("opening").hidden);
  await look("the opening screen");
  // The menu, and every page of the options.
  await tapPage(tab, "#menuButton");
  await look("the menu");
  await tapPage(tab, '#menu [data-command="options"]');
  await settle(tab);
  const pages = await tab.eval(() => document.querySelectorAll("dialog[open] [role=tab]").length);
  for (let i = 1; i <= pages; i++) {
    await tab.tap({ css: `dialog[open] [role=tab]:nth-of-type(${i})`, page: true });
    await look(`options, page ${i}`);
    await noEnglish(`options, page ${i}`);
  }
  assert.deepEqual([...problems], []);
  assert.equal(untranslated.size, 0, `English left on the page in the pseudo-language:\n${[...untranslated].join("\n")}`);
}, { timeout: 600_000 });
