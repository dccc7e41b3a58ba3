// The About sheet, answered through the modal seam.
#include <gtest/gtest.h>

#include <QLabel>
#include <QTabWidget>

#include "AboutSheet.h"
#include "Answering.h"

namespace {

// Collects the non-empty text of every QLabel below the page, in findChildren order.
QStringList LabelTexts(QWidget* page) {
  QStringList texts;
  for (const QLabel* label : page->findChildren<QLabel*>())
    if (!label->text().isEmpty()) texts << label->text();
  return texts;
}

using AboutSheet = vtrix_ui_test::Answering;

// The handler answers the dialog with object name AboutSheet when RunAboutSheet shows it modally.
// It checks the tabs, then accepts and returns the result. The messages collected by the fixture
// must stay empty.
TEST_F(AboutSheet, ShowsTheGeneralSourceAndGraphicsPagesInThatOrder) {
  OnDialog("AboutSheet", [](QDialog& dialog) {
    auto& sheet = dynamic_cast<CAboutSheet&>(dialog);
    QTabWidget* tabs = sheet.Tabs();
    EXPECT_EQ(tabs->count(), 3);
    EXPECT_EQ(tabs->tabText(0), "General");
    EXPECT_EQ(tabs->tabText(1), "Source");
    EXPECT_EQ(tabs->tabText(2), "Graphics");
    EXPECT_EQ(tabs->currentIndex(), 0);
    const QStringList general = LabelTexts(tabs->widget(0));
    EXPECT_TRUE(general.contains("Vantorix for PocketPC")) << general.join('|').toStdString();
    EXPECT_TRUE(general.contains("Version 1.0"));
    EXPECT_TRUE(LabelTexts(tabs->widget(1)).contains("Thanks to:"));
    EXPECT_TRUE(LabelTexts(tabs->widget(2)).contains("Opening screen:"));
    sheet.accept();
    return sheet.result();
  });
  RunAboutSheet(nullptr);
  EXPECT_TRUE(messages.empty());
}

}  // namespace
