// Firefox (Debian's firefox-esr), headless, through puppeteer-core over WebDriver BiDi; no
// browser is downloaded. Firefox takes no phone emulation (a fine pointer, no isMobile), but its
// touches arrive as touch pointers.
import puppeteer from "puppeteer-core";
import { makeTab } from "./tab.mjs";

export async function launch() {
  const browser = await puppeteer.launch({ browser: "firefox", executablePath: process.env.FIREFOX || "/usr/bin/firefox-esr",
    headless: true, extraPrefsFirefox: { "dom.vibrator.enabled": true } });
  return {
    name: "firefox",
    limits: { coarsePointer: false },
    async context({ width = 390, height = 844, touch = true } = {}) {
      const context = await browser.createBrowserContext();
      const shared = { front: null };
      return {
        async tab(url) {
          const page = await context.newPage();
          await page.setViewport({ width, height, hasTouch: touch, isMobile: touch });
          const errors = [];
          page.on("pageerror", (e) => errors.push("pageerror: " + (e.message ?? e)));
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
            back: () => page.goBack(),
            close: () => page.close(),
            evaluate: (source, args) => page.evaluate((src, a) => (0, eval)(`(${src})`)(...a), source, args),
            tap: (x, y) => (touch ? page.touchscreen.tap(x, y) : page.mouse.click(x, y)),
            click: (x, y) => page.mouse.click(x, y),
            async drag(points) {
              await page.touchscreen.touchStart(...points[0]);
              for (const p of points.slice(1)) await page.touchscreen.touchMove(...p);
              await page.touchscreen.touchEnd();
            },
            press: (key) => page.keyboard.press(key),
            type: (text) => page.keyboard.type(text),
            viewport: (w, h) => page.setViewport({ width: w, height: h, hasTouch: touch, isMobile: touch }),
            screenshot: (file) => page.screenshot({ path: file }),
          }).map(([k, v]) => [k, typeof v === "function" ? front(v) : v])), url);
        },
        close: () => context.close(),
      };
    },
    close: () => browser.close(),
  };
}
