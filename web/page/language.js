// The player's language. By default the browser's own: the first of navigator.languages the game
// has texts for, else English; or the one chosen in Options, which the page keeps. A language's
// texts are a file of their own (i18n/LANG.mo), fetched only when that language is in use (the
// worker keeps it then, for offline play) and read by the engine; English needs none. A file
// that cannot be fetched or read leaves the game in English, and a note says so.

// The languages there are texts for, written in by the build from po/LINGUAS.
const LINGUAS = "@LINGUAS@".split(" ").filter((code) => /^[a-z]{2,3}(_[A-Z]{2})?$/.test(code));
export const languageKey = "Vantorix/Web/Language";
const rightToLeft = new Set(["ar", "fa", "he", "ur"]);

export const languages = () => ["en", ...LINGUAS];

// The language the game has for a browser's tag: "pt-BR" -> "pt_BR", "de-AT" -> "de", "pt" ->
// "pt_BR" (the one of its kind there is); null where there is none.
export function matchLanguage(tag) {
  const [primary, region] = String(tag).replace(/_/g, "-").split("-");
  const lower = primary.toLowerCase();
  const all = languages();
  if (region) {
    const exact = `${lower}_${region.toUpperCase()}`;
    if (all.includes(exact)) return exact;
  }
  return all.find((code) => code === lower) ?? all.find((code) => code.split("_")[0] === lower) ?? null;
}

export function browserLanguage(tags) {
  for (const tag of tags ?? []) {
    const found = matchLanguage(tag);
    if (found) return found;
  }
  return "en";
}

// A language's name in itself ("Deutsch"), for the choice in Options.
export function languageName(code) {
  const tag = code.replace("_", "-");
  try {
    const name = new Intl.DisplayNames([tag], { type: "language" }).of(tag);
    return name.charAt(0).toLocaleUpperCase(tag) + name.slice(1);
  } catch {
    return tag;
  }
}

// createLanguage(store): chosen() the stored choice ("" to follow the browser), wanted() the
// language the page means to use, current() the language in use, show(code) marks the page as
// written in it, use(M) fetches its texts and hands them to the engine (it gives what to tell
// the player when it could not, or null), choose(code) keeps a new choice and reloads the page
// into it.
export function createLanguage(store) {
  const chosen = () => {
    const code = store.get(languageKey) ?? "";
    return languages().includes(code) ? code : "";
  };
  const wanted = () => chosen() || browserLanguage(navigator.languages?.length ? navigator.languages : [navigator.language]);
  let current = "en";

  const show = (code) => {
    current = code;
    document.documentElement.lang = code.replace("_", "-");
    document.documentElement.dir = rightToLeft.has(code.split("_")[0]) ? "rtl" : "ltr";
  };

  async function use(M) {
    const code = wanted();
    if (code === "en") return show("en"), null;
    let bytes = null;
    try {
      const response = await fetch(`i18n/${code}.mo`);
      if (response.ok) bytes = new Uint8Array(await response.arrayBuffer());
    } catch { /* offline, and never fetched: English */ }
    const said = M.languageTexts();   // in English: no catalog is in use yet
    if (!bytes) return show("en"), said.catalogMissing;
    const refused = M.useCatalog(bytes);
    if (refused) return show("en"), said.catalogRefused.replace("%1", refused);
    show(code);
    return null;
  }

  function choose(code) {
    if (code === chosen()) return;
    if (code) store.set(languageKey, code);
    else store.remove(languageKey);
    if (wanted() !== current) location.reload();
  }

  return { chosen, wanted, current: () => current, show, use, choose };
}
