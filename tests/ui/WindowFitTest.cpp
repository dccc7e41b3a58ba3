// Every window of the game fits the screen it opens on. ctest runs these on a 1024x768 and a
// 1920x1080 screen, at scales 1, 1.5 and 2, light and dark: each window lies inside the
// screen's available area with a window manager's frame round it, and nothing on it is cut, so
// every button is in reach without moving or resizing anything.
#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QFontMetrics>
#include <QGraphicsTextItem>
#include <QGraphicsView>
#include <QListWidget>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QTreeWidget>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "AboutSheet.h"
#include "AmountDlg.h"
#include "AmountQuestion.h"
#include "BuySellDlg.h"
#include "Clipping.h"
#include "CopChaseDlg.h"
#include "FinancesDlg.h"
#include "GunShopDlg.h"
#include "HighScoresDlg.h"
#include "HistoryWnd.h"
#include "JetDlg.h"
#include "Modal.h"
#include "NewGameDlg.h"
#include "OptionsSheet.h"
#include "PlayerNameDlg.h"
#include "PreferencesEdit.h"
#include "ScreenFixture.h"

namespace vtrix_ui_test {
namespace {

// The frame openbox draws round a window, in the screen's pixels: a border of one pixel, a
// title bar of twenty, a handle of five below.
QMargins FrameOnScreen(const QWidget& window) {
  const qreal scale = window.devicePixelRatioF();
  auto logical = [scale](int pixels) { return static_cast<int>(std::ceil(pixels / scale)); };
  return QMargins(logical(1), logical(21), logical(1), logical(6));
}

std::string Describe(const QRect& r) {
  return std::to_string(r.x()) + "," + std::to_string(r.y()) + " " + std::to_string(r.width()) +
         "x" + std::to_string(r.height());
}

// The window with its frame inside the available area, every button on it inside the window,
// and no push button narrower than its text needs.
void ExpectInReach(QWidget& window) {
  SCOPED_TRACE(window.objectName().toStdString() + " \"" + window.windowTitle().toStdString() + "\"");
  QApplication::processEvents();
  ASSERT_TRUE(window.isVisible());
  const QRect area = window.screen()->availableGeometry();
  const QRect outer = window.geometry().marginsAdded(FrameOnScreen(window));
  EXPECT_TRUE(area.contains(outer)) << Describe(outer) << " on " << Describe(area);
  for (QAbstractButton* button : window.findChildren<QAbstractButton*>()) {
    if (!button->isVisibleTo(&window) || button->window() != &window) continue;
    const QRect place(button->mapTo(&window, QPoint(0, 0)), button->size());
    EXPECT_TRUE(window.rect().contains(place))
        << button->objectName().toStdString() << " \"" << button->text().toStdString()
        << "\" at " << Describe(place) << " in " << Describe(window.rect());
    if (qobject_cast<QPushButton*>(button)) {
      EXPECT_GE(button->width(), button->minimumSizeHint().width()) << button->text().toStdString();
    }
  }
}

// The caption is not cut: openbox draws it in the screen's pixels, in a bold face of the
// desktop's size, beside the window's icon and its three buttons, some 100 pixels in all.
void ExpectWholeCaption(QWidget& window) {
  const QString title = window.windowTitle();
  if (title.isEmpty()) return;
  QFont bold = QApplication::font();
  bold.setBold(true);
  const qreal scale = window.devicePixelRatioF();
  const int needed = QFontMetrics(bold).horizontalAdvance(title) + 100;
  const int room = static_cast<int>(window.screen()->availableGeometry().width() * scale);
  EXPECT_GE(static_cast<int>(window.width() * scale), std::min(needed, room))
      << "caption \"" << title.toStdString() << "\" cut";
}

// The game's own windows: in reach, captions whole, and nothing on them cut either.
void ExpectWholeInReach(QWidget& window) {
  ExpectInReach(window);
  ExpectWholeCaption(window);
  ExpectNothingClipped(window);
}

class WindowFit : public Screen {
 protected:
  WindowFit() {
    for (int slot = 1; slot <= 11; ++slot) {
      const std::string section = "HiScores\\" + std::to_string(slot);
      m_profile.WriteString(section, "Name", "Dealer with a long name " + std::to_string(slot));
      m_profile.WriteInt(section, "Money", 123'456'789 / slot);
      m_profile.WriteString(section, "Alive", slot % 2 ? "Yes" : "No");
    }
  }

