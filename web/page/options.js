// Options: the drugs, the police and the game's own settings, on a working copy that OK
// applies. The engine reads every entry and refuses the one it cannot take, saying why.
import { el, button } from "./dom.js";
import { tabs, field } from "./dialogs.js";
import { languages, languageName } from "./language.js";

// createOptions({ M, texts, dialogs }): open() shows the sheet; isOpen() while it is shown
// (its OK stores every value it shows, so options stored by another tab wait for it).
export function createOptions({ M, texts, dialogs: { modal, messageBox }, language, said }) {
  let isOpen = false;

  // A refused entry: the message names the field, and the field takes the focus, its text
  // selected, marked invalid until it is edited.
  async function refuse(refusal, fields) {
    if (!refusal) return true;
    const { field: at, message } = refusal;
    const input = fields[at];
    await messageBox(input ? `${input.dataset.label}: ${message}` : message);
    if (input) {
      input.setAttribute("aria-invalid", "true");
      input.addEventListener("input", () => input.removeAttribute("aria-invalid"), { once: true });
      input.focus();
      input.select?.();
    }
    return false;
  }

  async function open() {
    M.optionsBegin();
    isOpen = true;
    const e = M.optionsEntries();
    let chosenLanguage = language.chosen();
    // The desktop's pages' own words, in the player's language.
    const fd = M.form("CPageConfigDrugs"), fc = M.form("CPageConfigCops"), fg = M.form("CPageConfigGame");
    const ok = await modal(texts.page.options, (d, close) => {
      // Drugs page: one row of the table at a time.
      let row = 0;
      const pick = el("select", {}, e.drugs.map((r, i) => el("option", { value: i, text: `${i}: ${r.name}` })));
      const name = el("input", { type: "text" }), minP = el("input", { type: "text", inputmode: "numeric" });
      const maxP = el("input", { type: "text", inputmode: "numeric" }), cheapStr = el("input", { type: "text" });
      const cheap = el("input", { type: "checkbox", id: "optCheap" }), expensive = el("input", { type: "checkbox", id: "optExpensive" });
      cheap.dataset.label = fd.checkCheap;
      expensive.dataset.label = fd.checkExpensive;
      const showRow = () => {
        const r = e.drugs[row];
        name.value = r.name; minP.value = r.minPrice; maxP.value = r.maxPrice; cheapStr.value = r.cheapStr;
        cheap.checked = r.cheap; expensive.checked = r.expensive;
      };
      const readDrug = async () => {
        const refusal = M.optionsReadDrug(row, cheap.checked, expensive.checked, cheapStr.value, maxP.value, minP.value, name.value);
        // In the order of the engine's drug fields.
        if (!(await refuse(refusal, [cheap, expensive, cheapStr, maxP, minP, name]))) return false;
        Object.assign(e.drugs[row], { name: name.value, minPrice: minP.value, maxPrice: maxP.value, cheapStr: cheapStr.value,
          cheap: cheap.checked, expensive: expensive.checked });
        pick.options[row].textContent = `${row}: ${name.value}`;
        return true;
      };
      pick.addEventListener("change", async () => {
        const next = Number(pick.value);
        pick.value = row;
        if (!(await readDrug())) return;
        row = next;
        pick.value = row;
        showRow();
      });
      showRow();
      const drugs = el("div", {}, el("div", { class: "form" }, ...field(fd.labelNumber, pick), ...field(fd.labelName, name),
        ...field(fd.labelMinPrice, minP), ...field(fd.labelMaxPrice, maxP)),
        el("label", { class: "check" }, cheap, fd.checkCheap), el("label", { class: "check" }, expensive, fd.checkExpensive),
        el("div", { class: "form" }, ...field(fd.labelCheapStr, cheapStr)));
      // Cops page, in the order of the engine's fields.
      const copLabels = ["labelEscapeProb", "labelDeputyEscape", "labelHitProb", "labelDeputyHit", "labelDropProb",
        "labelJailCard", "labelCopToughness", "labelCopDamage"].map((k) => fc[k]);
      const cops = copLabels.map((_, i) => el("input", { type: "text", inputmode: "numeric", value: e.cops[i] }));
      const copsPage = el("div", {}, el("fieldset", {}, el("legend", { text: fc.groupProbabilities }),
        el("div", { class: "form" }, ...copLabels.slice(0, 6).flatMap((l, i) => field(l, cops[i])))),
        el("div", { class: "form" }, ...field(copLabels[6], cops[6]), ...field(copLabels[7], cops[7])));
      const readCops = () => refuse(M.optionsReadCops(...cops.map((c) => c.value)), cops);
      // Game page.
      const showMessages = el("input", { type: "checkbox" }), maxDrag = el("input", { type: "checkbox" });
      showMessages.checked = e.game.showMessages;
      maxDrag.checked = e.game.maxDragDrop;
      showMessages.dataset.label = fg.checkShowMessages;
      maxDrag.dataset.label = fg.checkMaxDragDrop;
      const mult = el("input", { type: "text", inputmode: "numeric", value: e.game.loanMultiplier });
      const minLoan = el("input", { type: "text", inputmode: "numeric", value: e.game.minLoanAmount });
      const gamePage = el("div", {}, el("label", { class: "check" }, showMessages, fg.checkShowMessages),
        el("label", { class: "check" }, maxDrag, fg.checkMaxDragDrop),
        el("fieldset", {}, el("legend", { text: fg.groupLoanShark }), el("div", { class: "form" },
          ...field(fg.labelLoanMultiplier, mult), ...field(fg.labelMinLoanAmount, minLoan))));
      // The page's language: the browser's, or one chosen here (taken on OK).
      const pickLanguage = el("select", { id: "optLanguage" }, el("option", { value: "", text: said.systemLanguage }),
        languages().map((code) => el("option", { value: code, text: languageName(code), lang: code.replace("_", "-") })));
      pickLanguage.value = language.chosen();
      gamePage.append(el("div", { class: "form" }, ...field(said.language, pickLanguage)));
      const readGame = () => refuse(M.optionsReadGame(showMessages.checked, maxDrag.checked, mult.value, minLoan.value),
        [showMessages, maxDrag, mult, minLoan]);
      const readers = [readDrug, readCops, readGame];
      const t = tabs(d, [{ title: fd.windowTitle, body: drugs }, { title: fc.windowTitle, body: copsPage }, { title: fg.windowTitle, body: gamePage }],
        { leave: (i) => readers[i]() });
      d.append(el("div", { class: "buttons" },
        button(texts.page.ok, async () => {
          if (!(await readers[t.active()]())) return;
          chosenLanguage = pickLanguage.value;
          close(true);
        }, { class: "primary" }),
        button(texts.page.cancel, () => close(false))));
    }, { escapeValue: false });
    isOpen = false;
    if (!M.optionsEnd(!!ok) && ok) await messageBox(texts.optionsHoldUntilQuit);
    if (ok) language.choose(chosenLanguage);
  }

  return { open, isOpen: () => isOpen };
}
