// Help: the handbook ("How to play") in the language in use, fetched when it is first opened
// (the worker keeps it from then on). It is shown in a frame that runs no script.
import { el, button } from "./dom.js";

export async function showHelp({ modal, messageBox }, language, said) {
  const code = language.current();
  const path = code === "en" ? "help/handbook.html" : `help/${code}/handbook.html`;
  let html = null;
  try {
    const response = await fetch(path);
    if (response.ok) html = await response.text();
  } catch { /* offline, and never opened */ }
  if (html === null) return messageBox(said.helpMissing);
  await modal(said.helpTitle, (d, close, dlg) => {
    dlg.classList.add("help");
    const frame = el("iframe", { sandbox: "allow-same-origin", title: said.helpTitle, class: "handbook" });
    frame.srcdoc = html;
    d.append(frame, el("div", { class: "buttons" }, button(said.close, () => close(), { class: "primary" })));
  });
}
