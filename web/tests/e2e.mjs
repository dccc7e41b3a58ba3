// End-to-end tests of the browser edition: Debian's chromium, headless, as a phone held upright
// with a touch screen, driven by playwright-core (no browser is downloaded).
//   node web/tests/e2e.mjs SITE_FOLDER NATIVE_TRACE_DRIVER
// Each test serves the site on its own port of 127.0.0.1 (so each starts with empty storage)
// and waits on the page's own state (a dialog open, or no engine operation running), never on
// a time.
import { test, after, before } from "node:test";
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { chromium } from "playwright-core";
import { fileURLToPath } from "node:url";
import { serve } from "../tools/serve.mjs";

const site = process.argv[2] || "build-web/site";
const nativeTrace = process.argv[3];
const phone = { viewport: { width: 390, height: 844 }, hasTouch: true, isMobile: true, deviceScaleFactor: 2 };
let browser;

before(async () => {
  browser = await chromium.launch({ executablePath: process.env.CHROMIUM || "/usr/bin/chromium", args: ["--no-sandbox"] });
});
after(async () => { await browser?.close(); });

// A served site, a phone and a page on it; closed when the test ends.
async function open(t, query = "?seed=7", folder = site) {
  const server = await serve(folder, 0);
  const url = `http://127.0.0.1:${server.address().port}/`;
  const context = await browser.newContext({ ...phone, acceptDownloads: true });
  const page = await context.newPage();
  const errors = [];
  page.on("pageerror", (e) => errors.push(e.message));
  t.after(async () => {
    // E2E_SHOTS=folder keeps each test's last screen, for reading a failure.
    if (process.env.E2E_SHOTS) await page.screenshot({ path: path.join(process.env.E2E_SHOTS, t.name.replace(/\W+/g, "-") + ".png") }).catch(() => {});
    await context.close();
    server.closeAllConnections();
    server.close();
    assert.deepEqual(errors, [], "the page threw");
  });
  await page.goto(url + query);
  await page.waitForSelector("body[data-ready]");
  return { page, server, context, url };
}

// What the player keeps across a reload: a row of the high-score table and the Cop Damage option.
async function expectKept(page, scoreRow, copDamage) {
  await menu(page, "High Scores");
  assert.match(await top(page).locator("tbody").textContent(), scoreRow);
  await tapIn(page, "Close");
  await menu(page, "Options");
  await top(page).getByRole("tab", { name: "Cops" }).tap();
  assert.equal(await top(page).getByLabel("Cop Damage:", { exact: true }).inputValue(), copDamage);
  await tapIn(page, "Cancel");
}

// Waits until the page is idle or asking: returns the heading of the top dialog, or null.
async function settle(page) {
  await page.waitForFunction(() => document.querySelector("dialog[open]") || document.body.dataset.busy === "0");
  return page.evaluate(() => {
    const open = [...document.querySelectorAll("dialog[open]")];
    const top = open[open.length - 1];
    return top ? top.querySelector("h2")?.textContent ?? "" : null;
  });
}
const top = (page) => page.locator("dialog[open]").last();
const tapIn = (page, name) => top(page).getByRole("button", { name, exact: true }).tap();
const figure = (page, id) => page.locator("#" + id).textContent();

async function startGame(page, district = "Bronx") {
  await page.locator("#openingNew").tap();
  assert.equal(await settle(page), "Starting new game:");
  await tapIn(page, district);
  await tapIn(page, "New Game");
  await answerAll(page);
}

// Answers messages with OK and offers with No until nothing is asked.
async function answerAll(page, { chase = "Run", name = "Tester" } = {}) {
  for (;;) {
    const heading = await settle(page);
    if (heading === null) return;
    const buttons = await top(page).getByRole("button").allTextContents();
    if (buttons.includes("OK") && buttons.length === 1) await tapIn(page, "OK");
    else if (buttons.includes("Yes")) await tapIn(page, "No");
    else if (buttons.includes("Run")) await tapIn(page, buttons.includes(chase) && await top(page).getByRole("button", { name: chase }).isEnabled() ? chase : "Run");
    else if (heading === "Enter player name") {
      await top(page).getByRole("textbox").fill(name);
      await tapIn(page, "Continue");
    } else return;
  }
}

