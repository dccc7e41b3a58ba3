/*
 * Prices the doctor from the player's health, asks through the host, and on Yes sets health to 100
 * and takes the price from cash.
 */
#include "Hospital.h"

#include "GameHost.h"
#include "GameSounds.h"
#include "RandomRange.h"
#include "SafeMath.h"
#include "Translate.h"
#include "VTrixDoc.h"

namespace vtrix {

std::string DoctorOffer(int price) {
  // TRANSLATORS: %1 is the doctor's price, in dollars.
  return Fill(Tr("Do you pay a doctor $%1 to sew you up?"), std::to_string(price));
}

int DoctorPrice(const CVTrixDoc& doc) {
  // The upper bound falls as health rises: at health 40 the draw is RandomRange(1000, 1800).
  return RandomRange(1000, Sub(2000, Mul(5, doc.m_nHealth)));
}

bool OfferDoctor(CVTrixDoc& doc, int price) {
  GameHost* host = doc.Host();
  if (!host || !host->AskYesNo(DoctorOffer(price))) return false;
  doc.m_nHealth = 100;
  doc.m_nCash = Sub(doc.m_nCash, price);
  doc.StoreNetWorth();
  return true;
}

bool VisitHospital(CVTrixDoc& doc) {
  GameHost* host = doc.Host();
  PlayGameSound(host, GameSound::Hospital);
  // Checked before the draw, so a visit at full health draws no price.
  if (doc.m_nHealth >= 100) {
    if (host) host->ShowMessage(Tr(kFullHealth));
    return false;
  }
  const int price = DoctorPrice(doc);
  if (doc.m_nCash < price) {
    if (host) host->ShowMessage(Tr(kCannotAffordDoctor));
    return false;
  }
  return OfferDoctor(doc, price);
}

}  // namespace vtrix
