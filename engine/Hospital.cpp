#include "Hospital.h"

#include "GameHost.h"
#include "GameSounds.h"
#include "RandomRange.h"
#include "SafeMath.h"
#include "VTrixDoc.h"

namespace vtrix {

std::string DoctorOffer(int price) {
  return "Do you pay a doctor $" + std::to_string(price) + " to sew you up?";
}

bool VisitHospital(CVTrixDoc& doc) {
  GameHost* host = doc.Host();
  PlayGameSound(host, GameSound::Hospital);
  if (doc.m_nHealth >= 100) {
    if (host) host->ShowMessage(kFullHealth);
    return false;
  }
  const int price = RandomRange(1000, Sub(2000, Mul(5, doc.m_nHealth)));
  if (doc.m_nCash < price) {
    if (host) host->ShowMessage(kCannotAffordDoctor);
    return false;
  }
  if (!host || !host->AskYesNo(DoctorOffer(price))) return false;
  doc.m_nHealth = 100;
  doc.m_nCash -= price;   // cannot wrap: the cash is at least the price
  doc.StoreNetWorth();
  return true;
}

}  // namespace vtrix