async function jet(page, to) {
  await page.locator("#jetButton").tap();
  assert.equal(await settle(page), "Jet");
  if (to) await tapIn(page, to);
  await tapIn(page, "OK");
  await answerAll(page);
}

// A finger drag, as the touch screen reports it: down, a few moves, up.
async function fingerDrag(page, from, to) {
  const a = await from.boundingBox(), b = await to.boundingBox();
  const cdp = await page.context().newCDPSession(page);
  const at = (x, y) => [{ x, y, id: 1, radiusX: 4, radiusY: 4, force: 1 }];
  const x0 = a.x + a.width / 2, y0 = a.y + a.height / 2, x1 = b.x + b.width / 2, y1 = b.y + Math.min(b.height / 2, 80);
  await cdp.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: at(x0, y0) });
  for (let i = 1; i <= 8; i++)
    await cdp.send("Input.dispatchTouchEvent", { type: "touchMove", touchPoints: at(x0 + ((x1 - x0) * i) / 8, y0 + ((y1 - y0) * i) / 8) });
  await cdp.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
  await cdp.detach();
}

async function menu(page, item) {
  await page.locator("#menuButton").tap();
  await page.getByRole("menuitem", { name: item, exact: true }).tap();
}

// Sets Cops page entries in the Options sheet: labels to texts.
async function setCops(page, entries) {
  await menu(page, "Options");
  assert.equal(await settle(page), "Options");
  await top(page).getByRole("tab", { name: "Cops" }).tap();
  for (const [label, value] of Object.entries(entries)) await top(page).getByLabel(label, { exact: true }).fill(String(value));
  await tapIn(page, "OK");
  assert.equal(await settle(page), null);
}

async function buyCheapest(page) {
  await page.locator("#buySellButton").tap();
  const rows = top(page).getByRole("listbox", { name: "Drugs for sale" }).getByRole("option");
  const prices = (await rows.evaluateAll((els) => els.map((e) => Number(e.children[1].textContent))));
  const cheapest = prices.indexOf(Math.min(...prices));
  await rows.nth(cheapest).tap();
  await tapIn(page, "Buy");
  if ((await settle(page)) === "Vantorix") {   // refused: no money or no room
    await tapIn(page, "OK");
    return top(page);
  }
  await tapIn(page, "Max");
  await tapIn(page, "OK");
  return top(page);
}

test("a whole game by taps, to the high-score table", async (t) => {
  const { page } = await open(t, "?seed=11");
  await startGame(page, "Bronx");
  const districts = ["Bronx", "Ghetto", "Central Park", "Manhattan", "Coney Island", "Brooklyn", "Queens", "Staten Island"];
  let days = 0;
  for (; days < 60 && !(await page.locator("#game").isHidden()); days++) {
    if (await page.locator("#endGameButton").isVisible()) break;
    if (days % 3 === 1) {
      const market = await buyCheapest(page);
      await answerAll(page);
      await market.getByRole("button", { name: "Done" }).tap();
      await answerAll(page);
    }
    await jet(page, districts[(days * 3 + 1) % 8] === (await figure(page, "districtValue")) ? undefined : districts[(days * 3 + 1) % 8]);
  }
  const [day, of] = (await figure(page, "dayValue")).split("/").map(Number);
  assert.ok(day === of || (await figure(page, "healthValue")) <= "0", `the game ran to its end (day ${day}/${of})`);
  if (await page.locator("#endGameButton").isVisible()) await page.locator("#endGameButton").tap();
  await answerAll(page, { name: "Thumb" });
  assert.equal(await settle(page), "High Scores");
  assert.match(await top(page).locator("tr.mark").textContent(), /Thumb/);
  await tapIn(page, "Close");
  assert.equal(await settle(page), "Starting new game:");
  await tapIn(page, "Exit");
  await page.locator("#opening").waitFor();
});

