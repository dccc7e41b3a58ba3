// History: the net worth and a drug's price, day by day, as a chart.
import { el, button, fill } from "./dom.js";

export async function showHistory({ M, texts, dialogs: { modal } }) {
  const w = texts.page;
  const s = M.state();
  const { drawChart } = await import("./chart.js");
  await modal(w.history, (d, close) => {
    const pick = el("select", { "aria-label": w.show }, el("option", { value: -1, text: w.netWorth }),
      s.drugNames.map((n, i) => el("option", { value: i, text: n })));
    const box = el("div", { class: "chart-box" });
    const draw = () => {
      const which = Number(pick.value);
      const points = s.history.map((r) => [r[0], which < 0 ? r[1] : r[2 + which]]).filter((p) => which < 0 || p[1] > 0);
      drawChart(box, points, { label: which < 0 ? w.netWorth : s.drugNames[which], format: M.money, words: w, fill });
    };
    pick.addEventListener("change", draw);
    draw();
    d.append(pick, box, el("div", { class: "buttons" }, button(w.close, () => close(), { class: "primary" })));
  });
}
