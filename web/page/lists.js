// Lists of the page's dialogs: rows picked by a tap or the arrow keys (and dragged, with
// drag.js), and the choice of a district.
import { el, button } from "./dom.js";

// A list box: rows of cells, a head row with the columns' titles. onPick(i) follows a pick;
// dragSource(li, row, select) makes a row draggable; dropTarget names the list for a drop.
export function listBox(label, columns, rows, { onPick, dragSource, dropTarget } = {}) {
  const box = el("ul", { role: "listbox", "aria-label": label, tabindex: "0" });
  const cls = "row cols" + columns.length;
  const id = label.replace(/\W/g, "");
  // A row is named by what it shows, and described by its columns' titles.
  const wrap = el("div", { class: "list" }, el("div", { class: cls + " head", "aria-hidden": "true", id: id + "Head" },
    columns.map((c) => el("span", { text: c }))), box);
  let selected = -1;
  const items = rows.map((r, i) => {
    const li = el("li", { role: "option", class: cls + (r.colour && r.colour !== "normal" ? " " + r.colour : ""),
      "aria-selected": "false", id: id + i, "data-name": r.cells[0], "aria-describedby": id + "Head",
      "aria-label": r.spoken ? `${r.cells.join(" ")}, ${r.spoken}` : null }, r.cells.flatMap((c) => [el("span", { text: c }), " "]));
    li.addEventListener("click", () => select(i));
    if (dragSource) dragSource(li, r, () => select(i));
    return li;
  });
  box.append(...items);
  function select(i) {
    selected = i;
    items.forEach((li, j) => li.setAttribute("aria-selected", String(i === j)));
    if (i >= 0) box.setAttribute("aria-activedescendant", items[i].id);
    if (onPick) onPick(i);
  }
  box.addEventListener("keydown", (e) => {
    if (!items.length) return;
    if (e.key === "ArrowDown") { select(Math.min(items.length - 1, selected + 1)); e.preventDefault(); }
    if (e.key === "ArrowUp") { select(Math.max(0, selected - 1)); e.preventDefault(); }
  });
  if (dropTarget) wrap.dataset.drop = dropTarget;
  return { wrap, box, selected: () => (selected >= 0 ? rows[selected] : null) };
}

// One choice of districts: a radio group, one Tab stop, arrows move the choice.
export function districtPicker(names, skip, label) {
  let chosen = -1;
  const radios = [];
  const box = el("div", { class: "districts", role: "radiogroup", "aria-label": label });
  const choose = (r, focus) => {
    chosen = Number(r.dataset.index);
    for (const o of radios) {
      o.setAttribute("aria-checked", String(o === r));
      o.tabIndex = o === r ? 0 : -1;
    }
    if (focus) r.focus();
  };
  names.forEach((name, i) => {
    if (i === skip) return;
    const r = button(name, () => choose(r, false), { role: "radio", "aria-checked": "false", "data-index": i });
    radios.push(r);
    box.append(r);
  });
  box.addEventListener("keydown", (e) => {
    const at = radios.indexOf(document.activeElement);
    const step = { ArrowDown: 1, ArrowRight: 1, ArrowUp: -1, ArrowLeft: -1 }[e.key];
    if (at < 0 || !step) return;
    e.preventDefault();
    choose(radios[(at + step + radios.length) % radios.length], true);
  });
  if (radios.length) choose(radios[0], false);
  return { box, chosen: () => chosen };
}
