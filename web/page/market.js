// The drug market: the drugs for sale and the player's, bought, sold and dropped by buttons or
// by dragging a row to the other list. Resolves with "dead" when the police's chase after a
// drop killed the player.
import { el, button } from "./dom.js";
import { listBox } from "./lists.js";
import { makeDrag } from "./drag.js";

export function openMarket({ M, E, texts, dialogs: { modal, messageBox }, amountDialog, engine, traded }) {
  const w = M.form("CBuySellDlg");
  return modal(w.windowTitle, (d, close) => {
    const cash = el("span"), coat = el("span");
    const lists = el("div", { class: "lists" });
    let forSale, carried;
    const fill = () => {
      const m = M.market();
      cash.textContent = m.cash;
      coat.textContent = m.coat;
      const drag = makeDrag((target, row) => {
        if (target === "carried" && row.kind === "sale") dragTrade("buy", row.cells[0]);
        if (target === "forSale" && row.kind === "carried") dragTrade("sell", row.cells[0]);
      });
      const spoken = (r) => (r.colour === "cheap" ? texts.page.priceCrash : r.colour === "expensive" ? texts.page.priceSpike : "");
      forSale = listBox(w["forSaleList.accessibleName"], w["forSaleList.columns"],
        m.forSale.map((r) => ({ kind: "sale", cells: [r.name, r.price], colour: r.colour, spoken: spoken(r) })),
        { dragSource: drag, dropTarget: "forSale" });
      carried = listBox(w["carriedList.accessibleName"], w["carriedList.columns"],
        m.carried.map((r) => ({ kind: "carried", cells: [r.name, r.qty, r.price] })),
        { dragSource: drag, dropTarget: "carried" });
      lists.replaceChildren(el("section", { "aria-label": w.forSaleCaption }, el("h3", { text: w.forSaleCaption }), forSale.wrap),
        el("section", { "aria-label": w.carriedCaption }, el("h3", { text: w.carriedCaption }), carried.wrap));
    };
    const buy = async (name) => {
      const offer = M.offerBuy(name);
      if (!offer) return;
      if (offer.refusal) return messageBox(offer.refusal);
      const n = await amountDialog(offer.question);
      if (n === null) return;
      traded(M.buy(name, n));
      fill();
    };
    const sell = async (name) => {
      const q = M.sellQuestion(name);
      if (!q) return;
      const n = await amountDialog(q, { sell: true });
      if (n === null) return;
      traded(M.sell(name, n));
      fill();
    };
    const drop = async (name) => {
      const q = M.dropQuestion(name);
      if (!q) return;
      const n = await amountDialog(q);
      if (n === null) return;
      M.dropUnits(name, n);
      fill();
      const look = await engine("policeLook", name);
      if (look === E.DropLook.Killed) { close("dead"); return; }
      fill();
    };
    async function dragTrade(kind, name) {
      if (M.state().maxDragDrop) {
        traded(kind === "buy" ? M.dragBuy(name) : M.dragSell(name));
        fill();
      } else if (kind === "buy") await buy(name);
      else await sell(name);
    }
    fill();
    d.append(el("div", { class: "labels keep-top" }, cash, coat), lists, el("div", { class: "buttons" },
      button(w.buyButton, () => { const r = forSale.selected(); if (r) buy(r.cells[0]); }, { "aria-label": texts.page.buy }),
      button(w.sellButton, () => { const r = carried.selected(); if (r) sell(r.cells[0]); }, { "aria-label": texts.page.sell }),
      button(w.dropButton, () => { const r = carried.selected(); if (r) drop(r.cells[0]); }),
      button(w.doneButton, () => close(), { class: "primary" })));
  });
}
