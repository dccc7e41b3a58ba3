// The History chart: one series of (day, value) points drawn with its axes, a tick for each
// day (or every few days on a long game), the lowest and highest values labelled, and a point
// that reads out its value when tapped, or when chosen with the day slider below the chart
// (the keyboard's and the screen reader's way to it).

const svgNS = "http://www.w3.org/2000/svg";
const W = 340, H = 200, left = 66, right = 10, top = 14, bottom = 30;

function svg(tag, attrs = {}, text) {
  const node = document.createElementNS(svgNS, tag);
  for (const [k, v] of Object.entries(attrs)) node.setAttribute(k, v);
  if (text !== undefined) node.textContent = text;
  return node;
}

// A step between day ticks that keeps at most about eight of them.
function dayStep(span) {
  for (const step of [1, 2, 5, 10, 20, 50, 100]) if (span / step <= 8) return step;
  return Math.ceil(span / 8);
}

// drawChart(box, points, { label, format, words, fill }) fills box (an element) with the chart of
// points ([day, value] in rising days) and its readout; label names the series, words are the
// engine's (texts.page) and fill puts a value in their place (dom.js).
export function drawChart(box, points, { label, format, words, fill }) {
  const chart = svg("svg", { viewBox: `0 0 ${W} ${H}`, class: "chart", role: "img" });
  const readout = document.createElement("output");
  readout.className = "readout";
  readout.setAttribute("aria-live", "polite");
  const slider = document.createElement("input");
  Object.assign(slider, { type: "range", min: 0, max: Math.max(0, points.length - 1), step: 1, value: Math.max(0, points.length - 1) });
  slider.setAttribute("aria-label", words.chartDay);
  box.replaceChildren(chart, slider, readout);
  const describe = (p) => fill(words.chartPoint, p[0], format(p[1]));
  chart.setAttribute("aria-label", fill(words.chartLabel, label, points.map(describe).join(", ")));
  if (!points.length) {
    slider.hidden = true;
    readout.textContent = words.noDays;
    return;
  }

  const days = points.map((p) => p[0]), values = points.map((p) => p[1]);
  const d0 = Math.min(...days), d1 = Math.max(...days, d0 + 1);
  const lo = Math.min(...values), hi = Math.max(...values);
  const v0 = Math.min(lo, 0), v1 = Math.max(hi, v0 + 1);
  const X = (d) => left + ((d - d0) / (d1 - d0)) * (W - left - right);
  const Y = (v) => H - bottom - ((v - v0) / (v1 - v0)) * (H - top - bottom);

  const axes = svg("g", { class: "axes" });
  axes.append(svg("line", { x1: left, y1: top, x2: left, y2: H - bottom }),
    svg("line", { x1: left, y1: H - bottom, x2: W - right, y2: H - bottom }));
  if (v0 < 0) axes.append(svg("line", { x1: left, y1: Y(0), x2: W - right, y2: Y(0), class: "zero" }));
  const step = dayStep(d1 - d0);
  for (let d = Math.ceil(d0 / step) * step; d <= d1; d += step) {
    axes.append(svg("line", { x1: X(d), y1: H - bottom, x2: X(d), y2: H - bottom + 4 }),
      svg("text", { x: X(d), y: H - bottom + 16, "text-anchor": "middle" }, String(d)));
  }
  axes.append(svg("text", { x: (left + W - right) / 2, y: H - 2, "text-anchor": "middle", class: "title" }, words.day));
  // The lowest and highest values, labelled on the value axis at their height.
  const marks = lo === hi ? [[hi, "max"]] : [[hi, "max"], [lo, "min"]];
  for (const [v, kind] of marks) {
    axes.append(svg("line", { x1: left - 4, y1: Y(v), x2: left, y2: Y(v) }),
      svg("text", { x: left - 6, y: Y(v) + 4, "text-anchor": "end", class: kind }, format(v)));
  }
  const line = svg("polyline", { class: "series", points: points.map((p) => `${X(p[0])},${Y(p[1])}`).join(" ") });
  const dots = points.map((p) => svg("circle", { cx: X(p[0]), cy: Y(p[1]), r: 3.5, class: "dot" }));
  const mark = svg("circle", { r: 7, class: "picked" });
  chart.append(axes, line, ...dots, mark);

  const pick = (i) => {
    const p = points[i];
    slider.value = i;
    slider.setAttribute("aria-valuetext", describe(p));
    mark.setAttribute("cx", X(p[0]));
    mark.setAttribute("cy", Y(p[1]));
    readout.textContent = describe(p);
  };
  slider.addEventListener("input", () => pick(Number(slider.value)));
  // A tap anywhere on the chart reads the point nearest to it.
  chart.addEventListener("click", (event) => {
    const r = chart.getBoundingClientRect();
    const x = ((event.clientX - r.left) / r.width) * W, y = ((event.clientY - r.top) / r.height) * H;
    let best = 0;
    points.forEach((p, i) => {
      if (Math.hypot(X(p[0]) - x, Y(p[1]) - y) < Math.hypot(X(points[best][0]) - x, Y(points[best][1]) - y)) best = i;
    });
    pick(best);
  });
  pick(points.length - 1);
}
