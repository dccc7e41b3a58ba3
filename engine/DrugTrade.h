#pragma once
#include <string>
#include <vector>

#include "AmountQuestion.h"
#include "Translate.h"

class CVTrixDoc;

// The drug market's rules: buying, selling and dropping at today's prices of the current
// district, and the drag's trades without asking. The market dialog only shows what these
// return, asks the amounts and calls back; every change to the document happens here.
namespace vtrix {

// In English; shown through vtrix::Tr.
inline constexpr const char* kCannotAffordDrug = TrNoop("You can not afford this drug");
inline constexpr const char* kNoMoreRoom = TrNoop("You have no more room!");

// A row of the market's lists, tied to its drug only by the name in column 0 (the name as the
// player sees it, which FindDrugFirst and FindDrugLast take back).
struct DrugRow {
  std::string name;
  std::string qty;     // carried list only, "%d"
  std::string price;   // "%d", no dollar sign
};

// The drugs on sale today (price not 0) and the drugs carried (quantity not 0), in catalogue
// order.
std::vector<DrugRow> DrugsForSaleRows(const CVTrixDoc& doc);
std::vector<DrugRow> CarriedDrugRows(const CVTrixDoc& doc);

// "Cash $%d" and "Coat (%d/%d)": the labels of the market and the gun shop.
std::string CashLabel(const CVTrixDoc& doc);
std::string CoatLabel(const CVTrixDoc& doc);

// The drug a row stands for: commands take the first drug of that name (as shown) in catalogue
// order, the row colouring the last. -1 when no drug has that name.
int FindDrugFirst(const CVTrixDoc& doc, const std::string& name);
int FindDrugLast(const CVTrixDoc& doc, const std::string& name);

// The colour of a row of the list for sale: by today's event of the last drug of that name.
enum class RowColour { Normal, Expensive, Cheap };
RowColour ForSaleRowColour(const CVTrixDoc& doc, const std::string& name);

// How many units of drug i the cash affords (cash / price, remainder dropped; 0 when the drug
// is not on sale) and how many the coat still holds.
int AffordableUnits(const CVTrixDoc& doc, int drug);
int RoomLeft(const CVTrixDoc& doc);

// Buy: either a refusal to show (affordability first, then room) or the amount question.
struct BuyOffer {
  std::string refusal;   // not empty: show it, nothing else happens
  AmountQuestion question;
};
BuyOffer OfferBuy(const CVTrixDoc& doc, int drug);

// Buys n units of drug i at today's price: cash, net worth, weighted average price, quantity
// and coat. n is held to what the cash affords and the coat holds; returns the units bought
// (0 when none could be).
int BuyDrug(CVTrixDoc& doc, int drug, int n);

// Sell: the question for CSellDlg, then the sale of n units (held to the units carried) at
// today's price, which pays $0 for a drug not on sale here today. Selling the last unit resets
// the average price; selling some never changes it. Returns the units still carried.
AmountQuestion SellQuestion(const CVTrixDoc& doc, int drug);
int SellDrug(CVTrixDoc& doc, int drug, int n);

// Drop: the question, then the drop in two steps that the market shows in between.
// DropUnits plays the dump sound and takes n units (held to the units carried) out of the coat
// for nothing; returns the units left. PoliceLookAtDrop is the police's look that follows: one
// draw of RandomRange(0, 100), seen when below m_nDropProb, after which the chase runs through
// CVTrixDoc::StartDropChase before it returns. DropDrug is the two in order.
AmountQuestion DropQuestion(const CVTrixDoc& doc, int drug);
struct DropOutcome {
  int left = 0;          // units of the drug still carried
  bool seen = false;     // the police saw it and a chase ran
  bool killed = false;   // the player died in that chase: the market closes at once
};
int DropUnits(CVTrixDoc& doc, int drug, int n);
DropOutcome PoliceLookAtDrop(CVTrixDoc& doc, int drug);
DropOutcome DropDrug(CVTrixDoc& doc, int drug, int n);

// The drag's trades without asking. BuyDraggedMax buys the largest amount the player can both
// afford and carry, silently nothing when that is 0; returns the units bought. SellDraggedAll
// sells every unit carried at today's price; returns the units sold.
int BuyDraggedMax(CVTrixDoc& doc, int drug);
int SellDraggedAll(CVTrixDoc& doc, int drug);

}  // namespace vtrix
