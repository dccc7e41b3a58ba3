// The high-score list: its rows, the marked row, and Clear with its question.
#include <QHeaderView>
#include <QTreeWidget>

#include "HighScores.h"
#include "HighScoresDlg.h"
#include "ScreenFixture.h"

namespace vtrix_ui_test {
namespace {

using HighScoreList = Screen;

// Fills slots 1 to `slots` under HiScores\N. Money is 1000 − 600 × slot, giving 400, −200 and down
// to −5600 at slot 11, and odd slots are alive.
void Fill(Profile& profile, int slots) {
  for (int slot = 1; slot <= slots; ++slot) {
    const std::string section = "HiScores\\" + std::to_string(slot);
    profile.WriteString(section, "Name", "Player " + std::to_string(slot));
    profile.WriteInt(section, "Money", 1000 - 600 * slot);
    profile.WriteString(section, "Alive", slot % 2 ? "Yes" : "No");
  }
}

TEST_F(HighScoreList, ShowsTheRowsBestFirstWithTheMarkedOne) {
  Fill(m_profile, 11);
  CHighScoresDlg dialog(&m_profile, &view);
  // Zero-based and set before show, so the eleventh row, Player 11, is the one marked.
  dialog.m_nMarkRow = 10;
  dialog.show();
  QTreeWidget* list = Child<QTreeWidget>(dialog, "scoreList");
  ASSERT_EQ(list->topLevelItemCount(), 11);
  const QStringList titles = {list->headerItem()->text(0), list->headerItem()->text(1),
                              list->headerItem()->text(2)};
  EXPECT_EQ(titles, QStringList({"Name", "Money", "Alive"}));
  EXPECT_EQ(list->topLevelItem(0)->text(0), "Player 1");
  // Rows follow slot order, which is best first because money falls as the slot number rises.
  EXPECT_EQ(list->topLevelItem(0)->text(1), "400");
  EXPECT_EQ(list->topLevelItem(1)->text(1), "-200") << "plain numbers, no dollar sign";
  EXPECT_EQ(list->topLevelItem(1)->text(2), "No");
  ASSERT_NE(list->currentItem(), nullptr);
  EXPECT_EQ(list->currentItem()->text(0), "Player 11");
  EXPECT_TRUE(list->currentItem()->isSelected());
}

TEST_F(HighScoreList, ClearAsksFirstAndEmptiesTheTable) {
  Fill(m_profile, 3);
  CHighScoresDlg dialog(&m_profile, &view);
  dialog.show();
  QTreeWidget* list = Child<QTreeWidget>(dialog, "scoreList");

  // The first Clear is answered No and the second Yes.
  answers = {false, true};
  Click(dialog, "clearButton");
  EXPECT_EQ(list->topLevelItemCount(), 3) << "No keeps the table";
  EXPECT_EQ(ReadHighScores(m_profile).size(), 3u);

  Click(dialog, "clearButton");
  // Both clicks asked the same question.
  EXPECT_EQ(questions, std::vector<QString>(2, "Are you sure you wish to erase all the high scores?"));
  EXPECT_EQ(list->topLevelItemCount(), 0);
  EXPECT_TRUE(ReadHighScores(m_profile).empty());
  EXPECT_TRUE(dialog.isVisible()) << "the dialog stays open";

  // A new dialog reads the profile again, so the clearing was written back to it.
  CHighScoresDlg reopened(&m_profile, &view);
  reopened.show();
  EXPECT_EQ(Child<QTreeWidget>(reopened, "scoreList")->topLevelItemCount(), 0);
}

// Opened from the Info menu, no row is selected. `marked` starts true, so the test fails if the
// dialog never opens.
TEST_F(HighScoreList, TheInfoMenuShowsTheListWithNothingMarked) {
  Fill(m_profile, 2);
  bool marked = true;
  OnDialog("CHighScoresDlg", [&](QDialog& d) {
    marked = !Child<QTreeWidget>(d, "scoreList")->selectedItems().isEmpty();
    Click(d, "closeButton");
    return d.result();
  });
  frame.m_actHighScores->trigger();
  EXPECT_FALSE(marked);
}

}  // namespace
}  // namespace vtrix_ui_test
