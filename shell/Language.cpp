#include "Language.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <clocale>
#include <cstdlib>
#include <string>

#include <libintl.h>

#include "UserFolders.h"

// gettext's count of catalog changes: raised, it forgets the translations it found before, as
// it must when LANGUAGE changes (gettext's manual, "Being a gettext grok").
extern "C" int _nl_msg_cat_cntr;

#ifndef VTRIX_LOCALE_FROM_BINDIR
#define VTRIX_LOCALE_FROM_BINDIR "../share/locale"
#endif
#ifndef VTRIX_LOCALE_INSTALL_DIR
#define VTRIX_LOCALE_INSTALL_DIR "/usr/local/share/locale"
#endif

namespace vtrix::ui {

namespace {

// "de_DE.UTF-8@euro" -> "de_DE"; "C", "POSIX" and "C.UTF-8" -> "".
QString LanguageOfLocale(QString name) {
  name = name.section(QLatin1Char('@'), 0, 0).section(QLatin1Char('.'), 0, 0);
  if (name == QLatin1String("C") || name == QLatin1String("POSIX")) return {};
  return name;
}

QString BaseLanguage(const QString& name) {
  return name.section(QLatin1Char('_'), 0, 0).section(QLatin1Char('-'), 0, 0);
}

// The catalog's language from its header ("Language: de"): the one the C library picked.
QString HeaderLanguage() {
  const char* header = ::dgettext(kTextDomain, "");
  if (header == nullptr || *header == '\0') return {};
  for (const QString& line : QString::fromUtf8(header).split(QLatin1Char('\n'))) {
    if (line.startsWith(QLatin1String("Language:")))
      return line.mid(9).trimmed();
  }
  return {};
}

// The screens' texts: the forms and tr() ask with their class as the context, which the catalog
// holds as "Class" (or "Class|disambiguation").
class CatalogTranslator final : public QTranslator {
 public:
  QString translate(const char* context, const char* sourceText, const char* disambiguation,
                    int n) const override {
    if (sourceText == nullptr || *sourceText == '\0') return {};
    std::string key;
    if (context != nullptr && *context != '\0') {
      key = context;
      if (disambiguation != nullptr && *disambiguation != '\0') (key += '|') += disambiguation;
      key += '\004';
    }
    key += sourceText;
    const char* found = n >= 0 ? ::dngettext(kTextDomain, key.c_str(), sourceText,
                                             static_cast<unsigned long>(n))
                               : ::dgettext(kTextDomain, key.c_str());
    if (found == key.c_str() || found == sourceText) return {};
    return QString::fromUtf8(found);
  }
  bool isEmpty() const override { return false; }
};

// A QGuiApplication, not the terminal's QCoreApplication (qGuiApp would only cast).
bool HasScreens() {
  return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr;
}

struct Installed {
  GettextCatalog catalog;
  CatalogTranslator screens;
  QTranslator qt;
  bool qtLoaded = false;
  bool active = false;
};

Installed& Current() {
  static Installed installed;
  return installed;
}

}  // namespace

QStringList PreferredLanguages() {
  QStringList languages;
  const QString list = QString::fromLocal8Bit(qgetenv("LANGUAGE"));
  for (const QString& name : list.split(QLatin1Char(':'), Qt::SkipEmptyParts)) {
    const QString lang = LanguageOfLocale(name);
    if (!lang.isEmpty() && !languages.contains(lang)) languages << lang;
  }
  for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const QByteArray value = qgetenv(variable);
    if (value.isEmpty()) continue;
    const QString lang = LanguageOfLocale(QString::fromLocal8Bit(value));
    if (!lang.isEmpty() && !languages.contains(lang)) languages << lang;
    break;
  }
  return languages;
}

QString CatalogFolder() {
  const QString folder = ProgramFolder();
  if (!folder.isEmpty()) {
    const QFileInfo beside(folder + QLatin1Char('/') + QLatin1String(VTRIX_LOCALE_FROM_BINDIR));
    if (beside.isDir()) return beside.canonicalFilePath();
  }
  return QStringLiteral(VTRIX_LOCALE_INSTALL_DIR);
}

