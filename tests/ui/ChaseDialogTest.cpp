// The chase dialog: it shows the chase the engine runs and takes the player's choice each
// round; only the end of the chase closes it.
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>

#include <utility>
#include <vector>

#include "CopChaseDlg.h"
#include "ScreenFixture.h"

namespace vtrix_ui_test {
namespace {

class ChaseDialog : public Screen {
 protected:
  // The chase dialog, if one is up.
  QDialog* ChaseWindow() { return view.findChild<QDialog*>(QStringLiteral("CCopChaseDlg")); }
};

// The player has chosen nothing yet: the keys reach the focused button first and then the
// dialog, and neither they nor closing it may end the chase.
TEST_F(ChaseDialog, EnterEscapeAndClosingLeaveItOpen) {
  RawDraws draws;
  draws.Then(1, 5, 1);
  OnDialog("CCopChaseDlg", [this](QDialog& dialog) {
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
    Click(dialog, "stayButton");   // nothing carried: let go
    return dialog.result();
  });
  doc.StartCopChase({}, {});
  EXPECT_EQ(ChaseWindow(), nullptr);
}

// A modal dialog of the desktop: a window manager gives it a frame and a caption, so the player
// can tell what it is and move it off what it covers. Only its close button is left out: the
// chase is never closed that way.
TEST_F(ChaseDialog, IsAFramedDialogWithACaptionAndNoCloseButton) {
  CCopChaseDlg dialog(&view);
  dialog.ShowChase(OpeningChase(doc, 1));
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
    RawDraws draws;
    draws.Then(1, 5, 3);
    OnDialog("CCopChaseDlg", [guns](QDialog& dialog) {
      EXPECT_EQ(Child<QLabel>(dialog, "headingLabel")->text(),
                "Officer HardAss and 2 of his deputies are  chasing you!");
      EXPECT_EQ(Child<QLabel>(dialog, "healthValue")->text(), "42");
      EXPECT_EQ(Child<QProgressBar>(dialog, "healthBar")->value(), 42);
      EXPECT_EQ(Child<QLabel>(dialog, "gunsValue")->text(), QString::number(guns));
      EXPECT_EQ(Child<QPushButton>(dialog, "fightButton")->isEnabled(), guns > 0);
      Click(dialog, "stayButton");
      return dialog.result();
    });
    doc.StartCopChase({}, {});
  }
}

TEST_F(ChaseDialog, StaysOpenWhileTheChaseGoesOnAndShowsTheDamage) {
  RawDraws draws;
  // One officer; the run fails and he hits for 4.
  draws.Then(1, 5, 1).Then(0, 100, 99).Then(0, 100, 0).Then(0, 5, 4);
  QPointer<QDialog> first;
  OnDialog("CCopChaseDlg", [&first](QDialog& dialog) {
    first = &dialog;
    Click(dialog, "runButton");
    return dialog.result();
  });
  OnDialog("CCopChaseDlg", [&](QDialog& dialog) {
    EXPECT_EQ(&dialog, first.data()) << "the same window all along";
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(Child<QLabel>(dialog, "healthValue")->text(), "96");
    EXPECT_EQ(Child<QProgressBar>(dialog, "healthBar")->value(), 96);
    EXPECT_EQ(messages.size(), 1u);
    if (!messages.empty()) {
      EXPECT_TRUE(messages[0].startsWith("You can't lose him!")) << messages[0].toStdString();
    }
    Click(dialog, "stayButton");   // nothing carried: staying ends it with an apology
    return dialog.result();
  });
  doc.StartCopChase({}, {});
  EXPECT_TRUE(first.isNull()) << "closed once the chase is over";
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

    QString heading, health;
    int bar = -1;
    QPointer<QDialog> chase;
    int rounds = 0;
    vtrix::ui::ModalResponder look;
    look.dialog = [&](QDialog& dialog) {
      chase = &dialog;
      Click(dialog, rounds++ == 0 ? c.button : "stayButton");
      return dialog.result();
    };
    look.message = [&](const QString&) {
      if (!health.isEmpty() || chase.isNull()) return;   // the first outcome only
      heading = Child<QLabel>(*chase, "headingLabel")->text();
      health = Child<QLabel>(*chase, "healthValue")->text();
      bar = Child<QProgressBar>(*chase, "healthBar")->value();
    };
    vtrix::ui::ScopedModalResponder answering(look);
    RawDraws draws;
    draws.Then(1, 5, c.cops);
    for (const auto& [range, result] : c.draws) draws.Then(range.first, range.second, result);
    doc.StartCopChase({}, {});

    EXPECT_EQ(rounds, 2);
    EXPECT_EQ(heading, c.heading);
    EXPECT_EQ(health, QString::number(c.health));
    EXPECT_EQ(bar, c.health);
  }
}

}  // namespace
}  // namespace vtrix_ui_test
