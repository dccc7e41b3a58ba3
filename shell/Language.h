#pragma once
// The player's language. The game's texts come from gettext catalogs (vantorix.mo, made from
// po/LANG.po when the game is built) read with the C library's own gettext: the engine's texts
// through vtrix::Catalog, the screens' (tr(), the forms' retranslateUi) through a QTranslator
// that asks the same catalog, with the class as the text's context. Qt's own dialogs and
// buttons come from Qt's catalogs (qtbase_LANG), and a right-to-left language mirrors the
// layout. English needs no catalog: it is the texts themselves.
#include <QString>
#include <QStringList>

#include <memory>

#include "Translate.h"

class QTranslator;

namespace vtrix::ui {

// The gettext domain of the game's texts.
inline constexpr char kTextDomain[] = "vantorix";

// The player's languages, best first: LANGUAGE (a list split by ":"), then the first of
// LC_ALL, LC_MESSAGES and LANG that is set, as gettext and Qt take them; LANGUAGE counts in the
// "C" locale too, as it does for Qt. A locale's encoding and variant are dropped
// ("de_DE.UTF-8@euro" gives "de_DE"); "C" and "POSIX" name no language.
QStringList PreferredLanguages();

// The folder the catalogs are looked up in: share/locale beside the program's folder (the
// build's own catalogs when it runs from the build, the installed ones under any prefix), else
// the folder the game was installed to.
QString CatalogFolder();

// The engine's texts looked up in the domain's catalog. "context\004text" for a text with a
// context, as gettext's pgettext does.
class GettextCatalog final : public vtrix::Catalog {
 public:
  const char* Find(const char* context, const char* text) const override;
  const char* FindPlural(const char* context, const char* one, const char* many,
                         std::uint64_t n) const override;
};

// What InstallLanguage set up; English (an empty language) sets up nothing.
struct LanguageSetup {
  QString language;             // the catalog's own language ("de", "pt_BR"), or empty
  bool qtCatalog = false;       // Qt's own translations found for it
  bool rightToLeft = false;
};

// Finds the catalog for the player's languages in `folder` (CatalogFolder() when empty) and
// installs it: the engine's catalog, the screens' translator, Qt's own catalog and the layout's
// direction. A language listed after English ("en:de") is not used: the player asked for English
// first. Called again (a test changing the environment) it replaces what it installed before.
// Needs the application object; the layout's direction is set only where there are screens
// (a QGuiApplication).
LanguageSetup InstallLanguage(const QString& folder = {});

// Takes away what InstallLanguage installed: English, left to right.
void RemoveLanguage();

}  // namespace vtrix::ui
