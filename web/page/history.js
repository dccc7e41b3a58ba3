// History: the net worth and a drug's price, day by day, as a chart.
import { el, button } from "./dom.js";

export async function showHistory({ M, dialogs: { modal } }) {
  const s = M.state();
  const { drawChart } = await import("./chart.js");
  await modal("History", (d, close) => {
    const pick = el("select", { "aria-label": "Show" }, el("option", { value: -1, text: "Net worth" }),
      s.drugNames.map((n, i) => el("option", { value: i, text: n })));
    const box = el("div", { class: "chart-box" });
    const draw = () => {
      const which = Number(pick.value);
      const points = s.history.map((r) => [r[0], which < 0 ? r[1] : r[2 + which]]).filter((p) => which < 0 || p[1] > 0);
      drawChart(box, points, { label: which < 0 ? "Net worth" : s.drugNames[which], format: M.money });
    };
    pick.addEventListener("change", draw);
    draw();
    d.append(pick, box, el("div", { class: "buttons" }, button("Close", () => close(), { class: "primary" })));
  });
}
