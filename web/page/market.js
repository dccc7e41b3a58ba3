// The drug market: the drugs for sale and the player's, bought, sold and dropped by buttons or
// by dragging a row to the other list. Resolves with "dead" when the police's chase after a
// drop killed the player.
import { el, button } from "./dom.js";
import { listBox } from "./lists.js";
import { makeDrag } from "./drag.js";

export function openMarket({ M, E, dialogs: { modal, messageBox }, amountDialog, engine, traded }) {
  return modal("Buy/Sell", (d, close) => {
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
      const spoken = (r) => (r.colour === "cheap" ? "price crash" : r.colour === "expensive" ? "price spike" : "");
      forSale = listBox("Drugs for sale", ["Drug", "Price"],
        m.forSale.map((r) => ({ kind: "sale", cells: [r.name, r.price], colour: r.colour, spoken: spoken(r) })),
        { dragSource: drag, dropTarget: "forSale" });
      carried = listBox("Your drugs", ["Drug", "Qty", "Price"],
        m.carried.map((r) => ({ kind: "carried", cells: [r.name, r.qty, r.price] })),
        { dragSource: drag, dropTarget: "carried" });
      lists.replaceChildren(el("section", { "aria-label": "Drugs for sale:" }, el("h3", { text: "Drugs for sale:" }), forSale.wrap),
        el("section", { "aria-label": "Your drugs:" }, el("h3", { text: "Your drugs:" }), carried.wrap));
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
      button("Buy -->", () => { const r = forSale.selected(); if (r) buy(r.cells[0]); }, { "aria-label": "Buy" }),
      button("<-- Sell", () => { const r = carried.selected(); if (r) sell(r.cells[0]); }, { "aria-label": "Sell" }),
      button("Drop", () => { const r = carried.selected(); if (r) drop(r.cells[0]); }),
      button("Done", () => close(), { class: "primary" })));
  });
}
