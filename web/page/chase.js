// The police chase: one dialog for the whole chase. The engine runs it; the page shows each
// round's state and answers the one question of a round, the player's choice.
import { el, button, shown, focusDefault } from "./dom.js";

// createChase({ back, feedback, choices, form }): choices are the engine's ChaseChoice values by
// name; form() gives the desktop's chase dialog's words.
export function createChase({ back, feedback, choices, form }) {
  let chase = null;
  function view(heading, health, guns, canFight) {
    if (!chase) {
      const w = form();
      const dlg = el("dialog", { "aria-labelledby": "chaseHeading", id: "chaseDialog" });
      dlg.addEventListener("cancel", (e) => e.preventDefault());   // no way out but the choices
      const v = {
        dlg, heading: el("h2", { id: "chaseHeading" }),
        bar: el("progress", { max: 100, "aria-label": w["healthBar.accessibleName"] }), health: el("span"), guns: el("span"),
        resolve: null, lastHealth: health, opener: document.activeElement,
      };
      const choose = (n) => () => { if (v.resolve) { const r = v.resolve; v.resolve = null; r(n); } };
      v.run = button(w.runButton, choose(choices.Run));
      v.stay = button(w.stayButton, choose(choices.Stay));
      v.fight = button(w.fightButton, choose(choices.Fight));
      dlg.append(el("div", { class: "dialog-head" }, v.heading),
        el("div", { class: "dialog-body" }, el("p", { text: w.questionLabel }),
          el("div", { class: "figures" }, el("span", { text: w.healthLabel }), el("span", {}, v.bar, " ", v.health),
            el("span", { text: w.gunsLabel }), v.guns)),
        el("div", { class: "buttons" }, v.run, v.stay, v.fight));
      document.body.append(dlg);
      dlg.showModal();
      v.backClosed = back.open(() => {});   // Back does not end a chase
      chase = v;
    }
    if (health < chase.lastHealth) feedback.buzz("hit");
    chase.lastHealth = health;
    chase.heading.textContent = heading;
    chase.bar.value = Math.max(0, Math.min(100, health));
    chase.health.textContent = health;
    chase.guns.textContent = guns;
    if (canFight !== undefined) chase.fight.disabled = !canFight;
  }
  return {
    // The chase as it stands; resolves to the player's choice.
    ask(heading, health, guns, canFight) {
      view(heading, health, guns, canFight);
      chase.run.focus();
      return new Promise((resolve) => { chase.resolve = resolve; });
    },
    show(heading, health, guns) { if (chase) view(heading, health, guns); },
    over() {
      if (!chase) return;
      chase.backClosed();
      chase.dlg.close();
      chase.dlg.remove();
      if (shown(chase.opener)) chase.opener.focus({ preventScroll: true });
      else if (!document.querySelector("dialog[open]")) focusDefault();
      chase = null;
    },
  };
}
