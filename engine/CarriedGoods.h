#pragma once
// What the player carries in the coat, one line per drug or gun type: how many, the average
// price paid for them, and the room each takes. Every purchase (the market, the gun shop, the
// gun offered on the way) and every sale or drop of drugs or guns goes through these two, so a
// line's count, its average price, the coat and the gun total always move together.
class CVTrixDoc;

namespace vtrix {

struct CarriedLine {
  int& qty;        // units of this line carried
  int& avgPrice;   // weighted average price paid per unit, 0 when none is carried
  int space;       // coat room a unit takes
  int* total;      // the running total of such goods (m_nGuns for guns); null for drugs
};

CarriedLine DrugLine(CVTrixDoc& doc, int drug);
CarriedLine GunLine(CVTrixDoc& doc, int gun);

// Adds n units bought at price each: the cash pays n x price (formed in 64 bits, held to the
// 32-bit range), the net worth is stored, the average price paid becomes the weighted average
// of what was carried and what was bought (remainder dropped), and the count, the total and the
// coat grow. The caller has checked that the cash and the coat allow it.
void AddUnitsAtPrice(CVTrixDoc& doc, const CarriedLine& line, int n, int price);

// Takes n units out of the coat (a sale or a drop), n held to 0..units carried; nothing is paid
// here. The last unit gone resets the average price. Returns the units taken.
int RemoveUnits(CVTrixDoc& doc, const CarriedLine& line, int n);

}  // namespace vtrix
