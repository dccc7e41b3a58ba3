// About: what the game is and whom it thanks.
import { el, button } from "./dom.js";
import { tabs } from "./dialogs.js";

export async function showAbout({ modal }) {
  await modal("About", (d, close) => {
    const icon = () => el("img", { src: "icons/icon.svg", alt: "", width: 48, height: 48 });
    tabs(d, [
      { title: "General", body: el("div", {}, icon(), el("p", { text: "Vantorix for PocketPC" }), el("p", { text: "Version 1.0" }),
        el("p", { text: "Written by the Vantorix team" }), el("p", { text: "https://vantorix.example/" })) },
      { title: "Source", body: el("div", {}, icon(), el("p", { text: "Thanks to:" }),
        el("p", { text: "Qt 6, CMake and GoogleTest, which it is built on" }), el("p", { text: "sox, which made its sounds" }),
        el("p", { text: "Emscripten, which brings it to the browser" })) },
      { title: "Graphics", body: el("div", {}, icon(), el("p", { text: "Opening screen:" }), el("p", { text: "The Vantorix team" })) },
    ]);
    d.append(el("div", { class: "buttons" }, button("OK", () => close(), { class: "primary" })));
  });
}
