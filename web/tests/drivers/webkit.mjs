// WebKit (Debian's WebKitGTK, the engine of every iPhone browser) through its WebDriver,
// WebKitWebDriver, over W3C WebDriver's HTTP protocol, under a virtual display of our own.
// Each context is a session of the packaged MiniBrowser (its own storage); each tab a window of
// it. Known limits: the window is at least 447 px wide, WebKitGTK delivers touch actions as a
// mouse's pointer events, and there is no BiDi (the test server's hook in the page reports
// errors).
import { spawn } from "node:child_process";
import fs from "node:fs";
import net from "node:net";
import { makeTab } from "./tab.mjs";

const keys = { Tab: "\uE004", Enter: "\uE007", Escape: "\uE00C", ArrowLeft: "\uE012", ArrowUp: "\uE013", ArrowRight: "\uE014",
  ArrowDown: "\uE015", Home: "\uE011", End: "\uE010", Shift: "\uE008", Backspace: "\uE003", Space: " " };

const freePort = () => new Promise((resolve) => {
  const s = net.createServer().listen(0, "127.0.0.1", () => { const { port } = s.address(); s.close(() => resolve(port)); });
});
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

async function startDisplay() {
  if (process.env.WEBKIT_DISPLAY) return { display: process.env.WEBKIT_DISPLAY, stop() {} };
  for (let n = 140 + (process.pid % 400); ; n++) {
    if (fs.existsSync(`/tmp/.X${n}-lock`)) continue;
    const xvfb = spawn("Xvfb", [`:${n}`, "-screen", "0", "1280x1024x24", "-nolisten", "tcp"], { stdio: "ignore" });
    for (let i = 0; i < 100 && !fs.existsSync(`/tmp/.X11-unix/X${n}`); i++) await sleep(50);
    if (xvfb.exitCode === null) return { display: `:${n}`, stop: () => xvfb.kill() };
  }
}

// A request the driver never answers: in one long run on a loaded machine a request hung until
// the scenario's own time ran out, with no word of which one. Past this the driver and its
// browser are ended, the request fails naming itself, and the next context starts afresh.
const answerWithin = Number(process.env.WEBKIT_ANSWER_MS || 90_000);

