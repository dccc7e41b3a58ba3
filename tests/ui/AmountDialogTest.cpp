// The amount dialogs: bounds, Max, the slider, and the checks on every change and on OK.
#include <QLabel>
#include <QLineEdit>
#include <QSlider>

#include <memory>

#include "AmountDlg.h"
#include "TradeFixture.h"

namespace vtrix_trade_test {
namespace {

using AmountDialog = TradeScreen;

// Only maxAmount varies between calls; the info text always says "room for 20", so a question
// built with 1 or 3 still shows that text and only the slider's bounds change.
vtrix::AmountQuestion BuyQuestion(int max) {
  vtrix::AmountQuestion q;
  q.title = "Buying Acid";
  q.info = "You can afford 33\nYou have enough room for 20";
  q.prompt = "How many do you buy?";
  q.maxAmount = max;
  return q;
}

// The bounds in this message match BuyQuestion(20), the question every test that compares against
// it uses.
const char kRangeMessage[] = "Please enter a whole number between 1 and 20.";
const char kNumberMessage[] = "Please enter a whole number.";

TEST_F(AmountDialog, OpensAtTheLowestAmountAndMaxGivesTheHighest) {
  CAmountDlg dialog;
  dialog.SetQuestion(BuyQuestion(20));
  dialog.show();

  EXPECT_EQ(dialog.windowTitle(), "Buying Acid");
  EXPECT_EQ(Find<QLabel>(dialog, "infoLabel")->text(), "You can afford 33\nYou have enough room for 20");
  EXPECT_EQ(Find<QLabel>(dialog, "promptLabel")->text(), "How many do you buy?");
  QLineEdit* edit = Find<QLineEdit>(dialog, "amountEdit");
  QSlider* slider = Find<QSlider>(dialog, "amountSlider");
  EXPECT_EQ(edit->text(), "1");
  EXPECT_EQ(slider->minimum(), 1);
  EXPECT_EQ(slider->maximum(), 20);
  EXPECT_EQ(slider->value(), 1);

  // Moving the slider updates both the edit box and m_nAmount at once, before any OK.
  slider->setValue(7);
  EXPECT_EQ(edit->text(), "7");
  EXPECT_EQ(dialog.m_nAmount, 7);

  Press(dialog, "maxButton");
  EXPECT_EQ(edit->text(), "20");
  EXPECT_EQ(slider->value(), 20);
  Press(dialog, "okButton");
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_EQ(dialog.m_nAmount, 20);
  EXPECT_TRUE(messages.empty());
}

TEST_F(AmountDialog, AnOutOfRangeNumberIsRefusedUntilItIsBackInRange) {
  CAmountDlg dialog;
  dialog.SetQuestion(BuyQuestion(20));
  dialog.show();
  QLineEdit* edit = Find<QLineEdit>(dialog, "amountEdit");
  QSlider* slider = Find<QSlider>(dialog, "amountSlider");

  TypeInto(edit, QStringLiteral("25"));   // "2" passes, "25" is told at once
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0], kRangeMessage);
  EXPECT_EQ(slider->value(), 20);         // the thumb at the right end

  // OK checks the text "25" again and refuses it with a second message, so the dialog stays open
  // and is not accepted.
  Press(dialog, "okButton");
  EXPECT_EQ(messages.size(), 2u);
  EXPECT_TRUE(dialog.isVisible());
  EXPECT_NE(dialog.result(), QDialog::Accepted);

  // Zero is below the lowest amount of 1, so it is refused like a number above the highest.
  TypeInto(edit, QStringLiteral("0"));
  EXPECT_EQ(messages.size(), 3u);
  EXPECT_EQ(messages.back(), kRangeMessage);

  // An amount within 1 to 20 adds no message, so the count stays at 3.
  TypeInto(edit, QStringLiteral("5"));
  EXPECT_EQ(messages.size(), 3u);
  Press(dialog, "okButton");
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_EQ(dialog.m_nAmount, 5);
}

// Both dialogs refuse an empty edit box and keep the amount they had; the sale dialog then
// shows that amount again, the plain one leaves the box empty.
TEST_F(AmountDialog, AnEmptyEditKeepsThePreviousAmount) {
  // Each case pairs the dialog kind with the text the edit box is expected to hold after the empty
  // entry is refused.
  struct Case {
    bool sale;
    const char* editAfter;
  } cases[] = {{false, ""}, {true, "3"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sale ? "CSellDlg" : "CAmountDlg");
    messages.clear();
    // Both kinds are held through CAmountDlgBase so that the checks below run the same way on
    // each; SetQuestion is called on the concrete type before the move.
    std::unique_ptr<CAmountDlgBase> dialog;
    if (c.sale) {
      auto sell = std::make_unique<CSellDlg>();
      sell->SetQuestion(BuyQuestion(20));
      dialog = std::move(sell);
    } else {
      auto plain = std::make_unique<CAmountDlg>();
      plain->SetQuestion(BuyQuestion(20));
      dialog = std::move(plain);
    }
    dialog->show();
    // The slider first sets the amount to 3, so a kept amount can be told apart from the opening
    // amount of 1.
    Find<QSlider>(*dialog, "amountSlider")->setValue(3);

    TypeInto(Find<QLineEdit>(*dialog, "amountEdit"), QString());

    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], kNumberMessage);
    EXPECT_EQ(dialog->m_nAmount, 3);
    EXPECT_EQ(Find<QLineEdit>(*dialog, "amountEdit")->text(), c.editAfter);
    Press(*dialog, "okButton");
    // The plain dialog's box is still empty, so OK refuses it again; the sale dialog has put "3"
    // back, so OK accepts with 3.
    if (!c.sale) {
      EXPECT_EQ(messages.size(), 2u);   // still empty: OK refuses
      EXPECT_NE(dialog->result(), QDialog::Accepted);
    } else {
      EXPECT_EQ(dialog->result(), QDialog::Accepted);
      EXPECT_EQ(dialog->m_nAmount, 3);
    }
  }
}

