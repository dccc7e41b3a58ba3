// What a screen reader finds on every screen: a name for every control, the status figures
// with their labels, and the market's rows in words, price events included.
#include <QAccessible>
#include <QAccessibleInterface>
#include <QApplication>
#include <QTabWidget>
#include <QTreeWidget>

#include <set>

#include "AboutSheet.h"
#include "AmountDlg.h"
#include "AmountQuestion.h"
#include "BuySellDlg.h"
#include "CopChaseDlg.h"
#include "FinancesDlg.h"
#include "GunShopDlg.h"
#include "HighScoresDlg.h"
#include "JetDlg.h"
#include "NewGameDlg.h"
#include "OptionsSheet.h"
#include "PlayerNameDlg.h"
#include "PreferencesEdit.h"
#include "ScreenFixture.h"

namespace vtrix_ui_test {
namespace {

// The roles a player acts on or reads a value from; each needs a name to be found by.
bool NeedsName(QAccessible::Role role) {
  // Built once, on the first call.
  static const std::set<QAccessible::Role> roles = {
      QAccessible::Button,      QAccessible::CheckBox,    QAccessible::RadioButton,
      QAccessible::ComboBox,    QAccessible::EditableText, QAccessible::SpinBox,
      QAccessible::Slider,      QAccessible::ProgressBar, QAccessible::List,
      QAccessible::Tree,        QAccessible::Table,       QAccessible::PageTab,
      QAccessible::ListItem,    QAccessible::MenuItem,    QAccessible::Dial};
  return roles.count(role) != 0;
}

// Walks the accessible tree depth first, skipping null, invalid and invisible interfaces together
// with everything below them. Each failure's path joins object names and roles (in hex) from the
// window down, so the message locates the control.
void CollectUnnamed(QAccessibleInterface* iface, const QString& path, QStringList& unnamed) {
  if (!iface || !iface->isValid() || iface->state().invisible) return;
  const QString here = path + QLatin1Char('/') +
                       (iface->object() ? iface->object()->objectName() : QString()) +
                       QLatin1Char('(') + QString::number(iface->role(), 16) + QLatin1Char(')');
  if (NeedsName(iface->role()) && iface->text(QAccessible::Name).trimmed().isEmpty())
    unnamed << here;
  for (int i = 0; i < iface->childCount(); ++i) CollectUnnamed(iface->child(i), here, unnamed);
}

void ExpectEveryControlNamed(QWidget& window) {
  SCOPED_TRACE(window.objectName().toStdString());
  window.show();
  // The window is shown and events processed so its controls are visible. Otherwise CollectUnnamed
  // would skip them all and find nothing unnamed.
  QApplication::processEvents();
  QStringList unnamed;
  CollectUnnamed(QAccessible::queryAccessibleInterface(&window), QString(), unnamed);
  EXPECT_TRUE(unnamed.isEmpty()) << unnamed.join(QLatin1Char('\n')).toStdString();
}

// Only the current tab's page is visible, so each page is made current in turn before its controls
// are checked.
void ExpectEveryPageNamed(QDialog& sheet, QTabWidget* tabs) {
  ASSERT_NE(tabs, nullptr);
  for (int i = 0; i < tabs->count(); ++i) {
    SCOPED_TRACE(tabs->tabText(i).toStdString());
    tabs->setCurrentIndex(i);
    ExpectEveryControlNamed(sheet);
  }
}

using Accessibility = Screen;

TEST_F(Accessibility, EveryControlOfEveryScreenHasAName) {
  RawDraws draws;
  draws.QuietDay();
  StartGame(1);
  ExpectEveryControlNamed(frame);

  // Gives the market a drug on sale and a drug carried, with m_nCoatUsed matching the 4 units, so
  // its lists have rows to check.
  doc.m_nDrugPrice[0] = 1200;
  doc.m_nDrugQty[2] = 4;
  doc.m_nCoatUsed = 4;
  CBuySellDlg market(&doc, &view);
  ExpectEveryControlNamed(market);
  CGunShopDlg guns(&doc, &view);
  ExpectEveryControlNamed(guns);
  CFinancesDlg finances(&doc, &view);
  ExpectEveryControlNamed(finances);

  vtrix::AmountQuestion q;
  q.title = "Buying Acid";
  q.info = "You can afford 3\nYou have enough room for 100";
  q.prompt = "How many do you buy?";
  q.maxAmount = 3;
  CAmountDlg amount(&view);
  amount.SetQuestion(q);
  ExpectEveryControlNamed(amount);
  CSellDlg sale(&view);
  sale.SetQuestion(q);
  ExpectEveryControlNamed(sale);

  // m_nGuns is kept equal to the gun quantities before the chase dialog reads the document.
  doc.m_nGuns = 1;
  doc.m_nGunQty[0] = 1;
  CCopChaseDlg chaseDialog(&view);
  chaseDialog.ShowChase(OpeningChase(doc, 3));
  ExpectEveryControlNamed(chaseDialog);

  CNewGameDlg start(&doc, &view);
  ExpectEveryControlNamed(start);
  CJetDlg jet(&doc, &view);
  ExpectEveryControlNamed(jet);
  CPlayerNameDlg name(&view);
  name.m_strRank = QStringLiteral("Number 1");
  ExpectEveryControlNamed(name);
  CHighScoresDlg scores(&m_profile, &view);
  ExpectEveryControlNamed(scores);

  COptionsSheet options(vtrix::PreferencesEdit::FromDocument(doc), &view);
  ExpectEveryPageNamed(options, options.Tabs());
  CAboutSheet about(&view);
  ExpectEveryPageNamed(about, about.Tabs());
}

// Each figure's name joins its label and value. The total keeps its sign after the dollar, and the
// health bar also gives its value as a number.
TEST_F(Accessibility, StatusFiguresAreReadWithTheirLabels) {
  RawDraws draws;
  draws.QuietDay();
  StartGame(6);
  doc.m_nCash = 1234;
  doc.m_nBank = 50;
  doc.m_nDebt = 7000;
  // 1234 + 50 - 7000 = -5716, the net worth the other figures imply.
  doc.m_nNetWorth = -5716;
  doc.m_nHealth = 80;
  doc.m_nGuns = 2;
  view.RefreshScreen();
  const struct {
    const char* control;
    const char* spoken;
  } cases[] = {
      {"dayValue", "Day: 1/30"},      {"districtValue", "District: Queens"},
      {"cashValue", "Cash: $1234"},   {"bankValue", "Bank: $50"},
      {"debtValue", "Debt: $7000"},   {"totalValue", "Total: $-5716"},
      {"healthValue", "Health: 80"},  {"gunsValue", "Guns: 2"},
  };
  for (const auto& c : cases) {
    QWidget* w = Child<QWidget>(view, c.control);
    ASSERT_NE(w, nullptr);
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(w);
    ASSERT_NE(iface, nullptr) << c.control;
    EXPECT_EQ(iface->text(QAccessible::Name), QString::fromLatin1(c.spoken)) << c.control;
  }
  QAccessibleInterface* bar = QAccessible::queryAccessibleInterface(Child<QWidget>(view, "healthBar"));
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar->text(QAccessible::Name), "Health");
  ASSERT_NE(bar->valueInterface(), nullptr);
  EXPECT_EQ(bar->valueInterface()->currentValue().toInt(), 80);
}

// The text a screen reader gives each cell of a list, row by row, "|" between the cells.
std::vector<std::string> SpokenRows(QTreeWidget* list) {
  std::vector<std::string> rows;
  QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(list);
  EXPECT_NE(iface, nullptr);
  // Without a table interface the rows stay empty, so the comparison below fails.
  if (!iface || !iface->tableInterface()) return rows;
  QAccessibleTableInterface* table = iface->tableInterface();
  for (int r = 0; r < table->rowCount(); ++r) {
    QStringList cells;
    for (int c = 0; c < table->columnCount(); ++c) {
      QAccessibleInterface* cell = table->cellAt(r, c);
      // A cell with no interface reads "?", so a gap shows up in the compared text.
      cells << (cell ? cell->text(QAccessible::Name) : QStringLiteral("?"));
    }
    rows.push_back(cells.join(QLatin1Char('|')).toStdString());
  }
  return rows;
}

TEST_F(Accessibility, MarketRowsSayTheDrugThePriceAndThePriceEvent) {
  // Event 1 is read as a price spike and event 2 as a price crash. The first column speaks the
  // whole row, while the later columns speak only their own figure.
  doc.m_nDrugPrice[0] = 3000;   // Acid, spiking
  doc.m_nDrugEvent[0] = 1;
  doc.m_nDrugPrice[1] = 4000;   // Cocaine, crashing
  doc.m_nDrugEvent[1] = 2;
  doc.m_nDrugPrice[2] = 500;    // Hashish
  doc.m_nDrugQty[11] = 5;       // Pot, carried
  doc.m_nDrugAvgPrice[11] = 400;
  doc.m_nCoatUsed = 5;
  CBuySellDlg market(&doc, &view);
  market.show();
  QApplication::processEvents();

  EXPECT_EQ(SpokenRows(market.ForSaleList()),
            (std::vector<std::string>{
                "Acid, price 3000, price spike|price 3000, price spike",
                "Cocaine, price 4000, price crash|price 4000, price crash",
                "Hashish, price 500|price 500"}));
  EXPECT_EQ(SpokenRows(market.CarriedList()),
            (std::vector<std::string>{"Pot, quantity 5, price paid 400|quantity 5|price paid 400"}));

  // A sale of some units: the row says what is left.
  market.CarriedList()->topLevelItem(0)->setSelected(true);
  OnDialog("CSellDlg", [](QDialog& d) {
    Child<QLineEdit>(d, "amountEdit")->setText(QStringLiteral("2"));
    Click(d, "okButton");
    return d.result();
  });
  market.OnSell();
  EXPECT_EQ(SpokenRows(market.CarriedList()),
            (std::vector<std::string>{"Pot, quantity 3, price paid 400|quantity 3|price paid 400"}));
}

}  // namespace
}  // namespace vtrix_ui_test
