// The amount questions: how many to buy, sell or drop, how much to deposit or borrow. The
// engine gives the question (its bounds, its first amount, its texts) and checks what is typed.
import { el, button, touchFirst } from "./dom.js";

// createAmountDialog(M, texts, dialogs): M is the engine's binding (binding.js); the words are
// the desktop's amount and sell dialogs' own.
export function createAmountDialog(M, texts, { modal, messageBox }) {
  return function amountDialog(q, { sell = false } = {}) {
    const w = M.form(sell ? "CSellDlg" : "CAmountDlg");
    return modal(sell ? (q.title || w.windowTitle) : q.title, (d, close) => {
      let amount = q.initial;
      const warn = el("p", { class: "warn", role: "status" });
      // On a touch screen the field waits for a tap: the on-screen keyboard would cover Max and OK.
      const text = el("input", { type: "text", inputmode: "numeric", maxlength: 10, value: String(amount), "aria-label": w["amountEdit.accessibleName"],
        autofocus: !touchFirst(), enterkeyhint: "done" });
      const slider = el("input", { type: "range", min: q.min, max: q.max, value: amount, "aria-label": w["amountSlider.accessibleName"] });
      const payout = el("span"), profit = el("span");
      const show = () => {
        if (!sell) return;
        const f = M.saleFigures(q.price, q.avgPrice, amount);
        payout.textContent = f.payout;
        profit.textContent = f.profit;
      };
      const setAmount = (n) => {
        amount = Math.max(q.min, Math.min(q.max, n));
        text.value = String(amount);
        slider.value = amount;
        warn.textContent = "";
        show();
      };
      text.addEventListener("input", () => {
        text.value = text.value.replace(/[^0-9]/g, "");
        const c = M.checkAmount(text.value, q.min, q.max);
        if (c.ok || c.message === "") { amount = c.amount; slider.value = amount; warn.textContent = ""; show(); }
        else { if (c.amount && !isNaN(c.amount)) amount = c.amount; warn.textContent = c.message; }
      });
      slider.addEventListener("input", () => setAmount(Number(slider.value)));
      const ok = async () => {
        const c = M.checkAmount(text.value, q.min, q.max);
        if (!c.ok) {
          await messageBox(c.message);
          text.focus();
          text.select();
          return;
        }
        close(c.amount);
      };
      text.addEventListener("keydown", (e) => { if (e.key === "Enter") ok(); });
      if (q.info) d.append(el("p", { text: q.info }));
      if (sell) {
        d.append(el("div", { class: "figures" }, el("span", { text: w.payoutLabel }), payout, el("span", { text: w.profitLabel }), profit));
        d.append(el("p", { text: w.promptLabel }));
      } else {
        d.append(el("p", { text: q.prompt || w.promptLabel }));
      }
      d.append(el("div", { class: "amount" },
        button("\u2212", () => setAmount(amount - 1), { "aria-label": texts.page.oneLess }), text,
        button("+", () => setAmount(amount + 1), { "aria-label": texts.page.oneMore }), slider), warn,
        el("div", { class: "buttons" }, button(w.maxButton, () => setAmount(q.max)),
          button(w.okButton, ok, { class: "primary", autofocus: touchFirst() }), button(w.cancelButton, () => close(null))));
      show();
    });
  }
}
