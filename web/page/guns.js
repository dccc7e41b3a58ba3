// The gun shop: guns bought one at a time, sold or dropped by the amount asked.
import { el, button } from "./dom.js";
import { listBox } from "./lists.js";

export async function openGunShop({ M, texts, dialogs: { modal, messageBox }, amountDialog, feedback, traded }) {
  M.openGuns();
  const w = M.form("CGunShopDlg");
  await modal(w.windowTitle, (d, close) => {
    const cash = el("span"), coat = el("span"), lists = el("div", { class: "lists" });
    const buyB = button(w.buyButton, () => buy(), { "aria-label": texts.page.buy });
    const sellB = button(w.sellButton, () => away(true), { "aria-label": texts.page.sell });
    const dropB = button(w.dropButton, () => away(false));
    let forSale, carried;
    const fill = () => {
      const g = M.gunShop();
      cash.textContent = g.cash;
      coat.textContent = g.coat;
      carried = listBox(w["carriedList.accessibleName"], w["carriedList.columns"], g.carried.map((r) => ({ cells: [r.name, r.price, r.qty] })));
      forSale = listBox(w["forSaleList.accessibleName"], w["forSaleList.columns"], g.forSale.map((r) => ({ cells: [r.name, r.price, r.space, r.damage] })));
      lists.replaceChildren(el("section", {}, el("h3", { text: w.carriedCaption }), carried.wrap),
        el("section", {}, el("h3", { text: w.forSaleCaption }), forSale.wrap));
      buyB.disabled = !g.canBuy;
      sellB.disabled = dropB.disabled = !g.canSell;
    };
    const buy = async () => {
      const r = forSale.selected();
      if (!r) return;
      const result = M.buyGun(r.cells[0]);
      if (result && result.refusal) await messageBox(result.refusal);
      else if (result?.bought) feedback.buzz("trade");
      fill();
    };
    const away = async (sell) => {
      const r = carried.selected();
      if (!r) return;
      const q = M.gunQuestion(r.cells[0], sell);
      const n = await amountDialog(q);
      if (n === null) return;
      traded(M.gunsAway(r.cells[0], sell, n));
      fill();
    };
    fill();
    d.append(el("div", { class: "labels keep-top" }, cash, coat), lists,
      el("div", { class: "buttons" }, buyB, sellB, dropB, button(w.doneButton, () => close(), { class: "primary" })));
  });
}