test("a purchase and a sale by finger drag between the market's lists", async (t) => {
  const { page } = await open(t, "?seed=5");
  await startGame(page, "Bronx");
  await page.locator("#buySellButton").tap();
  const market = top(page);
  const forSale = market.getByRole("listbox", { name: "Drugs for sale" });
  const carried = market.getByRole("listbox", { name: "Your drugs" });
  const prices = await forSale.getByRole("option").evaluateAll((els) => els.map((e) => Number(e.children[1].textContent)));
  const cheapest = prices.indexOf(Math.min(...prices));
  const name = await forSale.getByRole("option").nth(cheapest).getAttribute("data-name");
  const cashBefore = await market.locator(".labels span").first().textContent();

  await fingerDrag(page, forSale.getByRole("option").nth(cheapest), carried);
  await answerAll(page);
  assert.equal(await carried.getByRole("option").count(), 1, "the drag bought the drug");
  assert.equal(await carried.getByRole("option").first().getAttribute("data-name"), name);
  assert.notEqual(await market.locator(".labels span").first().textContent(), cashBefore);

  await fingerDrag(page, carried.getByRole("option").first(), forSale);
  await answerAll(page);
  assert.equal(await carried.getByRole("option").count(), 0, "the drag sold it all");

  // A drag that ends over its own list trades nothing.
  await fingerDrag(page, forSale.getByRole("option").nth(cheapest), forSale);
  assert.equal(await carried.getByRole("option").count(), 0);
});

// A drop the police always see, then the chase played with one choice to its end.
async function chaseAfterDrop(page, choice) {
  const market = await buyCheapest(page);
  await answerAll(page);
  await market.getByRole("listbox", { name: "Your drugs" }).getByRole("option").first().tap();
  await tapIn(page, "Drop");
  await tapIn(page, "OK");
  await page.locator("#chaseDialog").waitFor();
  const heading = await page.locator("#chaseHeading").textContent();
  let turns = 0;
  for (; turns < 200 && await page.locator("#chaseDialog").count(); turns++) {
    await settle(page);
    if ((await top(page).getAttribute("id")) === "chaseDialog") await tapIn(page, choice);
    else await tapIn(page, "OK");
  }
  assert.equal(await page.locator("#chaseDialog").count(), 0, `the chase ended (${turns} turns)`);
  return { heading, turns, market };
}

