// What the end-to-end scenarios ask the page, run inside it by every driver: finding a control
// by its role and name as a player sees it, waiting on the page's own state, and reading what
// it shows. One function, sent as source and called as window.__vtx.NAME(...args).
export function inPage() {
  const open = () => [...document.querySelectorAll("dialog[open]")];
  const top = () => open().at(-1) ?? null;
  const nameOf = (el) => (el.getAttribute("aria-label") || el.textContent || "").trim();
  const visible = (el) => el.getClientRects().length > 0 && getComputedStyle(el).visibility !== "hidden";
  const controls = "button, [role=radio], [role=tab], [role=option], [role=menuitem], a[href]";
  const within = () => top() ?? document;
  const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
  const onTop = /^dialog\[open\]\s*/;
  const inDialogOr = (css) => (onTop.test(css) ? top() ?? document.createElement("div") : document);

  // A control by its exact name: in the top dialog when one is open (or in `scope`, a CSS
  // selector), a visible one first.
  function find(want) {
    if (typeof want === "string") want = { name: want };
    const scope = want.scope ? document.querySelector(want.scope) : want.page ? document : within();
    if (!scope) return null;
    if (want.css) return scope.querySelector(want.css);
    if (want.label) {
      const label = [...scope.querySelectorAll("label")].find((l) => l.textContent.trim() === want.label);
      return label ? document.getElementById(label.htmlFor) : null;
    }
    const all = [...scope.querySelectorAll(want.role ? `[role=${want.role}]` : controls)]
      .filter((el) => nameOf(el) === want.name || el.dataset.name === want.name);
    return all.find(visible) ?? all[0] ?? null;
  }
  function must(want) {
    const el = find(want);
    if (!el) throw new Error(`no control ${JSON.stringify(want)} (dialog: ${heading()})`);
    return el;
  }
  function heading() {
    const d = top();
    return d ? d.querySelector("h2")?.textContent ?? "" : null;
  }
  // Waits for fn (source of a function of no arguments) to give a true value; gives it.
  async function until(source, timeout = 20000) {
    const fn = (0, eval)(`(${source})`);
    const end = performance.now() + timeout;
    for (;;) {
      const value = await fn();
      if (value) return value;
      if (performance.now() > end) throw new Error(`timed out waiting for ${source}`);
      await sleep(25);
    }
  }
  const rectOf = (el) => {
    const r = el.getBoundingClientRect();
    return { x: r.x, y: r.y, width: r.width, height: r.height };
  };

  return {
    heading,
    // The page idle (no command running) or asking (a dialog open): the top dialog's title, or null.
    async settle() {
      // A frame first: what the last touch or key set going has begun.
      await new Promise((r) => { requestAnimationFrame(() => setTimeout(r, 0)); setTimeout(r, 100); });
      await until(() => document.querySelector("dialog[open]") || document.body.dataset.busy === "0");
      return heading();
    },
    until,
    // Where to touch a control: it is scrolled into view first, as a finger would scroll to it.
    point(want) {
      const el = must(want);
      el.scrollIntoView({ block: "nearest", inline: "nearest" });
      const r = el.getBoundingClientRect();
      return { x: Math.round(r.x + r.width / 2), y: Math.round(r.y + r.height / 2), disabled: !!el.disabled };
    },
    rect: (want) => rectOf(must(want)),
    exists: (want) => !!find(want),
    enabled: (want) => !must(want).disabled,
    names: () => [...within().querySelectorAll("button")].filter(visible).map(nameOf),
    // Texts by CSS: "dialog[open] ..." looks in the top dialog only.
    text: (css) => inDialogOr(css).querySelector(css.replace(onTop, ""))?.textContent ?? null,
    texts: (css) => [...inDialogOr(css).querySelectorAll(css.replace(onTop, ""))].map((el) => el.textContent),
    value: (want) => must(want).value,
    // Types into a field as the page sees it (a driver's keys type too, where a test needs keys).
    fill(want, text) {
      const el = must(want);
      el.focus();
      el.value = text;
      el.dispatchEvent(new Event("input", { bubbles: true }));
    },
    focus: (want) => must(want).focus(),
    focused: () => {
      const el = document.activeElement;
      return el && el !== document.body ? { name: nameOf(el), id: el.id, role: el.getAttribute("role"), tag: el.tagName.toLowerCase() } : null;
    },
    select(css, value) {
      const el = within().querySelector(css);
      el.value = value;
      el.dispatchEvent(new Event("change", { bubbles: true }));
    },
    // The main screen's figures and log, as shown.
    figures: () => Object.fromEntries(["dayValue", "districtValue", "cashValue", "bankValue", "debtValue", "totalValue",
      "healthValue", "gunsValue", "log"].map((id) => [id, document.getElementById(id).textContent])),
    // A file chosen for the page's import, as the file chooser hands it over.
    choose(name, base64) {
      const input = document.getElementById("importFile");
      const dt = new DataTransfer();
      dt.items.add(new File([Uint8Array.from(atob(base64), (c) => c.charCodeAt(0))], name));
      input.files = dt.files;
      input.dispatchEvent(new Event("change", { bubbles: true }));
    },
    // The bytes of the page's last download (the test's hook keeps them), as base64.
    async lastDownload() {
      const blob = window.__vtxDownloads?.at(-1);
      if (!blob) return null;
      const bytes = new Uint8Array(await blob.arrayBuffer());
      let s = "";
      for (const b of bytes) s += String.fromCharCode(b);
      return s ? btoa(s) : "";
    },
    downloads: () => window.__vtxDownloads?.length ?? 0,
    // What the page's storage holds, as a list of pairs (a tab the browser throws away leaves this).
    storage: () => Object.entries(localStorage),
    errors: () => window.__vtxErrors ?? [],
    // Layout: the document's width beyond the screen, and whether each part of the top dialog
    // (its title, the figures it keeps in view, its buttons) lies inside the screen.
    layout() {
      const d = top();
      const inside = (el) => {
        const r = el.getBoundingClientRect();
        return r.top >= -1 && r.left >= -1 && r.bottom <= innerHeight + 1 && r.right <= innerWidth + 1;
      };
      const parts = d ? [d.querySelector("h2"), ...d.querySelectorAll(".dialog-head .labels, .dialog-head .figures"),
        ...d.querySelectorAll(":scope > .buttons button")] : [];
      return {
        overflow: document.documentElement.scrollWidth - innerWidth,
        dialogOverflow: d ? d.scrollWidth - d.clientWidth : 0,
        outside: parts.filter((el) => el && !inside(el)).map((el) => nameOf(el).slice(0, 40)),
        buttons: d ? d.querySelectorAll(":scope > .buttons button").length : 0,
      };
    },
    // Which of the given elements (CSS) lie inside the screen.
    onScreen: (css) => [...document.querySelectorAll(css)].filter(visible).map((el) => {
      const r = el.getBoundingClientRect();
      return r.top >= -1 && r.bottom <= innerHeight + 1 && r.left >= -1 && r.right <= innerWidth + 1;
    }),
    scrolled: () => ({ x: scrollX, y: scrollY }),
    size: () => ({ width: innerWidth, height: innerHeight }),
  };
}

// What the test server puts at the top of the page, before its own scripts: a record of every
// uncaught error and every error the page logs (WebKit's driver has no other way to hear them),
// and of downloads, which are kept instead of written to disk.
export const errorHook = `<script>
window.__vtxErrors = [];
addEventListener("error", (e) => __vtxErrors.push("error: " + (e.message || e.type)));
addEventListener("unhandledrejection", (e) => __vtxErrors.push("unhandled: " + (e.reason && e.reason.message || e.reason)));
const __vtxConsoleError = console.error;
console.error = (...a) => { __vtxErrors.push("console.error: " + a.map(String).join(" ")); __vtxConsoleError.apply(console, a); };
window.__vtxDownloads = [];
const __vtxObjectURL = URL.createObjectURL;
URL.createObjectURL = (b) => { __vtxDownloads.push(b); return __vtxObjectURL.call(URL, b); };
const __vtxClick = HTMLAnchorElement.prototype.click;
HTMLAnchorElement.prototype.click = function () { if (!this.hasAttribute("download")) __vtxClick.call(this); };
</script>`;
