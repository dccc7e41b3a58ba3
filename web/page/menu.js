// The menu: a button that opens a list of commands; arrows, Home and End move in it, Escape
// and Back close it. run(command) is given each item's data-command.
import { $ } from "./dom.js";

export function wireMenu(back, run) {
  const menu = $("menu");
  const items = [...menu.querySelectorAll("[role=menuitem]")];
  let backClosed = null;
  const setMenu = (open, focusButton = false) => {
    if (open === !menu.hidden) return;
    menu.hidden = !open;
    $("menuButton").setAttribute("aria-expanded", String(open));
    if (open) {
      backClosed = back.open(() => setMenu(false, true));
      items[0].focus();
    } else {
      backClosed?.();
      backClosed = null;
      if (focusButton) $("menuButton").focus();
    }
  };
  $("menuButton").addEventListener("click", () => setMenu(menu.hidden));
  menu.addEventListener("keydown", (e) => {
    const at = items.indexOf(document.activeElement);
    const to = { ArrowDown: at + 1, ArrowUp: at - 1, Home: 0, End: items.length - 1 }[e.key];
    if (e.key === "Escape" || e.key === "Tab") {
      if (e.key === "Escape") e.preventDefault();
      setMenu(false, e.key === "Escape");
    } else if (to !== undefined) {
      e.preventDefault();
      items[(to + items.length) % items.length].focus();
    }
  });
  document.addEventListener("pointerdown", (e) => {
    if (!menu.hidden && !menu.contains(e.target) && e.target !== $("menuButton")) setMenu(false);
  });
  for (const b of items) b.addEventListener("click", () => { setMenu(false); run(b.dataset.command); });
}