test("a police chase to each of its ends", async (t) => {
  await t.test("run and get away", async (t) => {
    const { page } = await open(t, "?seed=3");
    await startGame(page, "Bronx");
    await setCops(page, { "Drop Detection:": 100, "Base Cop Escape:": 100, "Deputy Escape Modifier:": 1 });
    const { heading, market } = await chaseAfterDrop(page, "Run");
    assert.match(heading, /HardAss/);
    await answerAll(page);
    assert.equal(await page.locator("#chaseDialog").count(), 0);
    await market.getByRole("button", { name: "Done" }).tap();
    assert.equal(Number(await figure(page, "healthValue")), 100);
  });
  await t.test("stay and be searched", async (t) => {
    const { page } = await open(t, "?seed=4");
    await startGame(page, "Bronx");
    await setCops(page, { "Drop Detection:": 100 });
    const { market } = await chaseAfterDrop(page, "Stay");
    await answerAll(page);
    assert.equal(await page.locator("#chaseDialog").count(), 0);
    await market.getByRole("button", { name: "Done" }).tap();
    assert.equal(await settle(page), null);
  });
  await t.test("shot dead running: the game ends, and the table and the options outlive a reload", async (t) => {
    const { page } = await open(t, "?seed=6");
    await startGame(page, "Bronx");
    await setCops(page, { "Drop Detection:": 100, "Base Cop Escape:": 1, "Base Hit:": 100, "Cop Damage:": 10 });
    await chaseAfterDrop(page, "Run");
    await answerAll(page, { name: "Unlucky" });
    assert.equal(await settle(page), "High Scores");
    assert.match(await top(page).locator("tbody").textContent(), /Unlucky.*No/);
    await tapIn(page, "Close");
    await tapIn(page, "Exit");

    await page.reload();
    await page.waitForSelector("body[data-ready]");
    await expectKept(page, /Unlucky/, "10");
  });
  await t.test("fight with a gun and win", async (t) => {
    const { page } = await open(t, "?seed=8");
    await startGame(page, "Bronx");
    // A gun costs more than the starting cash: a loan first.
    await page.locator("#financesButton").tap();
    await tapIn(page, "Borrow");
    await tapIn(page, "Max");
    await tapIn(page, "OK");
    await tapIn(page, "Done");
    await jet(page, "Ghetto");
    await page.locator("#gunsButton").tap();
    const shop = top(page);
    const forSale = shop.getByRole("listbox", { name: "Guns for sale" }).getByRole("option");
    const prices = await forSale.evaluateAll((els) => els.map((e) => Number(e.children[1].textContent.slice(1))));
    await forSale.nth(prices.indexOf(Math.min(...prices))).tap();
    await tapIn(page, "Buy");
    await answerAll(page);
    await tapIn(page, "Done");
    assert.equal(await figure(page, "gunsValue"), "1");
    await setCops(page, { "Drop Detection:": 100, "Base Hit:": 1, "Cop Damage:": 1, "Cop Toughness:": 1, "Base Cop Escape:": 1 });
    const { turns, market } = await chaseAfterDrop(page, "Fight");
    assert.ok(turns >= 1);
    await answerAll(page);
    assert.equal(await page.locator("#chaseDialog").count(), 0);
    await market.getByRole("button", { name: "Done" }).tap();
    assert.ok(Number(await figure(page, "healthValue")) > 0);
  });
});

test("an exported game, the page reloaded and the file imported: the same game, byte for byte", async (t) => {
  const { page } = await open(t, "?seed=21");
  await startGame(page, "Bronx");
  await jet(page, "Manhattan");
  await jet(page, "Queens");
  const figures = async () => Promise.all(["dayValue", "districtValue", "cashValue", "bankValue", "debtValue", "totalValue", "healthValue", "gunsValue", "log"].map((id) => figure(page, id)));
  const before = await figures();
  const exportBytes = async () => {
    const [download] = await Promise.all([page.waitForEvent("download"), menu(page, "Export .vtx file")]);
    return fs.readFileSync(await download.path());
  };
  const first = await exportBytes();
  await page.reload();
  await page.waitForSelector("body[data-ready]");
  const file = path.join(os.tmpdir(), `vantorix-e2e-${process.pid}.vtx`);
  fs.writeFileSync(file, first);
  t.after(() => fs.rmSync(file, { force: true }));
  await page.locator("#importFile").setInputFiles(file);
  await answerAll(page);
  assert.deepEqual(await figures(), before);
  assert.deepEqual(await exportBytes(), first);
});

test("a game saved by the desktop engine opens in the page and exports the same bytes", { skip: !nativeTrace }, async (t) => {
  const { page } = await open(t);
  const file = path.join(os.tmpdir(), `vantorix-native-${process.pid}.vtx`);
  execFileSync(nativeTrace, ["--save", "42", file]);
  t.after(() => fs.rmSync(file, { force: true }));
  await page.locator("#importFile").setInputFiles(file);
  await answerAll(page);
  await page.locator("#game").waitFor();
  const [download] = await Promise.all([page.waitForEvent("download"), menu(page, "Export .vtx file")]);
  assert.deepEqual(fs.readFileSync(await download.path()), fs.readFileSync(file));
});

