// One tab of a browser, the same for every driver: a driver gives the few operations its
// protocol has (go to an address, evaluate a function, touch, click, press keys...), and this
// adds what every scenario uses on top of them.
import { inPage } from "../support/in-page.js";

const helpers = inPage.toString();
const caller = ((name, args, src) => {
  window.__vtx ||= (0, eval)(`(${src})`)();
  return window.__vtx[name](...args);
}).toString();

export async function makeTab(ops, url) {
  const errors = [];
  // The page's own record of errors, read before it goes (a reload, a new address, closing).
  const collect = async () => {
    try {
      errors.push(...(await ops.evaluate(caller, ["errors", [], helpers])));
    } catch { /* no page, or one that never loaded the hook */ }
  };
  const tab = {
    errors: async () => {
      await collect();
      return [...new Set([...errors, ...ops.nativeErrors])];
    },
    // A helper of in-page.js by name; a function given travels as its source.
    call: (name, ...args) => ops.evaluate(caller, [name, args.map((a) => (typeof a === "function" ? a.toString() : a)), helpers]),
    eval: (fn, ...args) => ops.evaluate(fn.toString(), args),
    // Waits for the page's engine to be ready (the page's "ready" mark).
    async ready() {
      for (let i = 0; ; i++) {
        try {
          if (await ops.evaluate("() => !!document.body?.dataset.ready", [])) return;
        } catch (err) {
          if (i > 400) throw err;   // navigating: the page is not there yet
        }
        if (i > 400) throw new Error("the page never became ready");
        await new Promise((r) => setTimeout(r, 50));
      }
    },
    async goto(address) {
      await collect();
      await ops.goto(address);
      await tab.ready();
    },
    async reload() {
      await collect();
      await ops.reload();
      await tab.ready();
    },
    // Goes to an address without waiting for the game (a page that may never start it).
    async navigate(address) {
      await collect();
      await ops.goto(address);
    },
    back: () => ops.back(),
    async close() {
      await collect();
      await ops.close();
    },
    // Touches a control (by name, as tab.call("point") finds it), as a finger would.
    async tap(want) {
      const p = await tab.call("point", want);
      await ops.tap(p.x, p.y);
    },
    async click(want) {
      const p = await tab.call("point", want);
      await ops.click(p.x, p.y);
    },
    tapAt: (x, y) => ops.tap(x, y),
    drag: (points) => ops.drag(points),
    press: (key) => ops.press(key),
    type: (text) => ops.type(text),
    viewport: (w, h) => ops.viewport(w, h),
    screenshot: (file) => ops.screenshot(file),
  };
  if (url) await tab.goto(url);
  return tab;
}