  // The main window with a game on it, as the test's screen has it.
  void StartMidGame() {
    RawDraws draws;
    draws.QuietDay();
    StartGame(0);
    // A game in the middle of things: money in every figure, a full market, a full coat.
    doc.m_nDay = 17;
    doc.m_nCash = 12'345'678;
    doc.m_nBank = 1'234'567;
    doc.m_nDebt = 98'765;
    doc.m_nNetWorth = doc.m_nCash + doc.m_nBank - doc.m_nDebt;
    doc.m_nCoatSize = 250;
    doc.m_nCoatUsed = 0;
    for (int i = 0; i < kNumDrugs; ++i) {
      doc.m_nDrugPrice[i] = 12'345 + i;
      doc.m_nDrugQty[i] = 10 + i;
      doc.m_nDrugAvgPrice[i] = 9'876 + i;
      doc.m_nCoatUsed += doc.m_nDrugQty[i];
    }
    doc.m_nGunQty = {1, 2, 0, 1};
    doc.m_nGuns = 4;
    view.RefreshScreen();
  }
};

TEST_F(WindowFit, MainWindowAndTheDialogsOfADay) {
  StartMidGame();
  ExpectWholeInReach(frame);

  const std::vector<std::pair<const char*, std::function<std::unique_ptr<QDialog>()>>> dialogs = {
      {"market", [&] { return std::make_unique<CBuySellDlg>(&doc, &view); }},
      {"gun shop", [&] { return std::make_unique<CGunShopDlg>(&doc, &view); }},
      {"finances", [&] { return std::make_unique<CFinancesDlg>(&doc, &view); }},
      {"buying", [&] {
         auto d = std::make_unique<CAmountDlg>(&view);
         vtrix::AmountQuestion q;
         q.title = "Buying Mushrooms";
         q.info = "You can afford 1234\nYou have enough room for 16";
         q.prompt = "How many do you buy?";
         q.maxAmount = 16;
         d->SetQuestion(q);
         return d;
       }},
      {"selling", [&] {
         auto d = std::make_unique<CSellDlg>(&view);
         vtrix::AmountQuestion q;
         q.title = "Selling Mushrooms";
         q.info = "You are carrying 21";
         q.maxAmount = 21;
         q.price = 1234;
         q.avgPrice = 999;
         d->SetQuestion(q);
         return d;
       }},
      {"jet", [&] {
         auto d = std::make_unique<CJetDlg>(&doc, &view);
         d->m_strCurrent = QStringLiteral("Current Location:   Bronx");
         return d;
       }},
      {"new game", [&] {
         auto d = std::make_unique<CNewGameDlg>(&doc, &view);
         d->m_bOfferExit = 1;
         return d;
       }},
      {"name", [&] {
         auto d = std::make_unique<CPlayerNameDlg>(&view);
         d->m_strRank = QStringLiteral("1");
         return d;
       }},
      {"high scores", [&] { return std::make_unique<CHighScoresDlg>(&m_profile, &view); }},
  };
  for (const auto& [what, make] : dialogs) {
    SCOPED_TRACE(what);
    std::unique_ptr<QDialog> dialog = make();
    dialog->show();
    ExpectWholeInReach(*dialog);
  }

  CCopChaseDlg chaseDialog(&view);
  chaseDialog.ShowChase(OpeningChase(doc, 3));
  chaseDialog.show();
  ExpectWholeInReach(chaseDialog);
}

// A dialog with nothing to show in more room keeps one size, so that a window manager offers
// no maximise button for it (nor a resize handle); no dialog asks for a minimise button. The
// lists (the market, the gun shop, the high scores) can be made larger.
TEST_F(WindowFit, OnlyDialogsWithListsCanBeMadeLarger) {
  StartMidGame();
  const ChaseView chase = OpeningChase(doc, 3);
  const std::vector<std::pair<std::function<std::unique_ptr<QWidget>()>, bool>> dialogs = {
      {[&] { return std::make_unique<CAmountDlg>(&view); }, false},
      {[&] { return std::make_unique<CSellDlg>(&view); }, false},
      {[&] { return std::make_unique<CPlayerNameDlg>(&view); }, false},
      {[&] {
         auto dialog = std::make_unique<CCopChaseDlg>(&view);
         dialog->ShowChase(chase);
         return dialog;
       }, false},
      {[&] { return std::make_unique<CFinancesDlg>(&doc, &view); }, false},
      {[&] { return std::make_unique<CJetDlg>(&doc, &view); }, false},
      {[&] { return std::make_unique<CNewGameDlg>(&doc, &view); }, false},
      {[&] { return std::make_unique<COptionsSheet>(vtrix::PreferencesEdit::FromDocument(doc), &view); }, false},
      {[&] { return std::make_unique<CAboutSheet>(&view); }, false},
      {[&] { return vtrix::ui::MakeMessageBox(&view, QStringLiteral("You have only one day left!")); }, false},
      {[&] { return vtrix::ui::MakeYesNoBox(&view, QStringLiteral("Do you pay a doctor $1241 to sew you up?")); }, false},
      {[&] { return std::make_unique<CBuySellDlg>(&doc, &view); }, true},
      {[&] { return std::make_unique<CGunShopDlg>(&doc, &view); }, true},
      {[&] { return std::make_unique<CHighScoresDlg>(&m_profile, &view); }, true},
  };
  for (const auto& [make, resizable] : dialogs) {
    std::unique_ptr<QWidget> dialog = make();
    dialog->show();
    QApplication::processEvents();
    SCOPED_TRACE(dialog->objectName().toStdString() + " \"" + dialog->windowTitle().toStdString() + "\"");
    EXPECT_EQ(dialog->minimumSize() != dialog->maximumSize(), resizable)
        << dialog->minimumWidth() << "x" << dialog->minimumHeight() << " to " << dialog->maximumWidth()
        << "x" << dialog->maximumHeight();
    EXPECT_FALSE(dialog->windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
    dialog->hide();
  }
}

TEST_F(WindowFit, OptionsAndAboutSheetsEveryPage) {
  StartMidGame();
  COptionsSheet options(vtrix::PreferencesEdit::FromDocument(doc), &view);
  CAboutSheet about(&view);
  for (std::pair<QDialog*, QTabWidget*> sheet : {std::pair<QDialog*, QTabWidget*>{&options, options.Tabs()},
                                                 std::pair<QDialog*, QTabWidget*>{&about, about.Tabs()}}) {
    sheet.first->show();
    for (int i = 0; i < sheet.second->count(); ++i) {
      SCOPED_TRACE(sheet.second->tabText(i).toStdString());
      sheet.second->setCurrentIndex(i);
      ExpectWholeInReach(*sheet.first);
    }
    sheet.first->hide();
  }
}

TEST_F(WindowFit, BoxesAndFileChoosers) {
  StartMidGame();
  using namespace vtrix::ui;
  const QString chaseOutcome = QStringLiteral(
      "The police confiscate all your drugs and you spend 3 days in jail.  You are charged "
      "$1234567 in fines");
  std::vector<std::unique_ptr<QMessageBox>> boxes;
  boxes.push_back(MakeMessageBox(&view, chaseOutcome));
  boxes.push_back(MakeYesNoBox(&view, QStringLiteral("Do you pay a doctor $1241 to sew you up?")));
  boxes.push_back(MakeKeepGameBox(&view, QStringLiteral("Save the game in progress?")));
  for (const std::unique_ptr<QMessageBox>& box : boxes) {
    box->show();
    ExpectInReach(*box);
    box->hide();
  }
  for (FileChoice choice : {FileChoice::Open, FileChoice::Save}) {
    std::unique_ptr<QFileDialog> chooser =
        MakeFileChooser(&view, QStringLiteral("Save As"), m_dir.path(), choice);
    chooser->setOption(QFileDialog::DontUseNativeDialog);
    chooser->show();
    ExpectInReach(*chooser);
  }
}

TEST_F(WindowFit, HistoryWindow) {
  RawDraws draws;
  draws.QuietDay();
  StartGame(0);
  for (int day = 0; day < 5; ++day) {
    draws.QuietDay();
    JetTo(day % 2 ? 0 : 3);
  }
  // The main window where a desktop puts a program's first window, in the middle of the screen:
  // the History has the room on either side of it.
  const QRect area = frame.screen()->availableGeometry();
  frame.move(area.center() - frame.rect().center());
  QApplication::processEvents();
  view.OnHistory();
  CHistoryWnd* history = view.HistoryWindow();
  ASSERT_NE(history, nullptr) << (messages.empty() ? QString() : messages.back());
  ExpectWholeInReach(*history);

  // Every drug's name whole in the list beside the prices, without scrolling sideways.
  const auto* drugs = history->findChild<QListWidget*>(QStringLiteral("drugList"));
  ASSERT_NE(drugs, nullptr);
  EXPECT_GT(drugs->count(), 1);
  for (int row = 0; row < drugs->count(); ++row) {
    EXPECT_LE(drugs->sizeHintForIndex(drugs->model()->index(row, 0)).width(), drugs->viewport()->width())
        << drugs->item(row)->text().toStdString();
  }
  // On a screen with room for them (here, at least as tall as a 1080-line screen at twice the
  // size) the charts show every figure and title on their axes, none cut down to "...". (Before:
  // squeezed into the room beside the main window, at twice the size they showed only "…".)
  if (area.height() >= 540) {
    const QList<QGraphicsView*> charts = history->findChildren<QGraphicsView*>();
    EXPECT_EQ(charts.size(), 2);
    for (QGraphicsView* chart : charts) {
      int texts = 0;
      for (QGraphicsItem* item : chart->scene()->items()) {
        if (item->type() != QGraphicsTextItem::Type || !item->isVisible()) continue;
        const QString text = static_cast<QGraphicsTextItem*>(item)->toPlainText();
        ++texts;
        EXPECT_FALSE(text.contains(QLatin1String("...")) || text.contains(QChar(0x2026))) << chart->objectName().toStdString() << ": \"" << text.toStdString() << "\"";
      }
      EXPECT_GE(texts, 5) << chart->objectName().toStdString() << ": a title, two axis titles and their figures";
    }
  }
}

// The main window's figures stand beside their labels and its buttons keep their own widths at
// any size; on a large screen the window opens large, and maximised there it lays the figures
// beside the log and shows the text larger. (Before: a 420x560 column on any screen, and
// maximised the labels 600 pixels from their values and Jet 640 pixels wide.)
TEST_F(WindowFit, TheMainWindowUsesTheRoomItHas) {
  StartMidGame();
  const QRect area = frame.screen()->availableGeometry();
  const bool large = area.width() >= 1400 && area.height() >= 900;
  if (large) {
    EXPECT_GE(frame.width(), area.width() * 2 / 5) << "a first start on a large screen";
    EXPECT_GE(frame.height(), area.height() / 2);
  }
  const double baseSize = QApplication::font().pointSizeF();
  for (const bool maximised : {false, true}) {
    SCOPED_TRACE(maximised ? "maximised" : "as it opened");
    if (maximised) frame.showMaximized();
    QApplication::processEvents();
    const QFontMetrics metrics(view.font());
    const int em = metrics.height();
    const std::pair<const char*, const char*> figures[] = {
        {"dayLabel", "dayValue"},   {"districtLabel", "districtValue"}, {"cashLabel", "cashValue"},
        {"bankLabel", "bankValue"}, {"debtLabel", "debtValue"},         {"totalLabel", "totalValue"},
        {"healthLabel", "healthValue"}, {"gunsLabel", "gunsValue"}};
    for (const auto& [labelName, valueName] : figures) {
      const QLabel* label = Child<QLabel>(view, labelName);
      const QLabel* value = Child<QLabel>(view, valueName);
      const int labelEnd = label->mapTo(&view, QPoint(0, 0)).x() + metrics.horizontalAdvance(label->text());
      const int valueLeft = value->mapTo(&view, QPoint(0, 0)).x();
      const int valueStart = (value->alignment() & Qt::AlignRight)
                                 ? valueLeft + value->width() - metrics.horizontalAdvance(value->text())
                             : (value->alignment() & Qt::AlignHCenter)
                                 ? valueLeft + (value->width() - metrics.horizontalAdvance(value->text())) / 2
                                 : valueLeft;
      EXPECT_LE(valueStart - labelEnd, 6 * em) << labelName << " stands apart from its figure";
    }
    int widest = 0;
    for (const char* name : {"jetButton", "buySellButton", "financesButton", "gunsButton", "hospitalButton"})
      widest = std::max(widest, Child<QPushButton>(view, name)->sizeHint().width());
    for (const char* name : {"jetButton", "buySellButton", "financesButton", "gunsButton", "hospitalButton"})
      EXPECT_LE(Child<QPushButton>(view, name)->width(), widest * 13 / 10) << name << " stretched";
    if (maximised && large) {
      const auto* log = Child<QPlainTextEdit>(view, "logEdit");
      const auto* cash = Child<QLabel>(view, "cashValue");
      EXPECT_GE(log->font().pointSizeF(), baseSize * 1.3) << "the log's text as small as in a small window";
      EXPECT_GT(log->mapTo(&view, QPoint(0, 0)).x(), cash->mapTo(&view, QPoint(cash->width(), 0)).x())
          << "the log beside the figures";
    }
  }
  frame.showNormal();
}

// At a game's end the History window opens beside the main window and the high-score table
// over it: the table does not cover the History where the screen has room for both side by
// side, and both are in reach.
TEST_F(WindowFit, AtAGamesEndTheTableLeavesTheHistoryInSight) {
  RawDraws draws;
  draws.QuietDay();
  StartGame(0);
  for (int day = 0; day < 3; ++day) {
    draws.QuietDay();
    JetTo(day % 2 ? 0 : 3);
  }
  bool looked = false;
  OnDialog("CHighScoresDlg", [&](QDialog& table) {
    CHistoryWnd* history = view.HistoryWindow();
    EXPECT_TRUE(history && history->isVisible());
    if (!history) return int(QDialog::Rejected);
    ExpectInReach(*history);
    ExpectInReach(table);
    const QRect area = table.screen()->availableGeometry();
    const QRect tableOuter = table.geometry().marginsAdded(FrameOnScreen(table));
    const QRect historyOuter = history->geometry().marginsAdded(FrameOnScreen(*history));
    if (area.width() >= tableOuter.width() + historyOuter.width()) {
      EXPECT_FALSE(tableOuter.intersects(historyOuter))
          << "the table " << Describe(tableOuter) << " covers the History " << Describe(historyOuter);
    }
    looked = true;
    return int(QDialog::Accepted);
  });
  OnDialog("CNewGameDlg", [](QDialog& d) {
    Click(d, "cancelButton");
    return d.result();
  });
  view.FinishGame();
  EXPECT_TRUE(looked);
}

}  // namespace
}  // namespace vtrix_ui_test