// From the expectations below, the payout is amount times price and the profit is amount times
// (price minus avgPrice). At 1 that gives $100 and $-50, at 2 it gives $200 and $-100, and Max (5)
// gives $500 and $-250.
TEST_F(AmountDialog, TheSaleDialogShowsPayoutAndProfitForTheAmount) {
  vtrix::AmountQuestion q;
  q.title = "Selling Acid";
  q.info = "You are carrying 5";
  q.maxAmount = 5;
  q.price = 100;
  q.avgPrice = 150;
  CSellDlg dialog;
  dialog.SetQuestion(q);
  dialog.show();
  QLabel* payout = Find<QLabel>(dialog, "payoutValue");
  QLabel* profit = Find<QLabel>(dialog, "profitValue");
  EXPECT_EQ(dialog.windowTitle(), "Selling Acid");
  EXPECT_EQ(payout->text(), "$100");
  EXPECT_EQ(profit->text(), "$-50");

  TypeInto(Find<QLineEdit>(dialog, "amountEdit"), QStringLiteral("2"));
  EXPECT_EQ(payout->text(), "$200");
  EXPECT_EQ(profit->text(), "$-100");

  Find<QSlider>(dialog, "amountSlider")->setValue(4);
  EXPECT_EQ(payout->text(), "$400");
  Press(dialog, "maxButton");
  EXPECT_EQ(payout->text(), "$500");
  EXPECT_EQ(profit->text(), "$-250");
}

// With a highest amount of 1 the slider has no range, yet Max and OK must still yield 1.
TEST_F(AmountDialog, AHighestAmountOfOneGivesOne) {
  CAmountDlg dialog;
  dialog.SetQuestion(BuyQuestion(1));
  dialog.show();
  QSlider* slider = Find<QSlider>(dialog, "amountSlider");
  EXPECT_EQ(slider->minimum(), slider->maximum());
  Press(dialog, "maxButton");
  Press(dialog, "okButton");
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_EQ(dialog.m_nAmount, 1);
}

TEST_F(AmountDialog, AskingGivesTheAmountOnOkAndNothingOnCancel) {
  // The slider moves to 7 but the dialog is cancelled, so AskAmount must return an empty optional
  // rather than 7.
  OnDialog("CAmountDlg", [](QDialog& d) {
    Find<QSlider>(d, "amountSlider")->setValue(7);
    Press(d, "cancelButton");
    return d.result();
  });
  EXPECT_FALSE(AskAmount(nullptr, BuyQuestion(20)).has_value());

  // The sale dialog is answered with "4", which AskSaleAmount gives back as the amount.
  AnswerAmount("CSellDlg", "4");
  EXPECT_EQ(AskSaleAmount(nullptr, BuyQuestion(20)), 4);
}

// After a refused number the whole text is selected again, so the next key replaces it rather
// than joining it: "5" then "3" with a highest amount of 3 ends at 3, in both dialogs alike.
TEST_F(AmountDialog, TheNextKeyAfterARefusalReplacesTheText) {
  const auto keys = [](QLineEdit* edit, const char* typed) {   // no select-all of their own
    for (const char* c = typed; *c; ++c) {
      const QString ch = QString(QLatin1Char(*c));
      // Key_0 plus the digit's offset from '0' gives that digit's key code (for example '5' gives
      // Key_5); only digit characters are handled.
      QKeyEvent press(QEvent::KeyPress, Qt::Key_0 + (*c - '0'), Qt::NoModifier, ch);
      QApplication::sendEvent(edit, &press);
      QKeyEvent release(QEvent::KeyRelease, Qt::Key_0 + (*c - '0'), Qt::NoModifier, ch);
      QApplication::sendEvent(edit, &release);
    }
  };
  std::unique_ptr<CAmountDlgBase> dialogs[] = {std::make_unique<CAmountDlg>(),
                                               std::make_unique<CSellDlg>()};
  // The casts must follow the array's order: the plain dialog first, then the sale dialog.
  static_cast<CAmountDlg&>(*dialogs[0]).SetQuestion(BuyQuestion(3));
  static_cast<CSellDlg&>(*dialogs[1]).SetQuestion(BuyQuestion(3));
  for (auto& dialog : dialogs) {
    SCOPED_TRACE(dialog->metaObject()->className());
    messages.clear();
    dialog->show();
    QLineEdit* edit = Find<QLineEdit>(*dialog, "amountEdit");
    // Selecting all first makes "5" replace the opening "1"; without it the typed digit would join
    // that text.
    edit->selectAll();
    keys(edit, "5");
    // A highest amount of 3 refuses 5 with exactly one message.
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(edit->selectedText(), edit->text());
    // Because the refusal selected the text again, "3" replaces "5" instead of making "53", and no
    // further message follows.
    keys(edit, "3");
    EXPECT_EQ(edit->text(), "3");
    EXPECT_EQ(messages.size(), 1u);
    Press(*dialog, "okButton");
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_EQ(dialog->m_nAmount, 3);
  }
}

}  // namespace
}  // namespace vtrix_trade_test
