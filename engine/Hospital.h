#pragma once
#include <string>

#include "Translate.h"

class CVTrixDoc;

// The hospital: a full recovery of health at a price drawn afresh at every visit. It talks to
// the player through the document's host (sound, messages, the Yes/No offer); without a host
// the offer is declined.
namespace vtrix {

inline constexpr const char* kFullHealth = TrNoop("You are at full health already");
inline constexpr const char* kCannotAffordDoctor =
    TrNoop("You do not have enough money to get fixed up");

// The doctor's question for a price: "Do you pay a doctor $%d to sew you up?".
std::string DoctorOffer(int price);

// The doctor's offer, wherever a doctor turns up (the hospital, the end of a won chase).
// DoctorPrice is its one draw, RandomRange(1000, 2000 - 5 x health): the more hurt, the dearer.
// OfferDoctor asks the question through the document's host; on Yes the player pays the price
// and is back at full health, and it returns true. Without a host the offer is declined. The
// caller has already made sure that the cash covers the price.
int DoctorPrice(const CVTrixDoc& doc);
bool OfferDoctor(CVTrixDoc& doc, int price);

// One press of Hospital. Returns true when the player paid and is back at full health (the
// caller then refreshes its figures). Draws RandomRange(1000, 2000 - 5 x health) only when
// health is below 100; touches neither the bank nor the debt.
bool VisitHospital(CVTrixDoc& doc);

}  // namespace vtrix
