// Benchmarks of the browser edition (not tests: they print figures and check nothing).
//   node bench/web-bench.mjs SITE_FOLDER NATIVE_TRACE WASM_TRACE.js
// 1. Bytes sent for a first visit, gzip as served, with and without the pictures.
// 2. Time to a playable page (the New game button enabled) in chromium with its CPU 4x slower,
//    the median of nine cold loads (one load on this shared 2-core machine varies by +-30%).
// 3. Time per game of the wasm engine against the native one, over the same 10,000 seeded games.
import { execFileSync } from "node:child_process";
import { createRequire } from "node:module";
import path from "node:path";
import { fileURLToPath, pathToFileURL } from "node:url";

const here = path.dirname(fileURLToPath(import.meta.url));
const require = createRequire(path.join(here, "../web/package.json"));
const { chromium } = require("playwright-core");
const { serve } = await import(pathToFileURL(path.join(here, "../web/tools/serve.mjs")).href);

const [site = "build-web/site", nativeTrace = "build-web-native/web/vtrix-trace", wasmTrace = "build-web/web/vtrix-trace.js"] = process.argv.slice(2);
const server = await serve(site, 0);
const url = `http://127.0.0.1:${server.address().port}/`;
const browser = await chromium.launch({ executablePath: "/usr/bin/chromium", args: ["--no-sandbox"] });
const phone = { viewport: { width: 390, height: 844 }, hasTouch: true, isMobile: true };

// 1. bytes on the wire
{
  const context = await browser.newContext(phone);
  const page = await context.newPage();
  const cdp = await context.newCDPSession(page);
  await cdp.send("Network.enable");
  const urls = new Map();
  const sizes = new Map();
  cdp.on("Network.responseReceived", (e) => urls.set(e.requestId, e.response.url));
  cdp.on("Network.loadingFinished", (e) => sizes.set(e.requestId, e.encodedDataLength));
  await page.goto(url);
  await page.waitForSelector("body[data-ready]");
  await page.evaluate(() => navigator.serviceWorker.ready);   // the worker's own fetches count too
  await new Promise((r) => setTimeout(r, 500));
  let all = 0, code = 0;
  const rows = [];
  for (const [id, size] of sizes) {
    const u = urls.get(id) || "?";
    all += size;
    if (!/\.(png|svg)$/.test(u)) code += size;
    rows.push(`  ${String(size).padStart(8)}  ${u.replace(url, "")}`);
  }
  console.log("first visit, bytes sent (gzip):");
  console.log(rows.sort().join("\n"));
  console.log(`  total ${all} B; code and data without pictures ${code} B (${(code / 1024).toFixed(1)} KB; target < 150 KB)`);
  await context.close();
}

// 2. time to playable, CPU throttled 4x (BENCH_CPU_RATE sets another factor, 1 for none)
const cpuRate = Number(process.env.BENCH_CPU_RATE || 4);
{
  const times = [];
  for (let i = 0; i < 9; i++) {
    const context = await browser.newContext({ ...phone, serviceWorkers: "block" });
    const page = await context.newPage();
    const cdp = await context.newCDPSession(page);
    await cdp.send("Emulation.setCPUThrottlingRate", { rate: cpuRate });
    // Waits in the page's own world for its "playable" mark: Playwright's selector engine would
    // be injected while the page is still starting and take the throttled CPU from it.
    await page.goto(url, { waitUntil: "commit" });
    const { result } = await cdp.send("Runtime.evaluate", { awaitPromise: true, returnByValue: true, expression:
      `new Promise((resolve) => new PerformanceObserver((list, observer) => {
         const mark = list.getEntriesByName("vantorix-playable")[0];
         if (mark) { observer.disconnect(); resolve(mark.startTime); }
       }).observe({ type: "mark", buffered: true }))` });
    times.push(result.value);
    await context.close();
  }
  times.sort((a, b) => a - b);
  console.log(`time to a playable page, CPU ${cpuRate}x slower: median ${times[4].toFixed(0)} ms (runs: ${times.map((t) => t.toFixed(0)).join(", ")}; target < 1000 ms)`);
}
await browser.close();
server.close();

// 3. wasm against native, per game: the engine's own time for the same seeded games with
//    nothing traced (vtrix-trace --bench), so node's start-up and the trace's digests are left
//    out; the median of three runs of each.
const games = 10000;
const engineTime = (cmd, args) => {
  const runs = [0, 1, 2].map(() => Number(execFileSync(cmd, [...args, "--bench", "1", String(games)], { encoding: "utf8" })));
  return runs.sort((a, b) => a - b)[1];
};
const native = engineTime(nativeTrace, []);
const wasm = engineTime(process.execPath, [wasmTrace]);
console.log(`per game, engine alone: native ${(1000 * native / games).toFixed(1)} us, wasm ${(1000 * wasm / games).toFixed(1)} us: ` +
  `${(wasm / native).toFixed(2)}x (target < 3x)`);
