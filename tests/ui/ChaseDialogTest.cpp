// The chase dialog: a view over the engine's chase that only the chase's outcomes close.
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

#include "CopChase.h"
#include "CopChaseDlg.h"
#include "ScreenFixture.h"

namespace vtrix_ui_test {
namespace {

using ChaseDialog = Screen;

TEST_F(ChaseDialog, EnterEscapeAndClosingLeaveItOpen) {
  CCopChase chase(doc, 1);
  CCopChaseDlg dialog(chase, &view);
  dialog.show();
  // The keys reach the focused button first and then the dialog; neither may act on them.
  QPushButton* run = Child<QPushButton>(dialog, "runButton");
  run->setFocus();
  for (QWidget* target : {static_cast<QWidget*>(run), static_cast<QWidget*>(&dialog)}) {
    for (int key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape}) {
      QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
      QApplication::sendEvent(target, &press);
      QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
      QApplication::sendEvent(target, &release);
      EXPECT_TRUE(dialog.isVisible()) << "key " << key;
    }
  }
  EXPECT_FALSE(dialog.close());
  dialog.reject();
  dialog.accept();
  EXPECT_TRUE(dialog.isVisible());
  EXPECT_TRUE(messages.empty());
}

TEST_F(ChaseDialog, ShowsTheChaseAndFightsOnlyWithGuns) {
  doc.m_nHealth = 42;
  for (int guns : {0, 2}) {
    SCOPED_TRACE(guns);
    doc.m_nGuns = guns;
    doc.m_nGunQty.fill(0);
    doc.m_nGunQty[0] = guns;
    CCopChase chase(doc, 3);
    CCopChaseDlg dialog(chase, &view);
    dialog.show();
    EXPECT_EQ(Child<QLabel>(dialog, "headingLabel")->text(),
              "Officer HardAss and 2 of his deputies are  chasing you!");
    EXPECT_EQ(Child<QLabel>(dialog, "healthValue")->text(), "42");
    EXPECT_EQ(Child<QProgressBar>(dialog, "healthBar")->value(), 42);
    EXPECT_EQ(Child<QLabel>(dialog, "gunsValue")->text(), QString::number(guns));
    EXPECT_EQ(Child<QPushButton>(dialog, "fightButton")->isEnabled(), guns > 0);
    EXPECT_TRUE(dialog.windowTitle().isEmpty());
  }
}

TEST_F(ChaseDialog, StaysOpenWhileTheChaseGoesOnAndShowsTheDamage) {
  CCopChase chase(doc, 1);
  CCopChaseDlg dialog(chase, &view);
  dialog.show();
  {
    // The run fails and the officer hits for 4.
    RawDraws draws;
    draws.Then(0, 100, 99).Then(0, 100, 0).Then(0, 5, 4);
    Click(dialog, "runButton");
  }
  EXPECT_TRUE(dialog.isVisible());
  EXPECT_EQ(Child<QLabel>(dialog, "healthValue")->text(), "96");
  EXPECT_EQ(Child<QProgressBar>(dialog, "healthBar")->value(), 96);
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_TRUE(messages[0].startsWith("You can't lose him!")) << messages[0].toStdString();

  // Nothing carried: staying ends the chase with an apology.
  Click(dialog, "stayButton");
  EXPECT_FALSE(dialog.isVisible());
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_EQ(messages.size(), 2u);
}

}  // namespace
}  // namespace vtrix_ui_test
