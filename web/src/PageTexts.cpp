// The page's words: the desktop's forms' texts from the table generated out of its .ui files,
// and the page's own, each through the translation call as it is handed over.
#include "PageTexts.h"

#include <cctype>
#include <cstring>

#include "Translate.h"

namespace web {

namespace {

struct FormText {
  const char* form;
  const char* key;
  const char* text;
  bool column;
};

constexpr FormText kFormTexts[] = {
#include "FormTexts.inc"
};

}  // namespace

std::string WithoutMnemonic(const std::string& text) {
  std::string s = text;
  // A language that writes the mark after its word, "Fuir(&R)", also before an arrow or dots
  // that follow it: "買う(&B) -->", "開く(&O)...". The mark is an ASCII letter or digit.
  for (std::size_t at = s.find("(&"); at != std::string::npos; at = s.find("(&", at)) {
    if (at + 3 < s.size() && s[at + 3] == ')' && std::isalnum(static_cast<unsigned char>(s[at + 2])))
      s.erase(at, 4);
    else
      at += 2;
  }
  std::string out;
  out.reserve(s.size());
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '&' && i + 1 < s.size()) ++i;   // "&x" shows x; "&&" shows one "&"
    out += s[i];
  }
  return out;
}

JsonText FormTexts(std::string formClass) {
  Json j;
  j.Open();
  const char* listOpen = nullptr;   // the key of the column list being written
  for (const FormText& t : kFormTexts) {
    if (formClass != t.form) continue;
    if (listOpen && (!t.column || std::strcmp(listOpen, t.key) != 0)) {
      j.CloseList();
      listOpen = nullptr;
    }
    const std::string shown = WithoutMnemonic(vtrix::TrC(t.form, t.text));
    if (t.column) {
      if (!listOpen) {
        j.Key(t.key).OpenList();
        listOpen = t.key;
      }
      j.Value(shown);
    } else {
      j.Field(t.key, shown);
    }
  }
  if (listOpen) j.CloseList();
  return j.Close().Done();
}

void AddPageTexts(Json& j) {
  using vtrix::Tr;
  j.Key("page").Open()
      .Field("title", Tr("Vantorix"))
      .Field("yes", Tr("Yes"))
      .Field("no", Tr("No"))
      .Field("ok", Tr("OK"))
      .Field("cancel", Tr("Cancel"))
      .Field("close", Tr("Close"))
      .Field("options", Tr("Options"))
      .Field("exit", Tr("Exit"))
      .Field("about", Tr("About"))
      .Field("closeNote", Tr("Close this note"))
      // The page's own frame: its menu's commands, the opening screen and what a screen reader
      // calls the page's parts.
      .Field("newGame", Tr("New game"))
      .Field("continueGame", Tr("Continue"))
      .Field("exportFile", Tr("Export .vtx file"))
      .Field("importFile", Tr("Import .vtx file"))
      .Field("menu", Tr("Menu"))
      .Field("notes", Tr("Notes"))
      .Field("openingScreen", Tr("Opening"))
      .Field("mainScreen", Tr("Main screen"))
      // TRANSLATORS: the opening picture's description, for a screen reader.
      .Field("openingPicture", Tr("Vantorix: a night street and a trenchcoat full of money"))
      // Shown while the page starts the game, and in its place when the browser cannot start it;
      // the page keeps both in the player's language for its next visit.
      .Field("loading", Tr("Loading…"))
      .Field("startFailed", Tr("Vantorix could not start in this browser. A browser that runs WebAssembly plays it."))
      .Field("soundOn", Tr("Sound on"))
      .Field("soundOff", Tr("Sound off"))
      .Field("oneLess", Tr("One less"))
      .Field("oneMore", Tr("One more"))
      .Field("buy", Tr("Buy"))
      .Field("sell", Tr("Sell"))
      // What a screen reader says after a drug's price when it crashed or soared.
      .Field("priceCrash", Tr("price crash"))
      .Field("priceSpike", Tr("price spike"))
      .Field("thanksBrowser", Tr("Emscripten, which brings it to the browser"))
      // TRANSLATORS: the summary of a kept game on the opening screen: day, district, total.
      .Field("keptSummary", Tr("Day %1, %2, Total: %3"))
      // TRANSLATORS: added to the summary of a kept game when another tab plays it.
      .Field("keptElsewhere", Tr(". It is open in another tab: continuing here closes it there."))
      .Field("gameKept", Tr("Your game is kept. Back again leaves Vantorix; the opening screen offers to continue it."))
      .Field("playedElsewhere", Tr("This game is now played in another tab or window of Vantorix; this one goes back to its opening screen."))
      // The notes on what the browser could not keep.
      .Field("storageBlocked", Tr("This browser keeps nothing for this page (its site data is switched off): the game, "
                                  "the high scores, saved games and the options last only while the page is open."))
      // TRANSLATORS: %1 is one of the things the page keeps below ("the high-score table", ...).
      .Field("storageFull", Tr("The browser's storage is full: %1 is kept only while this page is open."))
      .Field("keptScores", Tr("the high-score table"))
      .Field("keptSavedGame", Tr("the saved game"))
      .Field("keptGame", Tr("the game in progress"))
      .Field("keptSound", Tr("the sound switch"))
      .Field("keptOptions", Tr("the options"))
      .Field("keptOther", Tr("what the page keeps"))
      // Saved games in the browser.
      .Field("save", Tr("Save"))
      .Field("discard", Tr("Discard"))
      .Field("delete", Tr("Delete"))
      // TRANSLATORS: %1 is a saved game's name.
      .Field("deleteNamed", Tr("Delete %1"))
      .Field("saveAs", Tr("Save the game as:"))
      .Field("openSaved", Tr("Open saved game"))
      // TRANSLATORS: the name offered for the second, third... saved game ("Vantorix 2").
      .Field("savedName", Tr("Vantorix %1"))
      // TRANSLATORS: %1 is a saved game's name.
      .Field("replaceQuestion", Tr("A saved game named \"%1\" is already there. Replace it?"))
      .Field("saveFailed", Tr("The game could not be saved."))
      .Field("saveFull", Tr("The game could not be saved: the browser's storage is full."))
      .Field("notSavedGame", Tr("This file is not a Vantorix saved game."))
      .Field("noSavedGames", Tr("There are no saved games in this browser."))
      // TRANSLATORS: %1 is a saved game's name.
      .Field("deleteQuestion", Tr("Delete the saved game \"%1\"?"))
      .Field("nothingToExport", Tr("There is no game to export."))
      // The history chart.
      .Field("history", Tr("History"))
      .Field("show", Tr("Show"))
      .Field("netWorth", Tr("Net worth"))
      .Field("day", Tr("Day"))
      .Field("chartDay", Tr("Day on the chart"))
      // TRANSLATORS: a point of the history chart: the day, then its value.
      .Field("chartPoint", Tr("Day %1: %2"))
      // TRANSLATORS: the chart's description: what it shows, then its points.
      .Field("chartLabel", Tr("%1 by day: %2"))
      .Field("noDays", Tr("No days to show yet."))
      .Close();
}

}  // namespace web
