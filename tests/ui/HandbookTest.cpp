// The handbook as the program carries it: English and every translation in the resources, each
// shown by Qt's text browser with its links landing and its text running the language's way.
#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>

#include "HandbookWnd.h"
#include "Pictures.h"

namespace {

struct Handbook {
  QString lang;       // as po/LINGUAS names it; empty for English
  QString resource;
};

std::vector<Handbook> Handbooks() {
  std::vector<Handbook> all{{QString(), QStringLiteral(":/handbook/handbook.html")}};
  for (const QString& lang : QStringLiteral(VTRIX_HANDBOOK_LANGS).split(',', Qt::SkipEmptyParts))
    all.push_back({lang, QStringLiteral(":/handbook/%1/handbook.html").arg(lang)});
  return all;
}

// Languages written from right to left, by their code before any region.
bool RightToLeft(const QString& lang) {
  static const QSet<QString> rtl{"ar", "fa", "he", "ur", "yi"};
  return rtl.contains(lang.section('_', 0, 0));
}

QSet<QString> AnchorNames(const QTextDocument& doc) {
  QSet<QString> names;
  for (QTextBlock block = doc.begin(); block.isValid(); block = block.next())
    for (auto it = block.begin(); !it.atEnd(); ++it)
      for (const QString& name : it.fragment().charFormat().anchorNames()) names.insert(name);
  return names;
}

class HandbookTest : public ::testing::TestWithParam<Handbook> {};

TEST_P(HandbookTest, ShowsWithEveryLinkLandingAndItsLanguagesDirection) {
  const Handbook& book = GetParam();
  vtrix::ui::RegisterPictures();   // the program's resources, as the game has them
  QFile file(book.resource);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << book.resource.toStdString();
  const QString html = QString::fromUtf8(file.readAll());

  const QString english = book.lang.isEmpty() ? QStringLiteral("en") : book.lang;
  const QRegularExpression root(QStringLiteral("<html lang=\"([^\"]+)\" dir=\"(ltr|rtl)\">"));
  const QRegularExpressionMatch tag = root.match(html);
  ASSERT_TRUE(tag.hasMatch()) << book.resource.toStdString();
  // HTML writes a region with a hyphen (pt-BR) where gettext has an underscore (pt_BR).
  EXPECT_EQ(tag.captured(1), QString(english).replace('_', '-'));
  EXPECT_EQ(tag.captured(2), RightToLeft(english) ? "rtl" : "ltr");

  QTextBrowser browser;
  browser.setHtml(html);
  const QTextDocument& doc = *browser.document();
  EXPECT_FALSE(doc.toPlainText().trimmed().isEmpty());
  const Qt::LayoutDirection wanted = RightToLeft(english) ? Qt::RightToLeft : Qt::LeftToRight;
  for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
    if (block.text().trimmed().isEmpty()) continue;
    EXPECT_EQ(block.blockFormat().layoutDirection(), wanted) << block.text().toStdString();
    break;
  }

  const QSet<QString> anchors = AnchorNames(doc);
  const QRegularExpression link(QStringLiteral("href=\"#([^\"]+)\""));
  int links = 0;
  for (auto it = link.globalMatch(html); it.hasNext(); ++links) {
    const QString target = it.next().captured(1);
    EXPECT_TRUE(anchors.contains(target)) << "a link to #" << target.toStdString() << " lands nowhere";
  }
  EXPECT_GT(links, 0);
}

std::string Name(const ::testing::TestParamInfo<Handbook>& info) {
  return info.param.lang.isEmpty() ? std::string("en") : info.param.lang.toStdString();
}

INSTANTIATE_TEST_SUITE_P(EveryLanguage, HandbookTest, ::testing::ValuesIn(Handbooks()), Name);

// The player's languages, as the desktop lists them, pick the handbook: the first one the game
// has, by the whole name or by the language alone; English where none is carried.
TEST(HandbookChoice, FollowsThePlayersLanguages) {
  vtrix::ui::RegisterPictures();
  const struct Case {
    QStringList languages;
    const char* handbook;
  } cases[] = {
      {{"de-DE", "en-US"}, ":/handbook/de/handbook.html"},
      {{"pt-BR"}, ":/handbook/pt_BR/handbook.html"},
      {{"pt-PT"}, ":/handbook/handbook.html"},          // only Brazil's Portuguese is carried
      {{"xx-YY", "ja-JP"}, ":/handbook/ja/handbook.html"},
      {{"en-GB", "fr-FR"}, ":/handbook/handbook.html"},  // English first: the English handbook
      {{"ar"}, ":/handbook/ar/handbook.html"},
      {{}, ":/handbook/handbook.html"},
      {{"", "-"}, ":/handbook/handbook.html"},
  };
  const QStringList carried = QStringLiteral(VTRIX_HANDBOOK_LANGS).split(',', Qt::SkipEmptyParts);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.languages.join(',').toStdString());
    QString wanted = QString::fromLatin1(c.handbook);
    // A build without po4a carries only the English handbook.
    const QString lang = wanted.section('/', 2, 2);
    if (!carried.contains(lang)) wanted = QStringLiteral(":/handbook/handbook.html");
    EXPECT_EQ(vtrix::ui::HandbookFor(c.languages), wanted);
  }
}

}  // namespace
