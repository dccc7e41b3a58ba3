// The high-score table: shown after a game (its new score marked) and from the menu; Clear
// empties it, once the player says so.
import { el, button } from "./dom.js";

// createScores({ M, texts, dialogs }): show(mark) shows the table; refresh() redraws an open
// one (another tab changed it).
export function createScores({ M, texts, dialogs: { modal, yesNoBox } }) {
  let refreshScores = null;   // the open table's refresh

  async function show(mark = -1) {
    const w = M.form("CHighScoresDlg");
    await modal(w.windowTitle, (d, close) => {
      const body = el("tbody");
      const fill = () => {
        body.replaceChildren(...M.highScores().map((r, i) => el("tr", { class: i === mark ? "mark" : null },
          el("td", { class: "name" }, el("span", { text: r.name, title: r.name })), el("td", { text: M.money(r.money) }),
          el("td", { text: r.alive }))));
      };
      fill();
      refreshScores = () => { mark = -1; fill(); };
      const clear = async () => {
        if (!(await yesNoBox(texts.clearScoresQuestion))) return;
        M.clearScores();
        mark = -1;
        fill();
      };
      d.append(el("p", { text: w.titleLabel }),
        el("table", { class: "scores", "aria-label": w["scoreList.accessibleName"] },
          el("thead", {}, el("tr", {}, w["scoreList.columns"].map((c) => el("th", { text: c })))), body),
        el("div", { class: "buttons" }, button(w.clearButton, clear), button(w.closeButton, () => close(), { autofocus: true })));
    });
    refreshScores = null;
  }

  return { show, refresh: () => refreshScores?.() };
}
