// Finances: the bank and the loan shark, on copies of the figures that Done writes back and
// Cancel leaves.
import { el, button } from "./dom.js";

export async function openFinances({ M, dialogs: { modal, messageBox }, amountDialog }) {
  M.openFinances();
  const done = await modal("Finances", (d, close) => {
    const figures = el("div", { class: "figures keep-top" });
    const b = {
      deposit: button("Deposit", () => act("deposit")), withdraw: button("Withdrawl", () => act("withdraw")),
      borrow: button("Borrow", () => act("borrow")), repay: button("Repay Debt", () => act("repay")),
    };
    const fill = () => {
      const f = M.finances();
      figures.replaceChildren(...[["Day:", `${f.day}/${f.numDays}`], ["Cash:", M.money(f.cash)], ["Bank:", M.money(f.bank)],
        ["Debt:", M.money(f.debt)], ["Total:", M.money(f.total)]].flatMap(([k, v]) => [el("span", { text: k }), el("strong", { text: v })]));
      b.deposit.disabled = !f.canDeposit;
      b.withdraw.disabled = !f.canWithdraw;
      b.borrow.disabled = !f.canBorrow;
      b.repay.disabled = !f.canRepay;
    };
    const act = async (kind) => {
      const fq = M.financeQuestion(kind);
      if (!fq) return;
      if (!fq.question) { if (fq.refusal) await messageBox(fq.refusal); return; }
      const n = await amountDialog(fq.question);
      if (n === null) return;
      M.financeDo(kind, n);
      fill();
    };
    fill();
    d.append(figures, el("fieldset", {}, el("legend", { text: "Bank" }), b.deposit, " ", b.withdraw),
      el("fieldset", {}, el("legend", { text: "Loans" }), b.borrow, " ", b.repay),
      el("div", { class: "buttons" }, button("Done", () => close(true), { class: "primary" }), button("Cancel", () => close(false))));
  }, { escapeValue: false });
  M.financeClose(!!done);
}
