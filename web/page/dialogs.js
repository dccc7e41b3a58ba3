// The page's dialogs: modal ones over the screen (Escape and Back close them where a dialog
// allows it), the plain message and yes/no boxes, and the tabs of a sheet.
import { el, button, shown, focusDefault } from "./dom.js";

// createDialogs(back): back is the page's Back button (back.js).
export function createDialogs(back) {
  // A modal dialog. build(body, close, dialog) fills it; the promise resolves with what close()
  // is given. Escape and Back resolve with `escapeValue` unless it is undefined, in which case
  // they do nothing. Its title, anything marked "keep-top" (the figures a dialog is about) and
  // its last row of buttons stay in view; the rest scrolls between them.
  function modal(title, build, { escapeValue = null, label } = {}) {
    return new Promise((resolve) => {
      const heading = el("h2", { text: title, id: "h" + Math.random().toString(36).slice(2) });
      const head = el("div", { class: "dialog-head" }, heading);
      const body = el("div", { class: "dialog-body" });
      const dlg = el("dialog", { "aria-labelledby": heading.id, "aria-label": label }, head, body);
      const opener = document.activeElement;
      let done = false, backClosed = null;
      const close = (value) => {
        if (done) return;
        done = true;
        backClosed?.();
        dlg.close();
        dlg.remove();
        if (shown(opener)) opener.focus({ preventScroll: true });
        else if (!document.querySelector("dialog[open]")) focusDefault();
        resolve(value);
      };
      const escape = () => { if (escapeValue !== undefined) close(escapeValue); };
      dlg.addEventListener("cancel", (e) => {
        e.preventDefault();
        escape();
      });
      build(body, close, dlg);
      for (const keep of body.querySelectorAll(":scope > .keep-top")) head.append(keep);
      const buttons = body.querySelector(":scope > .buttons:last-child");
      if (buttons) dlg.append(buttons);
      document.body.append(dlg);
      dlg.showModal();
      backClosed = back.open(escape);
      const first = dlg.querySelector("[autofocus]") || dlg.querySelector("button:not([disabled]), input");
      if (first) first.focus({ preventScroll: true });
      dlg.scrollTop = 0;
    });
  }

  // The engine's words for the boxes' titles and buttons (texts.page), once it has started: no
  // box is shown before.
  let words = null;
  const useWords = (page) => { words = page; };

  function messageBox(text, title = words.title) {
    return modal(title, (d, close, dlg) => {
      dlg.setAttribute("role", "alertdialog");
      d.append(el("p", { text }), el("div", { class: "buttons" }, button(words.ok, () => close(), { autofocus: true })));
    }, { escapeValue: null });
  }

  function yesNoBox(question) {
    return modal(words.title, (d, close, dlg) => {
      dlg.setAttribute("role", "alertdialog");
      d.append(el("p", { text: question }),
        el("div", { class: "buttons" }, button(words.yes, () => close(true), { autofocus: true }), button(words.no, () => close(false))));
    }, { escapeValue: false });
  }

  return { modal, messageBox, yesNoBox, useWords };
}

// Tabs of a sheet: one Tab stop; the arrows, Home and End choose another page, as a tap does.
export function tabs(d, pages, { leave } = {}) {
  const list = el("div", { role: "tablist", class: "keep-top" });
  const panels = [];
  let active = 0;
  const tabButtons = pages.map((p, i) => {
    const id = "t" + Math.random().toString(36).slice(2);
    const panel = el("div", { role: "tabpanel", id: id + "p", "aria-labelledby": id, hidden: i !== 0 }, p.body);
    panels.push(panel);
    return button(p.title, () => go(i), { role: "tab", id, "aria-controls": id + "p", "aria-selected": String(i === 0), tabindex: i === 0 ? 0 : -1 });
  });
  async function go(i, focus = false) {
    if (i !== active) {
      if (leave && !(await leave(active))) return;
      active = i;
      tabButtons.forEach((t, j) => {
        t.setAttribute("aria-selected", String(j === i));
        t.tabIndex = j === i ? 0 : -1;
      });
      panels.forEach((pp, j) => (pp.hidden = j !== i));
    }
    if (focus) tabButtons[i].focus();
  }
  list.addEventListener("keydown", (e) => {
    const to = { ArrowRight: active + 1, ArrowLeft: active - 1, Home: 0, End: pages.length - 1 }[e.key];
    if (to === undefined) return;
    e.preventDefault();
    go((to + pages.length) % pages.length, true);
  });
  list.append(...tabButtons);
  d.append(list, ...panels);
  return { active: () => active, show: (i) => go(i) };
}

export const field = (labelText, input) => {
  input.id ||= "f" + Math.random().toString(36).slice(2);
  input.dataset.label = labelText.replace(/:$/, "");
  return [el("label", { for: input.id, text: labelText }), input];
};
