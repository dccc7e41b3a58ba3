/*
 * Serves the gun-shop dialog from the document's own fields: row builders for the catalogue and
 * the coat, button tests, and BuyGun, SellGuns and DropGuns. These three move guns through the
 * coat's gun lines and adjust cash. BuyGun clears m_bCanBuyGun after a purchase, which closes
 * buying; nothing in this code sets it again.
 */
#include "GunShop.h"

#include <algorithm>
#include <cstdint>

#include "CarriedGoods.h"
#include "GameSounds.h"
#include "SafeMath.h"
#include "ShownNames.h"
#include "Translate.h"
#include "VTrixDoc.h"

namespace vtrix {

namespace {

bool ValidGun(int gun) { return gun >= 0 && gun < kNumGuns; }

AmountQuestion GunsQuestion(const CVTrixDoc& doc, int gun, const char* title, const char* prompt) {
  AmountQuestion q;
  q.title = Tr(title);
  q.prompt = Tr(prompt);
  // An invalid gun keeps the titles but leaves info and maxAmount at their defaults.
  if (!ValidGun(gun)) return q;
  // Built by appending: GCC 12 at -O3 warns (-Wrestrict, falsely) on "\n" + text here.
  q.info.push_back('\n');
  q.info += CarryingText(doc.m_nGunQty[gun]);
  q.maxAmount = doc.m_nGunQty[gun];
  return q;
}

}  // namespace

std::vector<GunRow> GunsForSaleRows(const CVTrixDoc& doc) {
  std::vector<GunRow> rows;
  for (int i = 0; i < kNumGuns; ++i) {
    const GunType& g = doc.m_arrGuns[i];
    rows.push_back({ShownGunName(doc, i), DollarText(g.Price), std::to_string(g.Space),
                    std::to_string(g.Damage), {}});
  }
  return rows;
}

std::vector<GunRow> CarriedGunRows(const CVTrixDoc& doc) {
  std::vector<GunRow> rows;
  for (int g = 0; g < kNumGuns; ++g) {
    // Types with none carried get no row, so row positions need not match gun indexes; FindGun
    // maps a shown name back to an index.
    if (doc.m_nGunQty[g] != 0)
      rows.push_back({ShownGunName(doc, g), std::to_string(doc.m_nGunAvgPrice[g]), {}, {},
                      std::to_string(doc.m_nGunQty[g])});
  }
  return rows;
}

int FindGun(const CVTrixDoc& doc, const std::string& name) {
  for (int g = 0; g < kNumGuns; ++g)
    if (ShownGunName(doc, g) == name) return g;
  return -1;
}

bool CanSellGuns(const CVTrixDoc& doc) { return doc.m_nGuns > 0; }
bool CanBuyGun(const CVTrixDoc& doc) { return doc.m_bCanBuyGun != 0; }

void OpenGunShop(CVTrixDoc& doc) {
  PlayGameSound(doc.Host(), GameSound::Store);
}

GunPurchase BuyGun(CVTrixDoc& doc, int gun) {
  // An invalid gun or a purchase already used returns a default GunPurchase: not bought, with no
  // refusal text.
  if (!ValidGun(gun) || !CanBuyGun(doc)) return {};
  const GunType& g = doc.m_arrGuns[gun];
  // Computed in 64 bits so the difference cannot overflow. Example: cash 400 at price 400 leaves 0
  // and is refused; cash 401 buys the gun.
  if (std::int64_t{doc.m_nCash} - g.Price <= 0) return {false, Tr(kCannotAffordGun)};
  // Exact fit passes: coat 100, used 90 and space 10 give 0, which is not below 0.
  if (std::int64_t{doc.m_nCoatSize} - doc.m_nCoatUsed - g.Space < 0) return {false, Tr(kNoRoomForGun)};

  AddUnitsAtPrice(doc, GunLine(doc, gun), 1, g.Price);
  doc.m_bCanBuyGun = 0;
  return {true, {}};
}

AmountQuestion SellGunsQuestion(const CVTrixDoc& doc, int gun) {
  return GunsQuestion(doc, gun, TrNoop("Sell Guns"), TrNoop("How many do you sell?"));
}

AmountQuestion DropGunsQuestion(const CVTrixDoc& doc, int gun) {
  return GunsQuestion(doc, gun, TrNoop("Drop Guns"), TrNoop("How many do you drop?"));
}

int SellGuns(CVTrixDoc& doc, int gun, int n) {
  if (!ValidGun(gun)) return 0;
  // n becomes the count actually removed, so the payment below covers only the guns that left the
  // coat.
  n = RemoveUnits(doc, GunLine(doc, gun), n);
  doc.m_nCash = Add(doc.m_nCash, Mul(doc.m_arrGuns[gun].Price, n));
  doc.StoreNetWorth();
  return doc.m_nGunQty[gun];
}

int DropGuns(CVTrixDoc& doc, int gun, int n) {
  if (!ValidGun(gun)) return 0;
  RemoveUnits(doc, GunLine(doc, gun), n);
  return doc.m_nGunQty[gun];
}

}  // namespace vtrix
