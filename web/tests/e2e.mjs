// End-to-end tests of the browser edition: one set of scenarios (scenarios.mjs), played in three
// browser engines from Debian, each through a thin driver (drivers/): Chromium, headless, as a
// phone with a touch screen (playwright-core); Firefox, headless, over WebDriver BiDi
// (puppeteer-core); WebKit through WebKitWebDriver under a virtual display. No browser is
// downloaded.
//   node web/tests/e2e.mjs SITE_FOLDER [NATIVE_TRACE_DRIVER] [--browsers=chromium,firefox,webkit]
// With several browsers each runs in a process of its own, two at a time; their reports follow
// one another, and the same seeded game must come out alike in all of them.
import { spawn } from "node:child_process";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { fileURLToPath } from "node:url";

const all = ["chromium", "firefox", "webkit"];
const args = process.argv.slice(2);
const option = args.find((a) => a.startsWith("--browsers="));
const [site = "build-web/site", nativeTrace] = args.filter((a) => !a.startsWith("--"));
const browsers = option ? option.slice("--browsers=".length).split(",").filter(Boolean) : all;
for (const b of browsers) if (!all.includes(b)) throw new Error(`unknown browser ${b}: one of ${all.join(", ")}`);

if (browsers.length > 1) {
  const records = process.env.E2E_RECORDS || fs.mkdtempSync(path.join(os.tmpdir(), "vantorix-e2e-"));
  // Two at a time on this 2-core machine (E2E_PARALLEL sets another number): three browsers at
  // once starve each other until a driver's touch lasts long enough to be a long press.
  const parallel = Number(process.env.E2E_PARALLEL || 2);
  const order = ["webkit", "chromium", "firefox"].filter((b) => browsers.includes(b));   // the slowest first
  let running = 0;
  const queue = [];
  const slot = () => (running < parallel ? (running++, Promise.resolve()) : new Promise((r) => queue.push(r)));
  const free = () => (queue.length ? queue.shift()() : running--);
  const runs = order.map((browser) => slot().then(() => new Promise((resolve) => {
    const started = Date.now();
    const child = spawn(process.execPath, [fileURLToPath(import.meta.url), site, ...(nativeTrace ? [nativeTrace] : []), `--browsers=${browser}`],
      { env: { ...process.env, E2E_RECORDS: records }, stdio: ["ignore", "pipe", "pipe"] });
    let out = "";
    child.stdout.on("data", (d) => (out += d));
    child.stderr.on("data", (d) => (out += d));
    child.on("close", (code) => {
      const seconds = ((Date.now() - started) / 1000).toFixed(0);
      process.stdout.write(`\n# ===== ${browser}: ${code === 0 ? "passed" : "FAILED"} in ${seconds} s\n${out}`);
      const count = (what) => Number(new RegExp(`^# ${what} (\\d+)`, "m").exec(out)?.[1] ?? 0);
      free();
      resolve({ browser, code, seconds, pass: count("pass"), fail: count("fail"), skipped: count("skipped") });
    });
  })));
  const results = await Promise.all(runs);
  // The same seeded game, alike in every browser that played it.
  const played = browsers.map((b) => [b, path.join(records, `seed7-${b}.txt`)]).filter(([, f]) => fs.existsSync(f));
  const games = new Set(played.map(([, f]) => fs.readFileSync(f, "utf8")));
  let alike = true;
  if (!played.length) {
    console.log("# seed 7 was not played (E2E_ONLY)");
  } else if (played.length === browsers.length && games.size === 1) {
    console.log(`# seed 7: the same game in ${played.map(([b]) => b).join(", ")}`);
  } else {
    alike = false;
    console.log(`# seed 7 did not come out alike in every browser:`);
    for (const [b, f] of played) console.log(`#   ${b}: ${fs.readFileSync(f, "utf8").trim()}`);
  }
  if (!process.env.E2E_RECORDS) fs.rmSync(records, { recursive: true, force: true });
  for (const r of results) console.log(`# ${r.browser}: ${r.pass} passed, ${r.fail} failed, ${r.skipped} skipped in ${r.seconds} s`);
  const passed = results.reduce((n, r) => n + r.pass, 0), failed = results.reduce((n, r) => n + r.fail, 0) + (alike ? 0 : 1);
  console.log(`e2e: ${passed} passed, ${failed} failed`);
  process.exit(results.every((r) => r.code === 0) && alike ? 0 : 1);
}

// One browser: its scenarios, one after another.
const { test, after } = await import("node:test");
const { scenarios } = await import("./scenarios.mjs");
const { play } = await import("./world.mjs");
const { launch } = await import(`./drivers/${browsers[0]}.mjs`);
const records = process.env.E2E_RECORDS || os.tmpdir();
const driver = await launch();
after(() => driver.close());
// E2E_ONLY=pattern runs only the scenarios whose names match it.
const only = process.env.E2E_ONLY ? new RegExp(process.env.E2E_ONLY, "i") : null;
for (const s of scenarios.filter((x) => !only || only.test(x.name))) {
  const why = s.skip[driver.name];
  test(`${driver.name}: ${s.name}`, { skip: why ? `${driver.name}: ${why}` : false, timeout: s.timeout }, async (t) => {
    await play({ driver, site, nativeTrace, records, t }, s.fn);
  });
}
