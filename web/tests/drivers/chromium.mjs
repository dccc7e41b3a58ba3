// Chromium (Debian's), headless, through playwright-core: a phone with a touch screen, its
// touches sent as touches.
import { chromium } from "playwright-core";
import { makeTab } from "./tab.mjs";

export async function launch() {
  const browser = await chromium.launch({ executablePath: process.env.CHROMIUM || "/usr/bin/chromium", args: ["--no-sandbox"] });
  return {
    name: "chromium",
    limits: {},
    async context({ width = 390, height = 844, touch = true } = {}) {
      const context = await browser.newContext({ viewport: { width, height }, hasTouch: touch, isMobile: touch, deviceScaleFactor: touch ? 2 : 1 });
      const shared = { front: null };
      return {
        async tab(url) {
          const page = await context.newPage();
          const cdp = await context.newCDPSession(page);
          const errors = [];
          page.on("pageerror", (e) => errors.push("pageerror: " + e.message));
          const touchAt = (type, points) => cdp.send("Input.dispatchTouchEvent", { type, touchPoints: points.map(([x, y]) => ({ x, y, id: 1, radiusX: 4, radiusY: 4, force: 1 })) });
          // Each operation with the tab in front, as a player works in the tab they see.
          const front = (fn) => async (...a) => {
            if (shared.front !== page) {
              shared.front = page;
              await page.bringToFront();
            }
            return fn(...a);
          };
          return makeTab(Object.fromEntries(Object.entries({
            nativeErrors: errors,
            goto: (u) => page.goto(u),
            reload: () => page.reload(),
            back: () => page.goBack({ waitUntil: "commit" }),
            close: () => page.close(),
            evaluate: (source, args) => page.evaluate(([src, a]) => (0, eval)(`(${src})`)(...a), [source, args]),
            tap: (x, y) => (touch ? page.touchscreen.tap(x, y) : page.mouse.click(x, y)),
            click: (x, y) => page.mouse.click(x, y),
            async drag(points) {
              await touchAt("touchStart", [points[0]]);
              for (const p of points.slice(1)) await touchAt("touchMove", [p]);
              await touchAt("touchEnd", []);
            },
            press: (key) => page.keyboard.press(key),
            type: (text) => page.keyboard.type(text),
            viewport: (w, h) => page.setViewportSize({ width: w, height: h }),
            screenshot: (file) => page.screenshot({ path: file }),
          }).map(([k, v]) => [k, typeof v === "function" ? front(v) : v])), url);
        },
        close: () => context.close(),
      };
    },
    close: () => browser.close(),
  };
}
