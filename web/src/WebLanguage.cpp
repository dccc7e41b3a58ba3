/*
 * Installs the message catalog read from bytes the page fetched, and builds the page's own
 * language and help texts as JSON through vtrix::TrC, so they come out in whatever catalog is
 * installed when called.
 */
#include "WebLanguage.h"

#include <memory>
#include <utility>

#include "MoCatalog.h"
#include "Translate.h"

namespace web {

namespace {
// Owns the installed catalog for the program's life, since the engine is handed only its raw
// pointer.
std::unique_ptr<MoCatalog>& Installed() {
  static std::unique_ptr<MoCatalog> catalog;
  return catalog;
}
}  // namespace

std::string UseCatalog(Bytes bytes) {
  if (bytes.data.empty()) {
    // The engine is detached before the catalog it pointed to is destroyed.
    vtrix::SetCatalog(nullptr);
    Installed().reset();
    return {};
  }
  std::string why;
  std::unique_ptr<MoCatalog> catalog = MoCatalog::Read(bytes.data, &why);
  // A refused catalog leaves whatever was installed untouched; an empty reason becomes
  // "unreadable" so a refusal never reads as success.
  if (!catalog) return why.empty() ? std::string("unreadable") : why;
  vtrix::SetCatalog(catalog.get());
  Installed() = std::move(catalog);
  return {};
}

JsonText LanguageTexts() {
  Json j;
  j.Open()
      .Field("language", vtrix::TrC("PageLanguage", "Language"))
      .Field("systemLanguage", vtrix::TrC("PageLanguage", "As the browser"))
      // TRANSLATORS: %1 is why the language's file could not be read (in English).
      .Field("catalogRefused", vtrix::TrC("PageLanguage", "The language's texts could not be read (%1). The game goes on in English."))
      .Field("catalogMissing", vtrix::TrC("PageLanguage", "The language's texts could not be fetched. The game goes on in English."))
      .Field("help", vtrix::TrC("PageHelp", "Help"))
      .Field("helpTitle", vtrix::TrC("PageHelp", "How to play"))
      .Field("helpMissing", vtrix::TrC("PageHelp", "The handbook could not be fetched. It is kept for offline play once it has been opened."))
      .Field("close", vtrix::TrC("PageHelp", "Close"))
      .Close();
  return j.Done();
}

}  // namespace web
