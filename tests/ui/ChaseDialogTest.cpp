// The chase dialog: a view over the engine's chase that only the chase's outcomes close.
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

#include <utility>
#include <vector>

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

// A modal dialog of the desktop: a window manager gives it a frame and a caption, so the player
// can tell what it is and move it off what it covers. Only its close button is left out: the
// chase is never closed that way.
TEST_F(ChaseDialog, IsAFramedDialogWithACaptionAndNoCloseButton) {
  CCopChase chase(doc, 1);
  CCopChaseDlg dialog(chase, &view);
  dialog.show();
  EXPECT_EQ(dialog.windowTitle(), "Police Chase");
  const Qt::WindowFlags flags = dialog.windowFlags();
  EXPECT_EQ(flags & Qt::WindowType_Mask, Qt::Dialog);
  EXPECT_TRUE(flags.testFlag(Qt::WindowTitleHint));
  EXPECT_FALSE(flags.testFlag(Qt::FramelessWindowHint));
  EXPECT_FALSE(flags.testFlag(Qt::WindowCloseButtonHint));
  EXPECT_TRUE(dialog.isModal());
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

// The health (and, after a deputy falls, the heading) are up to date while the outcome's
// message is on screen, not only once it has been closed.
TEST_F(ChaseDialog, ShowsTheNewHealthWhileTheOutcomeIsTold) {
  struct Case {
    const char* name;
    const char* button;
    int cops;
    std::vector<std::pair<std::pair<int, int>, int>> draws;
    QString heading;
    int health;
  };
  const std::vector<Case> cases = {
      // The run fails and the officer hits for 4.
      {"run", "runButton", 1, {{{0, 100}, 99}, {{0, 100}, 0}, {{0, 5}, 4}},
       "Office HardAss is chasing you!", 96},
      // One deputy falls; the officer left hits for 3.
      {"fight", "fightButton", 2, {{{0, 2}, 0}, {{0, 5}, 0}, {{0, 100}, 0}, {{0, 5}, 3}},
       "Office HardAss is chasing you!", 97},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    doc.m_nHealth = 100;
    doc.m_nGuns = 1;
    doc.m_nGunQty.fill(0);
    doc.m_nGunQty[0] = 1;
    CCopChase chase(doc, c.cops);
    CCopChaseDlg dialog(chase, &view);
    dialog.show();

    QString heading, health;
    int bar = -1;
    vtrix::ui::ModalResponder look;
    look.message = [&](const QString&) {
      heading = Child<QLabel>(dialog, "headingLabel")->text();
      health = Child<QLabel>(dialog, "healthValue")->text();
      bar = Child<QProgressBar>(dialog, "healthBar")->value();
    };
    vtrix::ui::ScopedModalResponder answering(look);
    RawDraws draws;
    for (const auto& [range, result] : c.draws) draws.Then(range.first, range.second, result);
    Click(dialog, c.button);

    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(heading, c.heading);
    EXPECT_EQ(health, QString::number(c.health));
    EXPECT_EQ(bar, c.health);
  }
}

}  // namespace
}  // namespace vtrix_ui_test
