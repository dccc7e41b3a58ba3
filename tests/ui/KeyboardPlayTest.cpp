// A whole game with the keyboard alone: every key goes to the widget that has the focus, as the
// player's keys would, and the dialogs are answered the same way through the modal seam.
#include <QAbstractButton>
#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QRegularExpression>
#include <QTest>
#include <QTextBrowser>
#include <QTreeWidget>

#include <memory>

#include "AmountDlg.h"
#include "BuySellDlg.h"
#include "CopChaseDlg.h"
#include "FinancesDlg.h"
#include "GunShopDlg.h"
#include "HighScoresDlg.h"
#include "JetDlg.h"
#include "Modal.h"
#include "NewGameDlg.h"
#include "PlayerNameDlg.h"
#include "ScreenFixture.h"

namespace vtrix_ui_test {
namespace {

// Where the next key of the window goes: its focus widget, or the window itself while nothing
// in it takes the focus (the opening picture).
QWidget* Focused(QWidget& window) {
  window.activateWindow();
  QApplication::processEvents();
  QWidget* focus = QApplication::focusWidget();
  EXPECT_TRUE(!focus || focus->window() == &window)
      << "the focus is outside " << window.objectName().toStdString();
  return focus ? focus : &window;
}

void Key(QWidget& window, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  QTest::keyClick(Focused(window), key, modifiers);
  // A button's Alt letter presses it and lets it go a moment later, as a click shows: the
  // command runs once it is up again.
  if (modifiers & Qt::AltModifier) {
    const auto buttons = window.findChildren<QAbstractButton*>();
    EXPECT_TRUE(QTest::qWaitFor([&buttons] {
      return std::none_of(buttons.begin(), buttons.end(),
                          [](const QAbstractButton* b) { return b->isDown(); });
    }));
  }
}

void Type(QWidget& window, const char* text) {
  QTest::keyClicks(Focused(window), QString::fromLatin1(text));
}

using KeyboardPlay = Screen;

TEST_F(KeyboardPlay, AShortGameFromStartToEndWithKeysOnly) {
  doc.m_nNumDays = 2;   // Jet once, then End Game
  RawDraws draws;
  draws.QuietDay();
  frame.activateWindow();

  // Ctrl+N: the start dialog; Down picks the Ghetto, Return starts there.
  OnDialog("CNewGameDlg", [](QDialog& d) {
    Key(d, Qt::Key_Down);
    Key(d, Qt::Key_Return);
    return d.result();
  });
  Key(frame, Qt::Key_N, Qt::ControlModifier);
  ASSERT_EQ(doc.m_nDay, 1);
  EXPECT_EQ(doc.m_nLocation, 1);

  // Alt+B: the market. Down selects the first drug on sale, Alt+B buys, Return takes the one
  // unit offered; Alt+D is Done.
  doc.m_nCash = 1000000;   // enough for any drug of the day
  const int cash = doc.m_nCash;
  OnDialog("CBuySellDlg", [this](QDialog& d) {
    OnDialog("CAmountDlg", [](QDialog& amount) {
      Key(amount, Qt::Key_Return);
      return amount.result();
    });
    Key(d, Qt::Key_Down);
    Key(d, Qt::Key_B, Qt::AltModifier);
    Key(d, Qt::Key_D, Qt::AltModifier);
    return d.result();
  });
  Key(frame, Qt::Key_B, Qt::AltModifier);
  EXPECT_LT(doc.m_nCash, cash);
  EXPECT_EQ(doc.m_nCoatUsed, 1);

  // Alt+G: the gun shop of the Ghetto, left with Escape.
  OnDialog("CGunShopDlg", [](QDialog& d) {
    Key(d, Qt::Key_Escape);
    return d.result();
  });
  Key(frame, Qt::Key_G, Qt::AltModifier);

  // Alt+J: the first destination, Return goes; the last day offers End Game.
  draws.QuietDay();
  OnDialog("CJetDlg", [](QDialog& d) {
    Key(d, Qt::Key_Return);
    return d.result();
  });
  Key(frame, Qt::Key_J, Qt::AltModifier);
  ASSERT_EQ(doc.m_nDay, 2);
  EXPECT_EQ(doc.m_nLocation, 0);

  // Alt+N: the finances of the Bronx; a deposit of the one dollar offered, Return is Done.
  OnDialog("CFinancesDlg", [this](QDialog& d) {
    OnDialog("CAmountDlg", [](QDialog& amount) {
      Key(amount, Qt::Key_Return);
      return amount.result();
    });
    Key(d, Qt::Key_D, Qt::AltModifier);
    Key(d, Qt::Key_Return);
    return d.result();
  });
  Key(frame, Qt::Key_N, Qt::AltModifier);
  EXPECT_EQ(doc.m_nBank, 1);

  // Alt+E ends the game: a name typed, Return, Return on the table, Escape leaves ("Exit").
  doc.m_nCash = 100000000;   // a score that makes the table
  doc.StoreNetWorth();
  OnDialog("CPlayerNameDlg", [](QDialog& d) {
    Key(d, Qt::Key_A, Qt::ControlModifier);
    Type(d, "Kim");
    Key(d, Qt::Key_Return);
    return d.result();
  });
  OnDialog("CHighScoresDlg", [](QDialog& d) {
    Key(d, Qt::Key_Return);
    return d.result();
  });
  OnDialog("CNewGameDlg", [](QDialog& d) {
    Key(d, Qt::Key_Escape);
    return d.result();
  });
  Key(frame, Qt::Key_E, Qt::AltModifier);
  EXPECT_EQ(exitCode, 1);
  EXPECT_NE(std::find(messages.begin(), messages.end(), "You kick ass!  You rank number 1"),
            messages.end());
}

TEST_F(KeyboardPlay, F10AndAltLettersOpenTheMenus) {
  frame.activateWindow();
  QApplication::processEvents();
  const struct Case {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    QMenu* menu;
  } cases[] = {{Qt::Key_F10, Qt::NoModifier, frame.m_menuFile},
               {Qt::Key_F, Qt::AltModifier, frame.m_menuFile},
               {Qt::Key_I, Qt::AltModifier, frame.m_menuInfo},
               // Alt+H is the Hospital's; the Help menu takes its P.
               {Qt::Key_P, Qt::AltModifier, frame.m_menuHelp}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.menu->title().toStdString());
    QTest::keyClick(&frame, c.key, c.modifiers);
    QApplication::processEvents();
    EXPECT_TRUE(c.menu->isVisible());
    c.menu->hide();
    frame.menuBar()->setActiveAction(nullptr);
    QApplication::processEvents();
  }
}

// F1 opens the handbook beside the game; Escape closes it and the game has the keyboard again.
TEST_F(KeyboardPlay, F1OpensTheHandbookAndEscapeClosesIt) {
  frame.activateWindow();
  QApplication::processEvents();
  QTest::keyClick(&frame, Qt::Key_F1);
  QApplication::processEvents();
  auto* handbook = frame.findChild<QWidget*>(QStringLiteral("handbookWnd"));
  ASSERT_NE(handbook, nullptr);
  EXPECT_TRUE(handbook->isVisible());
  EXPECT_EQ(handbook->windowTitle(), QStringLiteral("Vantorix Handbook"));
  auto* text = handbook->findChild<QTextBrowser*>(QStringLiteral("handbookText"));
  ASSERT_NE(text, nullptr);
  EXPECT_FALSE(text->toPlainText().trimmed().isEmpty());

  handbook->activateWindow();
  QApplication::processEvents();
  QTest::keyClick(handbook, Qt::Key_Escape);
  QApplication::processEvents();
  EXPECT_FALSE(handbook->isVisible());

  // A second F1 shows the same window again, not a second one.
  frame.activateWindow();
  QApplication::processEvents();
  QTest::keyClick(&frame, Qt::Key_F1);
  QApplication::processEvents();
  EXPECT_TRUE(handbook->isVisible());
  EXPECT_EQ(frame.findChildren<QWidget*>(QStringLiteral("handbookWnd")).size(), 1);
  handbook->close();
}

// Each button of a window has its own Alt letter, and shows the game's own text.
void ExpectMnemonics(QWidget& window, const QStringList& shown) {
  SCOPED_TRACE(window.objectName().toStdString());
  QStringList texts;
  QSet<QChar> letters;
  for (QAbstractButton* button : window.findChildren<QAbstractButton*>()) {
    if (button->text().isEmpty()) continue;   // the slider's and the list's own buttons
    const QString text = button->text();
    const int amp = text.indexOf(QLatin1Char('&'));
    EXPECT_TRUE(amp >= 0 && amp + 1 < text.size()) << text << " has no Alt letter";
    if (amp < 0 || amp + 1 >= text.size()) continue;
    const QChar letter = text.at(amp + 1).toLower();
    EXPECT_FALSE(letters.contains(letter)) << "Alt+" << QString(letter) << " twice";
    letters.insert(letter);
    texts << QString(text).remove(amp, 1);
  }
  texts.sort();
  QStringList expected = shown;
  expected.sort();
  EXPECT_EQ(texts, expected);
}

// Each item of a menu has its own Alt letter, and shows the game's own text.
void ExpectMenuMnemonics(QMenu* menu, const QStringList& shown) {
  SCOPED_TRACE(menu->title().toStdString());
  QStringList texts;
  QSet<QChar> letters;
  for (QAction* item : menu->actions()) {
    if (item->isSeparator()) continue;
    const QString text = item->text();
    const int amp = text.indexOf(QLatin1Char('&'));
    EXPECT_TRUE(amp >= 0 && amp + 1 < text.size()) << text << " has no Alt letter";
    if (amp < 0 || amp + 1 >= text.size()) continue;
    const QChar letter = text.at(amp + 1).toLower();
    EXPECT_FALSE(letters.contains(letter)) << "Alt+" << QString(letter) << " twice";
    letters.insert(letter);
    texts << QString(text).remove(amp, 1);
  }
  EXPECT_EQ(texts, shown);
}

TEST_F(KeyboardPlay, EveryButtonHasItsOwnAltLetter) {
  ExpectMnemonics(view, {"Jet", "End Game", "Buy/Sell", "Finances", "Guns", "Hospital"});
  QStringList menus;
  for (QAction* menu : frame.menuBar()->actions()) menus << menu->text();
  EXPECT_EQ(menus, QStringList({"&File", "&Info", "Hel&p"}));

  CBuySellDlg market(&doc);
  ExpectMnemonics(market, {"Done", "Buy -->", "<-- Sell ", "Drop"});
  CGunShopDlg shop(&doc);
  ExpectMnemonics(shop, {"Done", "Buy -->", "<-- Sell ", "Drop"});
  CAmountDlg amount;
  ExpectMnemonics(amount, {"Max", "OK", "Cancel"});
  CSellDlg sale;
  ExpectMnemonics(sale, {"Max", "OK", "Cancel"});
  CFinancesDlg finances(&doc);
  ExpectMnemonics(finances, {"Deposit", "Withdrawl", "Borrow", "Repay Debt", "Done", "Cancel"});
  CCopChaseDlg chaseDlg;
  chaseDlg.ShowChase(OpeningChase(doc, 1));
  ExpectMnemonics(chaseDlg, {"Run", "Stay", "Fight"});
  CHighScoresDlg scores(nullptr);
  ExpectMnemonics(scores, {"Clear", "Close"});
  CJetDlg jet(&doc);
  ExpectMnemonics(jet, {"OK", "Cancel"});
  CPlayerNameDlg name;
  ExpectMnemonics(name, {"Continue"});
  ExpectMenuMnemonics(frame.m_menuFile, {"New...", "Open...", "Save...", "Save As...", "Options...", "Exit"});
  ExpectMenuMnemonics(frame.m_menuInfo, {"High Scores", "History", "Sound", "About VTrix..."});
  ExpectMenuMnemonics(frame.m_menuHelp, {"Vantorix Handbook"});
  const std::unique_ptr<QMessageBox> keep =
      vtrix::ui::MakeKeepGameBox(&view, QStringLiteral("Save the game in progress?"));
  ExpectMnemonics(*keep, {"Save", "Discard", "Cancel"});
  for (const bool offerExit : {false, true}) {
    CNewGameDlg start(&doc);
    start.m_bOfferExit = offerExit;
    OnDialog("CNewGameDlg", [offerExit](QDialog& d) {
      ExpectMnemonics(d, {"New Game", offerExit ? "Exit" : "Cancel"});
      return int(QDialog::Rejected);
    });
    vtrix::ui::ExecDialog(start);
  }
}

// A list that has the keyboard's focus has its marked row selected, so the command that acts on
// the selected row acts on the one the player sees: Alt+B in a shop just opened buys its first
// row.
TEST_F(KeyboardPlay, TheFocusedRowOfAListIsTheOneBuyActsOn) {
  RawDraws draws;
  draws.QuietDay();
  StartGame(1);   // the Ghetto, with its gun shop
  frame.activateWindow();
  doc.m_nCash = 1000000;
  doc.StoreNetWorth();

  OnDialog("CGunShopDlg", [](QDialog& d) {
    Key(d, Qt::Key_B, Qt::AltModifier);
    Key(d, Qt::Key_D, Qt::AltModifier);
    return d.result();
  });
  Key(frame, Qt::Key_G, Qt::AltModifier);
  EXPECT_EQ(doc.m_nGunQty[0], 1) << "the Baretta, the first row";

  QString asked;
  OnDialog("CBuySellDlg", [this, &asked](QDialog& d) {
    OnDialog("CAmountDlg", [&asked](QDialog& amount) {
      asked = amount.windowTitle();
      Key(amount, Qt::Key_Escape);
      return amount.result();
    });
    Key(d, Qt::Key_B, Qt::AltModifier);
    Key(d, Qt::Key_D, Qt::AltModifier);
    return d.result();
  });
  Key(frame, Qt::Key_B, Qt::AltModifier);
  int first = 0;
  while (first < kNumDrugs && doc.m_nDrugPrice[first] == 0) ++first;
  ASSERT_LT(first, kNumDrugs);
  EXPECT_EQ(asked, QStringLiteral("Buying ") + QString::fromStdString(doc.m_arrDrugs[first].Name));
}

// The lists select whole rows, and the keyboard's focus frame goes round the whole row too, not
// round its first cell.
TEST_F(KeyboardPlay, EveryListShowsItsFocusOnTheWholeRow) {
  CBuySellDlg market(&doc);
  CGunShopDlg shop(&doc);
  CHighScoresDlg scores(nullptr);
  for (QDialog* dialog : std::initializer_list<QDialog*>{&market, &shop, &scores}) {
    for (QTreeWidget* list : dialog->findChildren<QTreeWidget*>()) {
      SCOPED_TRACE(list->objectName().toStdString());
      EXPECT_EQ(list->selectionBehavior(), QAbstractItemView::SelectRows);
      EXPECT_TRUE(list->allColumnsShowFocus());
    }
  }
}

}  // namespace
}  // namespace vtrix_ui_test
