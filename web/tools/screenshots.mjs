// Retakes the README's pictures of the browser edition: the main screen and the market, on a
// phone held upright, in the light and the dark scheme, and the main screen held sideways; and
// both in Arabic and in Japanese.
//   node web/tools/screenshots.mjs [SITE_FOLDER] [OUT_FOLDER]
import { chromium } from "playwright-core";
import { serve } from "./serve.mjs";

const [site = "build-web/site", out = "docs"] = process.argv.slice(2);
const server = await serve(site, 0);
const browser = await chromium.launch({ executablePath: "/usr/bin/chromium", args: ["--no-sandbox"] });
for (const scheme of ["light", "dark"]) {
  const context = await browser.newContext({ viewport: { width: 390, height: 844 }, hasTouch: true, isMobile: true,
    deviceScaleFactor: 1, colorScheme: scheme, serviceWorkers: "block" });
  const page = await context.newPage();
  await page.goto(`http://127.0.0.1:${server.address().port}/?seed=12`);
  await page.waitForSelector("body[data-ready]");
  await page.locator("#openingNew").tap();
  await page.locator("dialog[open]").getByRole("radio", { name: "Bronx", exact: true }).tap();
  await page.locator("dialog[open]").getByRole("button", { name: "New Game", exact: true }).tap();
  // The first day's announcements, if any.
  while (await page.locator("dialog[open]").count()) await page.locator("dialog[open]").last().getByRole("button").first().tap();
  const suffix = scheme === "dark" ? "-dark" : "";
  await page.screenshot({ path: `${out}/web-main${suffix}.png` });
  await page.locator("#buySellButton").tap();
  await page.locator("dialog[open] [role=option]").first().tap();
  await page.screenshot({ path: `${out}/web-market${suffix}.png` });
  if (!suffix) {
    await page.locator("dialog[open]").getByRole("button", { name: "Done", exact: true }).tap();
    await page.setViewportSize({ width: 844, height: 390 });
    await page.screenshot({ path: `${out}/web-landscape.png` });
  }
  await context.close();
}
// The main screen and the market in Arabic (right to left) and in Japanese, the controls found
// by their places since their names are the language's.
for (const lang of ["ar", "ja"]) {
  const context = await browser.newContext({ viewport: { width: 390, height: 844 }, hasTouch: true, isMobile: true,
    deviceScaleFactor: 1, locale: lang, serviceWorkers: "block" });
  const page = await context.newPage();
  await page.goto(`http://127.0.0.1:${server.address().port}/?seed=12`);
  await page.waitForSelector(`html[lang=${lang}] body[data-ready]`);
  await page.locator("#openingNew").tap();
  await page.locator("dialog[open] [role=radio]").first().tap();
  await page.locator("dialog[open] button.primary").tap();
  while (await page.locator("dialog[open]").count()) await page.locator("dialog[open]").last().getByRole("button").first().tap();
  await page.screenshot({ path: `${out}/page-main-${lang}.png` });
  await page.locator("#buySellButton").tap();
  await page.locator("dialog[open] [role=option]").first().tap();
  await page.screenshot({ path: `${out}/page-market-${lang}.png` });
  await context.close();
}
await browser.close();
server.close();
