// About: what the game is and whom it thanks, in the words of the desktop's About pages.
import { el, button } from "./dom.js";
import { tabs } from "./dialogs.js";

export async function showAbout({ M, texts, dialogs: { modal } }) {
  const general = M.form("CPageAboutGeneral"), source = M.form("CPageAboutSource"), graphics = M.form("CPageAboutGraphics");
  const lines = (form, keys) => keys.map((k) => el("p", { text: form[k] }));
  await modal(texts.page.about, (d, close) => {
    const icon = () => el("img", { src: "icons/icon.svg", alt: "", width: 48, height: 48 });
    tabs(d, [
      { title: general.windowTitle, body: el("div", {}, icon(), ...lines(general, ["labelTitle", "labelVersion", "labelAuthor", "labelSite"])) },
      { title: source.windowTitle, body: el("div", {}, icon(), ...lines(source, ["labelThanks", "labelToolkit", "labelSound"]),
        el("p", { text: texts.page.thanksBrowser })) },
      { title: graphics.windowTitle, body: el("div", {}, icon(), ...lines(graphics, ["labelOpening", "labelArtist"])) },
    ]);
    d.append(el("div", { class: "buttons" }, button(texts.page.ok, () => close(), { class: "primary" })));
  });
}
