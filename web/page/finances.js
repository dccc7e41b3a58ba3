// Finances: the bank and the loan shark, on copies of the figures that Done writes back and
// Cancel leaves.
import { el, button } from "./dom.js";

export async function openFinances({ M, dialogs: { modal, messageBox }, amountDialog }) {
  M.openFinances();
  const w = M.form("CFinancesDlg");
  const done = await modal(w.windowTitle, (d, close) => {
    const figures = el("div", { class: "figures keep-top" });
    const b = {
      deposit: button(w.depositButton, () => act("deposit")), withdraw: button(w.withdrawlButton, () => act("withdraw")),
      borrow: button(w.borrowButton, () => act("borrow")), repay: button(w.repayButton, () => act("repay")),
    };
    const fill = () => {
      const f = M.finances();
      figures.replaceChildren(...[[w.dayLabel, `${f.day}/${f.numDays}`], [w.cashLabel, M.money(f.cash)], [w.bankLabel, M.money(f.bank)],
        [w.debtLabel, M.money(f.debt)], [w.totalLabel, M.money(f.total)]].flatMap(([k, v]) => [el("span", { text: k }), el("strong", { text: v })]));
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
    d.append(figures, el("fieldset", {}, el("legend", { text: w.bankGroup }), b.deposit, " ", b.withdraw),
      el("fieldset", {}, el("legend", { text: w.loansGroup }), b.borrow, " ", b.repay),
      el("div", { class: "buttons" }, button(w.doneButton, () => close(true), { class: "primary" }), button(w.cancelButton, () => close(false))));
  }, { escapeValue: false });
  M.financeClose(!!done);
}
