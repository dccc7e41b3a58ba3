// Small helpers for building the page's elements; no state of their own.

export const $ = (id) => document.getElementById(id);

export function el(tag, attrs = {}, ...children) {
  const node = document.createElement(tag);
  for (const [k, v] of Object.entries(attrs)) {
    if (v === undefined || v === null || v === false) continue;
    if (k === "class") node.className = v;
    else if (k === "text") node.textContent = v;
    else if (k.startsWith("on")) node.addEventListener(k.slice(2), v);
    else node.setAttribute(k, v === true ? "" : v);
  }
  for (const c of children.flat()) if (c !== null && c !== undefined) node.append(c);
  return node;
}
export const button = (text, onclick, attrs = {}) => el("button", { type: "button", onclick, ...attrs }, text);
export const shown = (node) => node && node !== document.body && node.isConnected && node.getClientRects().length > 0 && !node.disabled;
export const touchFirst = () => matchMedia("(pointer: coarse)").matches;

// Where focus goes when nothing else holds it: the main command of the screen shown.
export function focusDefault() {
  const first = ["jetButton", "endGameButton", "openingContinue", "openingNew"].map($).find(shown);
  first?.focus({ preventScroll: true });
}

// An engine's text with %1, %2, ... replaced by the arguments, in one pass.
export const fill = (text, ...args) => text.replace(/%([1-9])/g, (m, n) => (n <= args.length ? String(args[n - 1]) : m));
