// The player's language: which catalog the environment picks, the engine's and the screens'
// texts looked up in it (contexts, plural forms of a language with three), Qt's own buttons,
// the layout's direction, and the game's own German catalog from the build on the real screens.
#include <QAbstractButton>
#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "HandbookWnd.h"
#include "Language.h"
#include "ScreenFixture.h"
#include "Translate.h"

namespace {

using vtrix::ui::InstallLanguage;
using vtrix::ui::LanguageSetup;

constexpr const char* kLocaleVariables[] = {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"};

// The locale variables as a test states them (unset where not given), put back afterwards, and
// English again at the end whatever the test installed.
class LocaleEnvironment {
 public:
  LocaleEnvironment() {
    for (const char* name : kLocaleVariables) {
      const char* value = std::getenv(name);
      m_saved.emplace_back(value ? std::optional<std::string>(value) : std::nullopt);
    }
  }
  ~LocaleEnvironment() {
    vtrix::ui::RemoveLanguage();
    for (std::size_t i = 0; i < m_saved.size(); ++i) {
      if (m_saved[i]) ::setenv(kLocaleVariables[i], m_saved[i]->c_str(), 1);
      else ::unsetenv(kLocaleVariables[i]);
    }
  }
  // Each of "LANGUAGE=de" ... set, every other locale variable unset.
  static void Set(std::initializer_list<const char*> assignments) {
    for (const char* name : kLocaleVariables) ::unsetenv(name);
    for (const std::string assignment : assignments) {
      const std::size_t eq = assignment.find('=');
      ::setenv(assignment.substr(0, eq).c_str(), assignment.substr(eq + 1).c_str(), 1);
    }
  }

 private:
  std::vector<std::optional<std::string>> m_saved;
};

const QString kTestCatalogs = QStringLiteral(VTRIX_TEST_CATALOGS);

QStringList Split(const char* list) {
  return QString::fromLatin1(list).split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

TEST(Language, PreferredLanguagesFollowTheVariablesInTheirOrder) {
  const struct {
    std::initializer_list<const char*> environment;
    const char* expected;
  } cases[] = {
      {{"LANGUAGE=de:fr", "LANG=es_ES.UTF-8"}, "de fr es_ES"},
      {{"LANGUAGE=:pl::pl", "LANG=C"}, "pl"},
      {{"LC_ALL=pt_BR.UTF-8@euro", "LC_MESSAGES=ja_JP.UTF-8", "LANG=fr_FR"}, "pt_BR"},
      {{"LC_MESSAGES=ja_JP.UTF-8", "LANG=de_DE"}, "ja_JP"},
      {{"LANG=C.UTF-8"}, ""},
      {{"LANGUAGE=", "LANG=POSIX"}, ""},
      {{}, ""},
  };
  const LocaleEnvironment restore;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.expected);
    LocaleEnvironment::Set(c.environment);
    EXPECT_EQ(vtrix::ui::PreferredLanguages(), Split(c.expected));
  }
}

// Which catalog of the test's own (Polish, Arabic) the environment picks, and what it sets up.
TEST(Language, TheCatalogFollowsTheEnvironment) {
  const struct {
    std::initializer_list<const char*> environment;
    const char* language;   // "" for English
    bool rightToLeft;
  } cases[] = {
      // The C library alone would not read LANGUAGE beside the "C" locale.
      {{"LANGUAGE=pl", "LANG=C"}, "pl", false},
      {{"LANGUAGE=pl_PL"}, "pl", false},
      {{"LANGUAGE=xx:pl"}, "pl", false},
      {{"LANGUAGE=ar"}, "ar", true},
      // A locale this machine may not have: the language is still the player's.
      {{"LANG=pl_PL.UTF-8"}, "pl", false},
      {{"LC_ALL=ar_EG.UTF-8", "LANG=pl_PL.UTF-8"}, "ar", true},
      // English asked for first, or no catalog for any language asked for.
      {{"LANGUAGE=en_GB:pl"}, "", false},
      {{"LANGUAGE=xx"}, "", false},
      {{"LANG=C.UTF-8"}, "", false},
  };
  const LocaleEnvironment restore;
  for (const auto& c : cases) {
    SCOPED_TRACE(*c.environment.begin() ? *c.environment.begin() : "");
    LocaleEnvironment::Set(c.environment);
    const LanguageSetup setup = InstallLanguage(kTestCatalogs);
    EXPECT_EQ(setup.language, QString::fromLatin1(c.language));
    EXPECT_EQ(setup.rightToLeft, c.rightToLeft);
    EXPECT_EQ(QGuiApplication::layoutDirection(), c.rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
    EXPECT_EQ(vtrix::CurrentCatalog() != nullptr, *c.language != '\0');
    EXPECT_STREQ(vtrix::Tr("Bronx"), std::string(c.language) == "pl" ? "Bronks" : "Bronx");
    // A widget made now lays itself out in the language's direction.
    QWidget widget;
    EXPECT_EQ(widget.isRightToLeft(), c.rightToLeft);
  }
}

class InPolish : public ::testing::Test {
 protected:
  void SetUp() override {
    LocaleEnvironment::Set({"LANGUAGE=pl"});
    ASSERT_EQ(InstallLanguage(kTestCatalogs).language, QStringLiteral("pl"));
  }
  LocaleEnvironment m_restore;
};

TEST_F(InPolish, EngineTextsByContext) {
  EXPECT_STREQ(vtrix::Tr("Bronx"), "Bronks");
  EXPECT_STREQ(vtrix::TrC("menu", "Open"), "Otwórz");
  EXPECT_STREQ(vtrix::TrC("door", "Open"), "Otwarte");
  EXPECT_STREQ(vtrix::TrC("officer", "Officer Hardass"), "Funkcjonariusz Hardass");
  // Without a translation, or in a context the catalog lacks: the English itself.
  const char* english = "Manhattan";
  EXPECT_EQ(vtrix::Tr(english), english);
  const char* open = "Open";
  EXPECT_EQ(vtrix::Tr(open), open);
  EXPECT_EQ(vtrix::TrC("window", open), open);
}

TEST_F(InPolish, PluralFormsByTheLanguagesOwnRule) {
  const char* one = "%1 day in jail";
  const char* many = "%1 days in jail";
  const struct {
    long long n;
    const char* form;
  } cases[] = {
      {1, "%1 dzień w areszcie"},           {2, "%1 dni w areszcie"},
      {4, "%1 dni w areszcie"},             {22, "%1 dni w areszcie"},
      {-3, "%1 dni w areszcie"},            {0, "%1 dni w areszcie (wiele)"},
      {5, "%1 dni w areszcie (wiele)"},     {12, "%1 dni w areszcie (wiele)"},
      {112, "%1 dni w areszcie (wiele)"},   {1'000'000'000'000LL, "%1 dni w areszcie (wiele)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.n);
    EXPECT_STREQ(vtrix::TrN(one, many, c.n), c.form);
  }
  // A text the catalog lacks keeps English's own two forms.
  EXPECT_STREQ(vtrix::TrN("%1 cop", "%1 cops", 1), "%1 cop");
  EXPECT_STREQ(vtrix::TrN("%1 cop", "%1 cops", 5), "%1 cops");
}

TEST_F(InPolish, ScreenTextsByClassWithPluralsAndQtsOwnButtons) {
  EXPECT_EQ(QCoreApplication::translate("CMainFrame", "&File"), QStringLiteral("&Plik"));
  EXPECT_EQ(QCoreApplication::translate("CMainFrame", "Sound", "toolbar"), QStringLiteral("Dźwięk"));
  // Another class, or no disambiguation where the catalog has one: English.
  EXPECT_EQ(QCoreApplication::translate("CVTrixView", "&File"), QStringLiteral("&File"));
  EXPECT_EQ(QCoreApplication::translate("CMainFrame", "Sound"), QStringLiteral("Sound"));
  for (const auto& [n, text] : {std::pair{1, "1 pistolet"}, std::pair{3, "3 pistolety"},
                                std::pair{5, "5 pistoletów"}, std::pair{0, "0 pistoletów"}}) {
    EXPECT_EQ(QCoreApplication::translate("CVTrixView", "%n gun(s)", nullptr, n),
              QString::fromUtf8(text));
  }
  // Qt's own standard buttons come from Qt's catalog (qt6-translations-l10n).
  QDialogButtonBox box(QDialogButtonBox::Cancel);
  EXPECT_NE(box.button(QDialogButtonBox::Cancel)->text(), QStringLiteral("Cancel"));
}

TEST_F(InPolish, RemovedItIsEnglishAgain) {
  vtrix::ui::RemoveLanguage();
  const char* bronx = "Bronx";
  EXPECT_EQ(vtrix::Tr(bronx), bronx);
  EXPECT_EQ(vtrix::CurrentCatalog(), nullptr);
  EXPECT_EQ(QCoreApplication::translate("CMainFrame", "&File"), QStringLiteral("&File"));
  QDialogButtonBox box(QDialogButtonBox::Cancel);
  EXPECT_EQ(box.button(QDialogButtonBox::Cancel)->text(), QStringLiteral("Cancel"));
  EXPECT_EQ(QGuiApplication::layoutDirection(), Qt::LeftToRight);
}

// The game's German catalog, as the build made it and the program finds it: the contexts the
// template was made with are the ones the screens ask with.
class GermanFirst {
 protected:
  GermanFirst() {
    LocaleEnvironment::Set({"LANGUAGE=de", "LANG=C.UTF-8"});
    m_setup = InstallLanguage();
  }
  LocaleEnvironment m_restore;
  LanguageSetup m_setup;
};

class InGerman : public GermanFirst, public vtrix_ui_test::Screen {};

TEST_F(InGerman, TheScreensAskTheGamesOwnCatalog) {
  ASSERT_EQ(m_setup.language, QStringLiteral("de")) << "no de catalog in " << vtrix::ui::CatalogFolder().toStdString();
  EXPECT_EQ(frame.menuBar()->actions().value(0)->text(), QStringLiteral("&Datei"));
  QStringList labels;
  for (const QLabel* label : frame.findChildren<QLabel*>()) labels << label->text();
  EXPECT_TRUE(labels.contains(QStringLiteral("Bargeld:"))) << labels.join(QLatin1Char('|')).toStdString();
  vtrix::ui::HandbookWnd handbook(&frame);
  EXPECT_EQ(handbook.windowTitle(), QStringLiteral("Vantorix-Handbuch"));
}

}  // namespace
