// Touch and drag: a row carried by a finger (or the mouse) to another list.
import { el } from "./dom.js";

// Finger (or mouse) drag from a row to the other list, with a picture under the finger. Once a
// drag has begun the finger's moves are the page's: the browser neither scrolls nor flings with
// them, so a tap right after the drag is a tap (a fling it had started would swallow it).
export function makeDrag(onDrop) {
  return (li, row, select) => {
    let start = null, ghost = null, over = null;
    const targetAt = (x, y) => document.elementFromPoint(x, y)?.closest("[data-drop]") ?? null;
    li.addEventListener("pointerdown", (e) => {
      if (e.button !== 0) return;
      start = { x: e.clientX, y: e.clientY, id: e.pointerId };
    });
    li.addEventListener("touchmove", (e) => { if (ghost && e.cancelable) e.preventDefault(); }, { passive: false });
    li.addEventListener("pointermove", (e) => {
      if (!start || e.pointerId !== start.id) return;
      if (!ghost && Math.hypot(e.clientX - start.x, e.clientY - start.y) < 10) return;
      if (!ghost) {
        select();
        li.setPointerCapture(e.pointerId);
        ghost = el("div", { class: "ghost", "aria-hidden": "true", text: row.cells[0] });
        document.body.append(ghost);
      }
      ghost.style.left = e.clientX + "px";
      ghost.style.top = e.clientY + "px";
      const t = targetAt(e.clientX, e.clientY);
      if (over !== t) { over?.classList.remove("target"); over = t; over?.classList.add("target"); }
      e.preventDefault();
    });
    const end = (e, drop) => {
      if (!start || e.pointerId !== start.id) return;
      const wasDrag = !!ghost;
      ghost?.remove();
      ghost = null;
      over?.classList.remove("target");
      over = null;
      start = null;
      if (wasDrag && drop) {
        const t = targetAt(e.clientX, e.clientY);
        if (t) onDrop(t.dataset.drop, row);
      }
    };
    li.addEventListener("pointerup", (e) => end(e, true));
    li.addEventListener("pointercancel", (e) => end(e, false));
  };
}