export async function launch() {
  const screen = await startDisplay();
  // The driver, started again should it have gone (a crashed MiniBrowser can take it along, or
  // a hang ended it). It leads a process group of its own, the browser's processes in it.
  let driver = null, base = null, ended = false, hang = null;
  const endDriver = () => {
    ended = true;
    try { process.kill(-driver.pid, "SIGKILL"); } catch { /* gone already */ }
  };
  process.on("exit", () => endDriver());
  const startDriver = async () => {
    const port = await freePort();
    driver = spawn(process.env.WEBKIT_DRIVER || "WebKitWebDriver", [`--port=${port}`], {
      env: { ...process.env, DISPLAY: screen.display }, stdio: "ignore", detached: true });
    ended = false;
    base = `http://127.0.0.1:${port}`;
  };
  await startDriver();
  let active = null;   // ends the session open now
  async function send(method, path, body, within = answerWithin) {
    for (let attempt = 0; ; attempt++) {
      let answer;
      try {
        const res = await fetch(base + path, { method, headers: { "content-type": "application/json" },
          body: body === undefined ? undefined : JSON.stringify(body), signal: AbortSignal.timeout(within) });
        answer = await res.json();
      } catch (err) {
        if (err.name === "TimeoutError") {
          hang = `WebKitWebDriver gave no answer to ${method} ${path} in ${within / 1000} s`;
          endDriver();
          throw new Error(hang);
        }
        if (attempt < 100 && path === "/session") { await sleep(100); continue; }   // the driver is starting
        throw err;
      }
      if (answer.value?.error) throw new Error(`${method} ${path}: ${answer.value.error}: ${answer.value.message}`);
      return answer.value;
    }
  }
  // A new session is the request WebKitWebDriver most often leaves unanswered (twice in one
  // loaded run of some forty). Nothing of a scenario has happened before it, so the driver and
  // its browser are started afresh and asked again, a few times, before the scenario is told.
  const openWithin = Number(process.env.WEBKIT_OPEN_MS || 30_000);
  async function openSession() {
    for (let attempt = 1; ; attempt++) {
      try {
        return await send("POST", "/session", { capabilities: { alwaysMatch: {
          browserName: "MiniBrowser", "webkitgtk:browserOptions": { args: ["--automation"] } } } }, openWithin);
      } catch (err) {
        if (!hang || attempt === 3) throw err;
        hang = null;
        await startDriver();
      }
    }
  }
  return {
    name: "webkit",
    limits: { minWidth: 447, mouseForTouch: true, coarsePointer: false },
    // What hung since the last call, if anything: the runner plays such a scenario once more.
    takeHang() {
      const h = hang;
      hang = null;
      return h;
    },
    // WebKitWebDriver runs one session at a time: a new context ends the one before.
    async context({ width = 390, height = 844 } = {}) {
      await active?.();
      if (ended || driver.exitCode !== null || driver.signalCode !== null) await startDriver();
      const session = await openSession();
      const S = (p) => `/session/${session.sessionId}${p}`;
      const end = () => {
        if (active === end) active = null;
        return send("DELETE", S("")).catch(() => {});
      };
      active = end;
      let current = await send("GET", S("/window"));
      const spare = [current];   // windows open and not yet a tab's
      const evaluate = (source, args) => send("POST", S("/execute/sync"), {
        script: "return (0, eval)('(' + arguments[0] + ')')(...arguments[1]);", args: [source, args] });
      let chrome = null;   // the window's height above the page
      const setViewport = async (w, h) => {
        if (chrome === null) {
          const rect = await send("GET", S("/window/rect"));
          chrome = rect.height - (await evaluate("() => innerHeight", []));
        }
        await send("POST", S("/window/rect"), { width: w, height: h + chrome });
      };
      return {
        async tab(url) {
          const handle = spare.pop() ?? (await send("POST", S("/window/new"), { type: "window" })).handle;
          const use = async () => {
            if (current !== handle) await send("POST", S("/window"), { handle });
            current = handle;
          };
          const on = (fn) => async (...a) => { await use(); return fn(...a); };
          const pointer = (actions) => send("POST", S("/actions"), { actions: [{ type: "pointer", id: "finger",
            parameters: { pointerType: "touch" }, actions }] });
          const at = ([x, y], duration = 0) => ({ type: "pointerMove", x: Math.round(x), y: Math.round(y), origin: "viewport", duration });
          const keyActions = (sequence) => send("POST", S("/actions"), { actions: [{ type: "key", id: "keys", actions: sequence }] });
          const tab = await makeTab({
            nativeErrors: [],
            goto: on((u) => send("POST", S("/url"), { url: u })),
            reload: on(() => send("POST", S("/refresh"), {})),
            back: on(() => send("POST", S("/back"), {})),
            // Closing a session's last window would end the session: a blank one stays open.
            close: on(async () => {
              if ((await send("GET", S("/window/handles"))).length === 1) spare.push((await send("POST", S("/window/new"), { type: "window" })).handle);
              await send("DELETE", S("/window"));
              current = null;
            }),
            evaluate: on(evaluate),
            tap: on((x, y) => pointer([at([x, y]), { type: "pointerDown", button: 0 }, { type: "pointerUp", button: 0 }])),
            click: on((x, y) => send("POST", S("/actions"), { actions: [{ type: "pointer", id: "mouse", parameters: { pointerType: "mouse" },
              actions: [at([x, y]), { type: "pointerDown", button: 0 }, { type: "pointerUp", button: 0 }] }] })),
            drag: on((points) => pointer([at(points[0]), { type: "pointerDown", button: 0 },
              ...points.slice(1).map((p) => at(p, 16)), { type: "pointerUp", button: 0 }])),
            press: on((key) => {
              const parts = key.split("+").map((k) => keys[k] ?? k);
              return keyActions([...parts.map((value) => ({ type: "keyDown", value })), ...parts.reverse().map((value) => ({ type: "keyUp", value }))]);
            }),
            type: on((text) => keyActions([...text].flatMap((value) => [{ type: "keyDown", value }, { type: "keyUp", value }]))),
            viewport: on(setViewport),
            screenshot: on(async (file) => fs.writeFileSync(file, Buffer.from(await send("GET", S("/screenshot")), "base64"))),
          }, null);
          await use();
          await setViewport(width, height);
          if (url) await tab.goto(url);
          return tab;
        },
        close: end,
      };
    },
    async close() {
      endDriver();
      screen.stop();
    },
  };
}
