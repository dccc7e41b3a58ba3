// The world a scenario plays in: phones and tabs of the browser under test, each phone on a
// server of its own (its own address, so its own storage), with what the scenario asks put into
// the page before its scripts run: storage already filled, storage the browser refuses, a
// vibration motor that records, no WebAssembly, no HTTPS. When the scenario ends it fails on any
// error the pages threw or logged, then closes everything.
import assert from "node:assert/strict";
import fs from "node:fs";
import path from "node:path";
import { serve } from "../tools/serve.mjs";
import { errorHook } from "./support/in-page.js";

const script = (body) => `<script>${body}</script>`;
const injections = {
  // Storage as another context left it (a tab the browser threw away), put back once.
  storage: (pairs) => script(`if (!localStorage.getItem("vtx-test-seeded")) { for (const [k, v] of ${JSON.stringify(pairs)}) localStorage.setItem(k, v); localStorage.setItem("vtx-test-seeded", "1"); }`),
  // Site data switched off: every access to the storage throws, as such a browser does.
  blockStorage: () => script(`Object.defineProperty(window, "localStorage", { configurable: true, get() { throw new DOMException("The operation is insecure.", "SecurityError"); } });`),
  vibrate: () => script(`window.__vtxVibes = []; Object.defineProperty(Navigator.prototype, "vibrate", { configurable: true, value(p) { __vtxVibes.push(p); return true; } });`),
  // The browser's languages, in the order of the player's settings.
  languages: (tags) => script(`for (const [k, v] of [["languages", ${JSON.stringify(tags)}], ["language", ${JSON.stringify(tags[0])}]]) Object.defineProperty(Navigator.prototype, k, { configurable: true, get: () => v });`),
  noWasm: () => script("delete globalThis.WebAssembly;"),
  // A page served over plain HTTP on the local network: no service worker, no locks.
  insecure: () => script("delete Navigator.prototype.serviceWorker; delete Navigator.prototype.locks;"),
};

// Plays `fn` in a world of its own and closes it. Played once more, in a new browser, only when
// the driver itself stopped answering: a failure of the page fails at once. A part of a scenario
// is played the same way, since its failure does not reach the scenario's own code.
export async function play(where, fn) {
  const { driver, t } = where;
  driver.takeHang?.();   // a hang while an earlier world was closing is not this one's
  for (let attempt = 1; ; attempt++) {
    const world = makeWorld(where);
    let failed = true, again = false;
    try {
      await fn(world);
      failed = false;
    } catch (err) {
      const hang = driver.takeHang?.();
      if (!hang || attempt > 1) throw hang ? new Error(`${hang} (twice)`, { cause: err }) : err;
      again = true;
      t.diagnostic(`${hang}: played again`);
    } finally {
      if (again) await world.finish(true).catch(() => {});
      else await world.finish(failed);
    }
    if (!again) return;
  }
}

export function makeWorld({ driver, site, nativeTrace, records, t }) {
  const cleanups = [];
  const tabs = [];
  const allowed = [];
  const track = async (tab) => {
    tabs.push(tab);
    return tab;
  };
  const world = {
    browser: driver.name,
    limits: driver.limits,
    site,
    nativeTrace,
    cleanup: (fn) => cleanups.push(fn),
    skip: (reason) => t.skip(reason),
    allowErrors: (pattern) => allowed.push(pattern),
    record: (name, text) => fs.writeFileSync(path.join(records, `${name}-${driver.name}.txt`), text + "\n"),
    // A part of the scenario with a world of its own, closed when the part ends.
    step: (name, fn) => t.test(name, (st) => play({ driver, site, nativeTrace, records, t: st }, fn)),
    // A phone (a browser context: storage of its own) with one tab on the page, at `query`.
    async open(query = "?seed=7", { width = 390, height = 844, touch = true, folder, wait = true, blankFirst = false, ...extras } = {}) {
      let inject = errorHook;
      for (const [name, value] of Object.entries(extras)) if (value) inject += injections[name](value);
      const server = await serve(folder ?? site, 0, { inject });
      cleanups.push(() => {
        server.closeAllConnections();
        server.close();
      });
      const url = `http://127.0.0.1:${server.address().port}/`;
      const context = await driver.context({ width: Math.max(width, driver.limits.minWidth ?? 0), height, touch });
      const contextTabs = [];
      let closed = false;
      const close = async () => {
        if (closed) return;
        closed = true;
        for (const tab of contextTabs) errors.push(...(await tab.errors().catch(() => [])));
        await context.close();
      };
      cleanups.push(close);
      const wrapped = {
        // Another tab of the same phone (the same storage), on the page at `q`.
        async tab(q = "?seed=7") {
          const tab = await context.tab(null);
          contextTabs.push(tab);
          await tab.goto(url + q);
          return track(tab);
        },
        close,
      };
      const tab = await track(await context.tab(null));
      contextTabs.push(tab);
      if (blankFirst) await tab.navigate("about:blank");
      if (wait) await tab.goto(url + query);
      else await tab.navigate(url + query);
      return { tab, server, url, context: wrapped };
    },
    async finish(failed) {
      if (failed && process.env.E2E_SHOTS) {
        for (const [i, tab] of tabs.entries()) {
          await tab.screenshot(path.join(process.env.E2E_SHOTS, `${driver.name}-${t.name.replace(/\W+/g, "-").slice(0, 80)}-${i}.png`)).catch(() => {});
        }
      }
      for (const tab of tabs) errors.push(...(await tab.errors().catch(() => [])));
      for (const fn of cleanups.reverse()) await Promise.resolve().then(fn).catch(() => {});
      const left = [...new Set(errors)].filter((e) => !allowed.some((p) => p.test(e)));
      assert.deepEqual(left, [], "the page threw or logged an error");
    },
  };
  const errors = [];
  return world;
}