test("a damaged file is refused with a clear message and the game in progress is kept", async (t) => {
  const { page } = await open(t, "?seed=9");
  await startGame(page, "Bronx");
  await jet(page, "Brooklyn");
  const [download] = await Promise.all([page.waitForEvent("download"), menu(page, "Export .vtx file")]);
  const whole = fs.readFileSync(await download.path());
  await jet(page, "Queens");
  const shown = () => Promise.all(["dayValue", "districtValue", "cashValue", "debtValue", "log"].map((id) => figure(page, id)));
  const before = await shown();
  // The file as a broken download leaves it: the first half of a saved game.
  const file = path.join(os.tmpdir(), `vantorix-bad-${process.pid}.vtx`);
  fs.writeFileSync(file, whole.subarray(0, whole.length >> 1));
  t.after(() => fs.rmSync(file, { force: true }));
  await page.locator("#importFile").setInputFiles(file);
  assert.equal(await settle(page), "Vantorix");
  await tapIn(page, "Discard");   // the game in progress may go: only a good file replaces it
  assert.equal(await settle(page), "Vantorix");
  const message = await top(page).locator("p").textContent();
  assert.ok(message.length > 10, `a message that says why: "${message}"`);
  await tapIn(page, "OK");
  await answerAll(page);
  assert.deepEqual(await shown(), before);
});

test("the page reloads and plays with its server stopped", async (t) => {
  const { page, server } = await open(t, "");
  await page.evaluate(() => navigator.serviceWorker.ready);
  await page.reload();   // now under the worker's control
  await page.waitForSelector("body[data-ready]");
  assert.ok(await page.evaluate(() => !!navigator.serviceWorker.controller));
  server.closeAllConnections();
  await new Promise((resolve) => server.close(resolve));
  await page.reload();
  await page.waitForSelector("body[data-ready]");
  await startGame(page, "Bronx");
  await jet(page, "Ghetto");
  assert.equal(await figure(page, "districtValue"), "Ghetto");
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
async function waitForBuild(page, name) {
  const isBuild = (n) => document.documentElement.dataset.build === n && document.body.dataset.ready;
  const where = () => page.evaluate(async () => {
    const r = await navigator.serviceWorker.getRegistration();
    return { build: document.documentElement.dataset.build ?? "first", ready: document.body.dataset.ready,
      asked: document.body.dataset.updating === "1", opening: !document.getElementById("opening").hidden,
      dialog: !!document.querySelector("dialog[open]"), busy: document.body.dataset.busy,
      active: r?.active?.state, waiting: r?.waiting?.state, installing: r?.installing?.state, caches: await caches.keys() };
  }).catch((err) => ({ error: String(err) }));
  try {
    await page.waitForFunction(isBuild, name);
    return;
  } catch (e) {
    const state = await where();
    if (!state.asked || state.waiting !== "installed") {
      throw new Error(`the page did not come back as the ${name} build: ${JSON.stringify(state)}`, { cause: e });
    }
    console.log(`# Chromium holds the ${name} build back after the page asked it to take over; waiting for its limit`);
  }
  try {
    await page.waitForFunction(isBuild, name, { timeout: 330_000 });
  } catch (e) {
    throw new Error(`the page did not come back as the ${name} build: ${JSON.stringify(await where())}`, { cause: e });
  }
}
const build = (page) => page.evaluate(() => document.documentElement.dataset.build ?? "first");

test("a newly served version replaces the old one and its cache, and keeps the player's games, options and scores", async (t) => {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), "vantorix-site-"));
  t.after(() => fs.rmSync(folder, { recursive: true, force: true }));
  fs.cpSync(site, folder, { recursive: true });
  const { page } = await open(t, "?seed=6", folder);
  await page.evaluate(() => navigator.serviceWorker.ready);
  await page.reload();
  await page.waitForSelector("body[data-ready]");
  const cacheNames = () => page.evaluate(() => caches.keys());
  const [firstCache] = await cacheNames();

  // What the player keeps: a saved game, the options, a high score.
  await startGame(page, "Bronx");
  await menu(page, "Save");
  assert.equal(await settle(page), "Save");
  await top(page).getByRole("textbox").fill("Kept");
  await tapIn(page, "Save");
  await setCops(page, { "Drop Detection:": 100, "Base Cop Escape:": 1, "Base Hit:": 100, "Cop Damage:": 10 });
  await chaseAfterDrop(page, "Run");
  await answerAll(page, { name: "Keeper" });
  assert.equal(await settle(page), "High Scores");
  await tapIn(page, "Close");
  await tapIn(page, "Exit");

  const secondCache = serveNewBuild(folder, "second");
  await page.reload();
  // The reload shows the version it has; the new one installs beside it and, with no game in
  // progress, takes over at once: the page comes back as the new build.
  await waitForBuild(page, "second");
  assert.deepEqual(await cacheNames(), [secondCache], `the old cache ${firstCache} is gone`);
  assert.ok(await page.evaluate(() => navigator.serviceWorker.controller?.scriptURL.endsWith("sw.js")));
  await expectKept(page, /Keeper/, "10");
  await menu(page, "Open saved game");
  await tapIn(page, "Kept");
  await answerAll(page);
  assert.equal(await figure(page, "districtValue"), "Bronx");
  await jet(page, "Ghetto");
  assert.equal(await figure(page, "districtValue"), "Ghetto");

  // A version that arrives during a game waits: the game goes on undisturbed in the version it
  // started in, and the next visit plays the new one.
  const thirdCache = serveNewBuild(folder, "third");
  await page.evaluate(async () => {
    const registration = await navigator.serviceWorker.getRegistration();
    await registration.update();
    const worker = registration.installing || registration.waiting;
    if (worker && worker.state !== "installed") await new Promise((resolve) => worker.addEventListener("statechange", () => worker.state === "installed" && resolve()));
  });
  assert.equal(await build(page), "second");
  assert.equal(await figure(page, "districtValue"), "Ghetto");
  await jet(page, "Queens");
  assert.equal(await figure(page, "districtValue"), "Queens");
  await page.reload();
  await waitForBuild(page, "third");
  assert.deepEqual(await cacheNames(), [thirdCache]);
});

