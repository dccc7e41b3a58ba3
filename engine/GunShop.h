#pragma once
#include <string>
#include <vector>

#include "AmountQuestion.h"
#include "Translate.h"

class CVTrixDoc;

// The gun shop's rules: one gun bought a day at its catalogue price, guns sold back at the
// catalogue price whatever was paid, guns dropped for nothing. The shop dialog shows what these
// return and calls back.
namespace vtrix {

// In English; shown through vtrix::Tr.
inline constexpr const char* kCannotAffordGun = TrNoop("You can not afford this gun!");
inline constexpr const char* kNoRoomForGun = TrNoop("You do not have enough room!");

struct GunRow {
  std::string name;
  std::string price;   // for sale: "$%d" with the catalogue price; carried: "%d", average paid
  std::string space;   // for sale only, column "S"
  std::string damage;  // for sale only, column "D"
  std::string qty;     // carried only, column "#"
};

// All four guns, whatever the player can afford; and the guns carried. Catalogue order.
std::vector<GunRow> GunsForSaleRows(const CVTrixDoc& doc);
std::vector<GunRow> CarriedGunRows(const CVTrixDoc& doc);

int FindGun(const CVTrixDoc& doc, const std::string& name);   // -1 when none

// The shop's buttons: Sell and Drop need a gun carried, Buy the day's purchase still open.
bool CanSellGuns(const CVTrixDoc& doc);
bool CanBuyGun(const CVTrixDoc& doc);

// Plays the shop's sound as it opens (through the document's host, when there is one).
void OpenGunShop(CVTrixDoc& doc);

// Buys one gun g. The cash must exceed the price by at least $1; room exactly the gun's Space
// is enough; affordability is tested first, and a refusal comes with the text to show. Once a
// gun is bought the day's purchase is used up; a second purchase the same day is refused
// without a text (the shop keeps Buy disabled then).
struct GunPurchase {
  bool bought = false;
  std::string refusal;
};
GunPurchase BuyGun(CVTrixDoc& doc, int gun);

AmountQuestion SellGunsQuestion(const CVTrixDoc& doc, int gun);
AmountQuestion DropGunsQuestion(const CVTrixDoc& doc, int gun);

// n guns of type g (held to those carried) leave the coat; selling pays the catalogue price
// for each. The last gun of a type gone resets its average price. Returns the guns of that type
// still carried. Neither gives the day's purchase back.
int SellGuns(CVTrixDoc& doc, int gun, int n);
int DropGuns(CVTrixDoc& doc, int gun, int n);

}  // namespace vtrix