const char* GettextCatalog::Find(const char* context, const char* text) const {
  if (context == nullptr) {
    const char* found = ::dgettext(kTextDomain, text);
    return found == text ? nullptr : found;
  }
  const std::string key = std::string(context) + '\004' + text;
  const char* found = ::dgettext(kTextDomain, key.c_str());
  return found == key.c_str() ? nullptr : found;
}

const char* GettextCatalog::FindPlural(const char* context, const char* one, const char* many,
                                       std::uint64_t n) const {
  // gettext's count is an unsigned long; a larger count takes the form of the largest.
  const unsigned long count = n > static_cast<std::uint64_t>(static_cast<unsigned long>(-1))
                                  ? static_cast<unsigned long>(-1)
                                  : static_cast<unsigned long>(n);
  std::string key;
  if (context != nullptr) key = std::string(context) + '\004';
  key += one;
  const char* found = ::dngettext(kTextDomain, key.c_str(), many, count);
  return found == key.c_str() || found == many ? nullptr : found;
}

void RemoveLanguage() {
  Installed& installed = Current();
  if (!installed.active) return;
  vtrix::SetCatalog(nullptr);
  QCoreApplication::removeTranslator(&installed.screens);
  if (installed.qtLoaded) QCoreApplication::removeTranslator(&installed.qt);
  installed.qtLoaded = false;
  installed.active = false;
  if (HasScreens()) QGuiApplication::setLayoutDirection(Qt::LeftToRight);
}

LanguageSetup InstallLanguage(const QString& folder) {
  RemoveLanguage();
  // The messages' locale from the environment, read anew (which also forgets what gettext
  // looked up before). In the "C" locale the C library would not read LANGUAGE at all: the
  // game reads it as Qt does, in any locale.
  // The C library looks a catalog up by LANGUAGE, else by the name of the messages' locale,
  // which is "C" where the system lacks the locale the player named (a container, a fresh
  // install): the player's languages go into LANGUAGE, so a missing locale costs nothing but
  // its dates and numbers.
  const QStringList wanted = PreferredLanguages();
  if (qEnvironmentVariableIsEmpty("LANGUAGE") && !wanted.isEmpty())
    qputenv("LANGUAGE", wanted.join(QLatin1Char(':')).toLocal8Bit());
  const char* messages = std::setlocale(LC_MESSAGES, "");
  if (messages == nullptr || std::string(messages) == "C" || std::string(messages) == "POSIX")
    std::setlocale(LC_MESSAGES, "C.UTF-8");
  ++_nl_msg_cat_cntr;
  const QByteArray where = QFile::encodeName(folder.isEmpty() ? CatalogFolder() : folder);
  ::bindtextdomain(kTextDomain, where.constData());
  ::bind_textdomain_codeset(kTextDomain, "UTF-8");

  LanguageSetup setup;
  QString found = HeaderLanguage();
  if (found.isEmpty()) return setup;
  // The player may have put English before the catalog's language.
  for (const QString& lang : wanted) {
    if (BaseLanguage(lang) == BaseLanguage(found)) break;
    if (BaseLanguage(lang) == QLatin1String("en")) return setup;
  }

  Installed& installed = Current();
  vtrix::SetCatalog(&installed.catalog);
  QCoreApplication::installTranslator(&installed.screens);
  const QLocale locale(found);
  installed.qtLoaded = installed.qt.load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
                                         QLibraryInfo::path(QLibraryInfo::TranslationsPath));
  // Installed last, asked first: the game's own texts win over Qt's where both have one.
  if (installed.qtLoaded) {
    QCoreApplication::removeTranslator(&installed.screens);
    QCoreApplication::installTranslator(&installed.qt);
    QCoreApplication::installTranslator(&installed.screens);
  }
  installed.active = true;
  setup.language = found;
  setup.qtCatalog = installed.qtLoaded;
  setup.rightToLeft = locale.textDirection() == Qt::RightToLeft;
  // Only with screens: the terminal's help (a QCoreApplication) has no layout, and Qt ends a
  // program that sets one there for a right-to-left language.
  if (HasScreens()) QGuiApplication::setLayoutDirection(locale.textDirection());
  return setup;
}

}  // namespace vtrix::ui
