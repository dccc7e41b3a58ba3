// The drug market: its lists, colours and labels through Buy, Sell and Drop, the police's look
// at a drop, and drag and drop between the lists.
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QSlider>
#include <QStyle>

#include "BuySellDlg.h"
#include "CopChase.h"
#include "TextColours.h"
#include "TradeFixture.h"

namespace vtrix_trade_test {
namespace {

using vtrix_test::Draws;

constexpr int kAcid = 0;
constexpr int kCocaine = 1;
constexpr int kHashish = 2;
constexpr int kPot = 11;

// Acid (spiking, blue), Cocaine (crashing, red) and Hashish on sale; Pot carried but not on
// sale here.
class DrugMarket : public TradeScreen {
 protected:
  DrugMarket() {
    doc.m_nDrugPrice[kAcid] = 300;
    doc.m_nDrugEvent[kAcid] = 1;
    doc.m_nDrugPrice[kCocaine] = 20000;
    doc.m_nDrugEvent[kCocaine] = 2;
    doc.m_nDrugPrice[kHashish] = 500;
  }
  QString Label(CBuySellDlg& d, const char* name) { return Find<QLabel>(d, name)->text(); }
};

TEST_F(DrugMarket, RowsColoursAndLabelsFollowBuySellAndDrop) {
  SetCash(5000);
  CarryDrug(kPot, 3, 400);
  CBuySellDlg market(&doc);
  market.show();
  QTreeWidget* forSale = market.ForSaleList();
  QTreeWidget* carried = market.CarriedList();

  EXPECT_EQ(market.windowTitle(), "Buy/Sell");
  EXPECT_EQ(Rows(forSale), (std::vector<std::string>{"Acid|300", "Cocaine|20000", "Hashish|500"}));
  EXPECT_EQ(Rows(carried), (std::vector<std::string>{"Pot|3|400"}));
  EXPECT_EQ(forSale->headerItem()->text(1), "Price");
  EXPECT_EQ(carried->headerItem()->text(1), "Qty");
  EXPECT_EQ(forSale->topLevelItem(0)->foreground(0).color(), QColor(0, 0, 255));
  // Red keeps its hue; on a white list it is a shade darker, as pure red does not read there.
  const QColor crash = forSale->topLevelItem(1)->foreground(1).color();
  EXPECT_EQ(crash.hue(), 0);
  EXPECT_EQ(crash.green(), 0);
  EXPECT_EQ(crash.blue(), 0);
  EXPECT_GE(crash.red(), 200);
  // An ordinary row keeps the palette's colour.
  EXPECT_FALSE(forSale->topLevelItem(2)->data(0, Qt::ForegroundRole).isValid());
  EXPECT_EQ(Label(market, "cashLabel"), "Cash $5000");
  EXPECT_EQ(Label(market, "coatLabel"), "Coat (3/100)");

  // Buy 4 Acid: the question holds the purchase to what the cash affords.
  Select(forSale, "Acid");
  OnDialog("CAmountDlg", [](QDialog& d) {
    EXPECT_EQ(d.windowTitle(), "Buying Acid");
    EXPECT_EQ(Find<QLabel>(d, "infoLabel")->text(), "You can afford 16\nYou have enough room for 97");
    EXPECT_EQ(Find<QSlider>(d, "amountSlider")->maximum(), 16);
    TypeInto(Find<QLineEdit>(d, "amountEdit"), QStringLiteral("4"));
    Press(d, "okButton");
    return d.result();
  });
  Press(market, "buyButton");
  EXPECT_EQ(Rows(carried), (std::vector<std::string>{"Acid|4|300", "Pot|3|400"}));
  EXPECT_TRUE(forSale->selectedItems().isEmpty());
  EXPECT_EQ(Label(market, "cashLabel"), "Cash $3800");
  EXPECT_EQ(Label(market, "coatLabel"), "Coat (7/100)");

  // Sell 2 Pot, not on sale here: the row stays with 1 left, and nothing is paid.
  Select(carried, "Pot");
  OnDialog("CSellDlg", [](QDialog& d) {
    EXPECT_EQ(d.windowTitle(), "Selling Pot");
    EXPECT_EQ(Find<QLabel>(d, "infoLabel")->text(), "You are carrying 3");
    EXPECT_EQ(Find<QLabel>(d, "payoutValue")->text(), "$0");
    TypeInto(Find<QLineEdit>(d, "amountEdit"), QStringLiteral("2"));
    EXPECT_EQ(Find<QLabel>(d, "profitValue")->text(), "$-800");
    Press(d, "okButton");
    return d.result();
  });
  Press(market, "sellButton");
  EXPECT_EQ(Rows(carried), (std::vector<std::string>{"Acid|4|300", "Pot|1|400"}));
  EXPECT_EQ(Label(market, "cashLabel"), "Cash $3800");

  // Sell every Acid: its row goes.
  Select(carried, "Acid");
  OnDialog("CSellDlg", [](QDialog& d) {
    Press(d, "maxButton");
    EXPECT_EQ(Find<QLabel>(d, "payoutValue")->text(), "$1200");
    Press(d, "okButton");
    return d.result();
  });
  Press(market, "sellButton");
  EXPECT_EQ(Rows(carried), (std::vector<std::string>{"Pot|1|400"}));
  EXPECT_EQ(Label(market, "cashLabel"), "Cash $5000");

  // Drop the last Pot, unseen.
  Select(carried, "Pot");
  OnDialog("CAmountDlg", [](QDialog& d) {
    EXPECT_EQ(d.windowTitle(), "Dropping Pot");
    EXPECT_EQ(Find<QLabel>(d, "infoLabel")->text(), "\nYou are carrying 1");
    EXPECT_EQ(Find<QLabel>(d, "promptLabel")->text(), "How many do you drop?");
    Press(d, "okButton");
    return d.result();
  });
  {
    Draws draws;
    draws.Then(0, 100, 30);   // not below 30: unseen
    Press(market, "dropButton");
  }
  EXPECT_TRUE(Rows(carried).empty());
  EXPECT_EQ(Label(market, "coatLabel"), "Coat (0/100)");
  EXPECT_EQ(host.sounds, (std::vector<std::string>{"Sounds\\dump.wav"}));
  EXPECT_EQ(host.chases, 0);
  EXPECT_TRUE(messages.empty());

  // No row selected: the commands do nothing.
  Press(market, "buyButton");
  Press(market, "sellButton");
  Press(market, "dropButton");
  Press(market, "doneButton");
  EXPECT_EQ(market.result(), QDialog::Accepted);
}

TEST_F(DrugMarket, RefusalsAreToldWithoutAskingAnAmount) {
  struct Case {
    int cash;
    int coatUsed;
    const char* message;
  } cases[] = {
      {299, 0, "You can not afford this drug"},
      {5000, 100, "You have no more room!"},
      {0, 100, "You can not afford this drug"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    messages.clear();
    SetCash(c.cash);
    doc.m_nCoatUsed = c.coatUsed;
    CBuySellDlg market(&doc);
    market.show();
    Select(market.ForSaleList(), "Acid");
    Press(market, "buyButton");
    EXPECT_EQ(messages, (std::vector<QString>{QString::fromLatin1(c.message)}));
    EXPECT_EQ(doc.m_nDrugQty[kAcid], 0);
  }
}

TEST_F(DrugMarket, ASeenDropEndsInAChaseAndTheMarketShowsWhatItTook) {
  SetCash(10000);
  CarryDrug(kAcid, 5, 100);
  CarryDrug(kHashish, 2, 450);
  CBuySellDlg market(&doc);
  market.show();
  Select(market.CarriedList(), "Acid");
  AnswerAmount("CAmountDlg", "2");
  Draws draws;
  draws.Then(0, 100, 29)         // the police look: seen
      .Then(1, 5, 1)             // one officer; the player stays
      .Then(0, 100, 50)          // no lawyer
      .Then(1250, 2500, 1500)    // the fine
      .Then(1, 4, 1);            // a day in jail

  Press(market, "dropButton");

  EXPECT_EQ(host.chases, 1);
  EXPECT_EQ(host.chaseHeadings[0], "Officer HardAss spots you dropping Acid, and chases you!");
  EXPECT_TRUE(market.isVisible());
  EXPECT_TRUE(Rows(market.CarriedList()).empty());
  EXPECT_EQ(Find<QLabel>(market, "cashLabel")->text(), "Cash $8500");
  EXPECT_EQ(Find<QLabel>(market, "coatLabel")->text(), "Coat (0/100)");
}

TEST_F(DrugMarket, ADeathInTheChaseClosesTheMarket) {
  CarryDrug(kAcid, 5, 100);
  doc.m_nHealth = 1;
  host.onChoose = [](const ChaseView&) { return ChaseChoice::Run; };
  CBuySellDlg market(&doc);
  market.show();
  Select(market.CarriedList(), "Acid");
  AnswerAmount("CAmountDlg", "1");
  Draws draws;
  draws.Then(0, 100, 0).Then(1, 5, 2);
  draws.Then(0, 100, 99).Then(0, 100, 0).Then(0, 5, 0).Then(0, 5, 0);  // caught and shot

  Press(market, "dropButton");

  EXPECT_FALSE(market.isVisible());
  EXPECT_EQ(market.result(), QDialog::Rejected);
}

// --- drag and drop ------------------------------------------------------------------------

// Where a point of a widget lies in the market's coordinates.
QPoint In(CBuySellDlg& market, QWidget* w, QPoint local) { return w->mapTo(&market, local); }
QPoint Centre(CBuySellDlg& market, QWidget* w) { return In(market, w, w->rect().center()); }

// A drag by the pointer: pressed on a row of a list, moved, let go at a point of the market.
// As with a real pointer, the list that took the press gets every later event.
void DragRow(CBuySellDlg& market, QTreeWidget* from, const char* row, QPoint dropAt) {
  QWidget* viewport = from->viewport();
  QTreeWidgetItem* item = RowNamed(from, row);
  ASSERT_NE(item, nullptr);
  const QPoint start = from->visualItemRect(item).center();
  auto send = [viewport](QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons buttons) {
    QMouseEvent event(type, at, viewport->mapToGlobal(at), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(viewport, &event);
  };
  send(QEvent::MouseButtonPress, start, Qt::LeftButton, Qt::LeftButton);
  const QPoint end = viewport->mapFrom(&market, dropAt);
  send(QEvent::MouseMove, start + QPoint(20, 0), Qt::NoButton, Qt::LeftButton);
  send(QEvent::MouseMove, end, Qt::NoButton, Qt::LeftButton);
  send(QEvent::MouseButtonRelease, end, Qt::LeftButton, Qt::NoButton);
}

TEST_F(DrugMarket, DraggingToTheOtherListTradesTheMostWithoutAsking) {
  struct Case {
    int cash;
    int bought;
  } cases[] = {{1000, 3}, {200, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cash);
    SetCash(c.cash);
    doc.m_nDrugQty.fill(0);
    doc.m_nCoatUsed = 50;
    CBuySellDlg market(&doc);
    market.show();

    DragRow(market, market.ForSaleList(), "Acid", Centre(market, market.CarriedList()));

    EXPECT_EQ(doc.m_nDrugQty[kAcid], c.bought);
    EXPECT_EQ(doc.m_nCash, c.cash - 300 * c.bought);
    EXPECT_EQ(Rows(market.CarriedList()).size(), c.bought > 0 ? 1u : 0u);
    EXPECT_EQ(market.DragSource(), 0);
    EXPECT_FALSE(market.DragHelper().IsShown());
  }
  EXPECT_TRUE(messages.empty());
}

TEST_F(DrugMarket, DraggingACarriedRowToTheListForSaleSellsItAll) {
  SetCash(100);
  CarryDrug(kAcid, 4, 250);
  CarryDrug(kPot, 6, 400);   // not on sale here: sold for $0
  CBuySellDlg market(&doc);
  market.show();

  DragRow(market, market.CarriedList(), "Acid", Centre(market, market.ForSaleList()));
  EXPECT_EQ(Rows(market.CarriedList()), (std::vector<std::string>{"Pot|6|400"}));
  EXPECT_EQ(Find<QLabel>(market, "cashLabel")->text(), "Cash $1300");

  DragRow(market, market.CarriedList(), "Pot", Centre(market, market.ForSaleList()));
  EXPECT_TRUE(Rows(market.CarriedList()).empty());
  EXPECT_EQ(doc.m_nCash, 1300);
  EXPECT_EQ(doc.m_nCoatUsed, 0);
}

TEST_F(DrugMarket, OnlyADropOnTheOtherListTrades) {
  SetCash(1000);
  CBuySellDlg market(&doc);
  market.show();
  QTreeWidget* carried = market.CarriedList();
  QHeaderView* header = carried->header();
  struct Case {
    const char* where;
    QPoint at;
    int bought;
  } cases[] = {
      {"over its own list", Centre(market, market.ForSaleList()), 0},
      {"over a button", Centre(market, Find<QWidget>(market, "dropButton")), 0},
      {"past the other list's right edge", In(market, carried, QPoint(carried->width(), 5)), 0},
      {"over the other list's header", Centre(market, header), 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.where);
    market.OnBeginDragForSale(0);
    market.OnMouseMove(c.at);
    market.OnLButtonUp(c.at);
    EXPECT_EQ(doc.m_nDrugQty[kAcid], c.bought);
    EXPECT_EQ(market.DragSource(), 0);
  }
}

TEST_F(DrugMarket, WithTheOptionOffADropAsksTheOrdinaryQuestion) {
  SetCash(1000);
  CarryDrug(kHashish, 5, 400);
  CBuySellDlg market(&doc);
  market.m_bMaxOnDrop = false;
  market.show();

  OnDialog("CAmountDlg", [](QDialog& d) {
    EXPECT_EQ(d.windowTitle(), "Buying Acid");
    TypeInto(Find<QLineEdit>(d, "amountEdit"), QStringLiteral("2"));
    Press(d, "okButton");
    return d.result();
  });
  DragRow(market, market.ForSaleList(), "Acid", Centre(market, market.CarriedList()));
  EXPECT_EQ(doc.m_nDrugQty[kAcid], 2);

  OnDialog("CSellDlg", [](QDialog& d) {
    EXPECT_EQ(d.windowTitle(), "Selling Hashish");
    Press(d, "cancelButton");
    return d.result();
  });
  DragRow(market, market.CarriedList(), "Hashish", Centre(market, market.ForSaleList()));
  EXPECT_EQ(doc.m_nDrugQty[kHashish], 5);
}

TEST_F(DrugMarket, ThePictureStartsTopLeftThenFollowsThePointer) {
  CBuySellDlg market(&doc);
  market.show();
  const CDragDropHelper& picture = market.DragHelper();

  market.OnBeginDragForSale(1);
  EXPECT_TRUE(picture.IsShown());
  EXPECT_EQ(picture.Position(), QPoint(0, 0));
  EXPECT_EQ(picture.Width(), 20);
  EXPECT_EQ(picture.Height(), 11);
  EXPECT_EQ(market.ForSaleList()->currentItem()->text(0), "Cocaine");

  market.OnMouseMove(QPoint(100, 60));
  EXPECT_EQ(picture.Position(), QPoint(90, 55));
  market.OnMouseMove(QPoint(103, 61));   // a short move, overlapping the last place
  EXPECT_EQ(picture.Position(), QPoint(93, 56));

  market.OnLButtonUp(QPoint(5, 5));
  EXPECT_FALSE(picture.IsShown());
  // Outside a drag, movement and release do nothing.
  market.OnMouseMove(QPoint(50, 50));
  EXPECT_EQ(picture.Position(), QPoint(93, 56));
  EXPECT_EQ(doc.m_nDrugQty[kCocaine], 0);
}

// A row that a sale, a drop or a drag takes away leaves nothing selected: the list would move
// the selection to the next row, and the next Sell or Drop would act on a drug the player never
// chose.
TEST_F(DrugMarket, ARemovedRowLeavesNoSelectionAndTheNextCommandDoesNothing) {
  doc.m_nDropProb = 0;   // no chase after a drop
  const struct Case {
    const char* how;
    const char* dialog;   // null: dragged to the list for sale
  } cases[] = {{"sellButton", "CSellDlg"}, {"dropButton", "CAmountDlg"}, {"drag", nullptr}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    CarryDrug(kAcid, 2, 250);
    CarryDrug(kHashish, 5, 400);
    CBuySellDlg market(&doc);
    market.show();
    QTreeWidget* carried = market.CarriedList();
    if (c.dialog) {
      Select(carried, "Acid");
      OnDialog(c.dialog, [](QDialog& d) {
        Press(d, "maxButton");
        Press(d, "okButton");
        return d.result();
      });
      Press(market, c.how);
    } else {
      DragRow(market, carried, "Acid", Centre(market, market.ForSaleList()));
    }
    EXPECT_EQ(Rows(carried), (std::vector<std::string>{"Hashish|5|400"}));
    EXPECT_TRUE(carried->selectedItems().isEmpty());
    EXPECT_EQ(carried->currentItem(), nullptr);
    // Neither command asks anything now (an unexpected dialog fails the test).
    Press(market, "sellButton");
    Press(market, "dropButton");
    EXPECT_EQ(doc.m_nDrugQty[kHashish], 5);
    doc.m_nDrugQty[kHashish] = 0;
    doc.m_nCoatUsed = 0;
  }
}

// Every coloured row reads on its list, light or dark: a contrast of at least 4.5:1, the hue
// kept (blue for a spike, red for a crash), and the blue exactly the game's own on white.
TEST_F(DrugMarket, ColouredRowsReadOnLightAndDarkLists) {
  const QPalette original = QApplication::palette();
  QPalette light = QApplication::style()->standardPalette();
  light.setColor(QPalette::Base, Qt::white);
  light.setColor(QPalette::Text, Qt::black);
  QPalette dark = light;
  for (auto [role, colour] : {std::pair{QPalette::Window, QColor(0x31, 0x36, 0x3b)},
                              std::pair{QPalette::WindowText, QColor(0xef, 0xf0, 0xf1)},
                              std::pair{QPalette::Base, QColor(0x23, 0x26, 0x29)},
                              std::pair{QPalette::AlternateBase, QColor(0x31, 0x36, 0x3b)},
                              std::pair{QPalette::Text, QColor(0xef, 0xf0, 0xf1)},
                              std::pair{QPalette::Button, QColor(0x31, 0x36, 0x3b)},
                              std::pair{QPalette::ButtonText, QColor(0xef, 0xf0, 0xf1)}}) {
    dark.setColor(role, colour);
  }
  const struct Case {
    const char* name;
    QPalette palette;
  } cases[] = {{"light", light}, {"dark", dark}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QApplication::setPalette(c.palette);
    CBuySellDlg market(&doc);
    market.show();
    QTreeWidget* list = market.ForSaleList();
    const QColor base = list->palette().color(QPalette::Active, QPalette::Base);
    int coloured = 0;
    for (int r = 0; r < list->topLevelItemCount(); ++r) {
      QTreeWidgetItem* row = list->topLevelItem(r);
      for (int col = 0; col < list->columnCount(); ++col) {
        if (!row->data(col, Qt::ForegroundRole).isValid()) continue;
        ++coloured;
        const QColor text = row->foreground(col).color();
        EXPECT_GE(vtrix::ui::ContrastRatio(text, base), 4.5)
            << row->text(0).toStdString() << " " << text.name().toStdString() << " on "
            << base.name().toStdString();
        EXPECT_EQ(text.hue(), row->text(0) == "Acid" ? 240 : 0) << row->text(0).toStdString();
      }
    }
    EXPECT_EQ(coloured, 4) << "Acid and Cocaine, both columns";
    if (c.palette.color(QPalette::Base) == Qt::white) {
      EXPECT_EQ(RowNamed(list, "Acid")->foreground(0).color(), QColor(0, 0, 255));
    }
  }
  QApplication::setPalette(original);
}

}  // namespace
}  // namespace vtrix_trade_test