test("a browser that cannot run the engine is told so, not kept loading", async (t) => {
  const server = await serve(site, 0);
  const context = await browser.newContext(phone);
  t.after(async () => {
    await context.close();
    server.closeAllConnections();
    server.close();
  });
  await context.addInitScript(() => { delete globalThis.WebAssembly; });
  const page = await context.newPage();
  await page.goto(`http://127.0.0.1:${server.address().port}/`);
  await page.getByRole("status").filter({ hasText: "could not start in this browser" }).waitFor();
  assert.ok(await page.locator("#openingNew").isDisabled());
});

test("every control of the main screen can be reached by keyboard and has a name, and is a 44px target", async (t) => {
  const { page } = await open(t);
  await startGame(page, "Bronx");
  const controls = await page.evaluate(() => [...document.querySelectorAll("button:not([hidden]):not([disabled])")]
    .filter((b) => b.offsetParent !== null)
    .map((b) => ({ name: b.getAttribute("aria-label") || b.textContent.trim(), w: b.getBoundingClientRect().width, h: b.getBoundingClientRect().height, tab: b.tabIndex })));
  for (const c of controls) {
    assert.ok(c.name, "a control without a name");
    assert.ok(c.w >= 44 && c.h >= 44, `${c.name} is ${c.w}x${c.h}`);
    assert.ok(c.tab >= 0, `${c.name} cannot be reached by Tab`);
  }
  // The keyboard alone opens Jet and travels.
  await page.locator("#jetButton").focus();
  await page.keyboard.press("Enter");
  assert.equal(await settle(page), "Jet");
  await page.keyboard.press("Escape");
  assert.equal(await settle(page), null);
});
