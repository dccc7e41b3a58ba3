#include "Strategy.h"

#include <algorithm>
#include <array>
#include <cstdlib>

#include "DrugTrade.h"
#include "Finances.h"
#include "GameHost.h"
#include "GunShop.h"
#include "Hospital.h"
#include "Session.h"
#include "Trading.h"
#include "VTrixDoc.h"

namespace vtrix::sim {

namespace {

using play::CheapestDrug;
using play::PriceRatio;
using play::SellAtProfit;

int OtherDistrict(ChoiceRandom& random, int current) {
  const int d = random.Between(0, kNumDistricts - 2);
  return d >= current ? d + 1 : d;
}

// Reads the whole number that follows the first '$' of a text; 0 when there is none.
int DollarAmount(const std::string& text) {
  const auto dollar = text.find('$');
  if (dollar == std::string::npos) return 0;
  return std::atoi(text.c_str() + dollar + 1);
}

bool StartsWith(const std::string& text, std::string_view prefix) {
  return text.compare(0, prefix.size(), prefix) == 0;
}

// --- cautious -------------------------------------------------------------------------------
// Buys only what is clearly cheap, with part of its cash; sells at any profit; pays the loan
// shark back as soon as it can and banks what it does not trade with; never borrows, never
// buys a gun, and gives itself up to the police rather than risk its life.
class Cautious final : public Strategy {
 public:
  StrategyKind Kind() const override { return StrategyKind::Cautious; }

  int StartDistrict() override { return CGameSession::kFinancesDistrict; }

  void PlayDay(CVTrixDoc& doc, bool last, const DistrictServices& here) override {
    SellAtProfit(doc, last);
    if (here.finances) Bank(doc);
    if (here.hospital && doc.m_nHealth < kHealThreshold) VisitHospital(doc);
    if (last) return;

    std::array<bool, kNumDrugs> skip{};
    const int drug = CheapestDrug(doc, PriceRatio{3, 4}, skip);
    if (drug < 0) return;
    const int budget = static_cast<int>(doc.m_nCash * 0.6);
    const int units = doc.m_nDrugPrice[drug] > 0 ? budget / doc.m_nDrugPrice[drug] : 0;
    if (units > 0) BuyDrug(doc, drug, units);
  }

  int NextDistrict(const CVTrixDoc& doc) override {
    const int here = doc.m_nLocation;
    const DistrictServices services = CGameSession::ServicesAt(here);
    if (doc.m_nDebt > 0 && doc.m_nCash >= doc.m_nDebt + kReserve && !services.finances)
      return CGameSession::kFinancesDistrict;
    if (doc.m_nHealth < kHealThreshold && doc.m_nCash >= 2000 && !services.hospital)
      return CGameSession::kHospitalDistrict;
    return OtherDistrict(m_random, here);
  }

  bool Accept(const CVTrixDoc& doc, const OfferQuestion& offer) override {
    switch (offer.kind) {
      case Offer::Trenchcoat:
        return std::int64_t{offer.price} * 5 <= doc.m_nCash;
      case Offer::Doctor:
        return doc.m_nHealth < kHealThreshold;
      case Offer::Gun:
      case Offer::Other:
        break;
    }
    return false;
  }

  ChaseMove Move(const CVTrixDoc& doc, const ChaseView&, int) override {
    const auto& qty = doc.m_nDrugQty;
    const bool carrying = std::any_of(qty.begin(), qty.end(), [](int q) { return q > 0; });
    // Without drugs a search costs nothing; with them, run while it is safe to.
    if (!carrying || doc.m_nHealth < 40) return ChaseMove::Stay;
    return ChaseMove::Run;
  }

 private:
  static constexpr int kReserve = 1000;
  static constexpr int kHealThreshold = 60;

  void Bank(CVTrixDoc& doc) {
    FinanceCopies f = FinanceCopies::FromDoc(doc);
    if (f.m_nDebt > 0) {
      // The whole debt when that leaves a reserve, else all but a trading stake.
      const int pay = f.m_nCash >= f.m_nDebt + kReserve ? f.m_nDebt : f.m_nCash - 2000;
      if (pay > 0 && f.RepayQuestion()) f.Repay(std::min(pay, f.RepayQuestion()->maxAmount));
    }
    if (f.m_nDebt <= 0) {
      const int stake = std::max(3000, f.m_nCash / 2);
      if (f.m_nCash > stake && f.DepositQuestion()) f.Deposit(f.m_nCash - stake);
      else if (f.m_nCash < 2000 && f.WithdrawQuestion())
        f.Withdraw(std::min(2000 - f.m_nCash, f.m_nBank));
    }
    f.WriteBack(doc);
  }
};

// --- greedy ---------------------------------------------------------------------------------
// Borrows all the loan shark gives whenever it passes the Bronx (after paying back what it
// can), fills its coat with the cheapest drugs of the day, takes every offer, arms itself and
// fights the police.
class Greedy final : public Strategy {
 public:
  StrategyKind Kind() const override { return StrategyKind::Greedy; }

  int StartDistrict() override { return CGameSession::kFinancesDistrict; }

  void PlayDay(CVTrixDoc& doc, bool last, const DistrictServices& here) override {
    SellAtProfit(doc, last);
    if (here.finances) Finances(doc, last);
    if (here.gunShop && !last) BuyBestGun(doc);
    if (here.hospital && doc.m_nHealth < 80) VisitHospital(doc);
    if (last) return;

    std::array<bool, kNumDrugs> skip{};
    for (int drug; (drug = CheapestDrug(doc, PriceRatio{1, 1}, skip)) >= 0 && RoomLeft(doc) > 0;) {
      BuyDrug(doc, drug, std::min(AffordableUnits(doc, drug), RoomLeft(doc)));
      skip[drug] = true;
    }
  }

  int NextDistrict(const CVTrixDoc& doc) override { return OtherDistrict(m_random, doc.m_nLocation); }

  bool Accept(const CVTrixDoc& doc, const OfferQuestion& offer) override {
    if (offer.kind == Offer::Doctor) return doc.m_nHealth < 100;
    return offer.kind != Offer::Other;
  }

  ChaseMove Move(const CVTrixDoc& doc, const ChaseView& chase, int) override {
    if (doc.m_nHealth < 20) return ChaseMove::Stay;
    return chase.canFight ? ChaseMove::Fight : ChaseMove::Run;
  }

 private:
  // Settles what it owes from the day's takings, then borrows all it can for the next run,
  // unless too few days are left to turn the loan over.
  static void Finances(CVTrixDoc& doc, bool last) {
    FinanceCopies f = FinanceCopies::FromDoc(doc);
    if (auto q = f.RepayQuestion()) f.Repay(q->maxAmount);
    if (!last && doc.m_nDay <= doc.m_nNumDays - 5 && f.CanBorrow()) {
      if (auto q = f.BorrowQuestion()) f.Borrow(q->maxAmount);
    }
    f.WriteBack(doc);
  }

  static void BuyBestGun(CVTrixDoc& doc) {
    if (!CanBuyGun(doc) || doc.m_nGuns >= 3) return;
    int best = 0;
    for (int g = 1; g < kNumGuns; ++g)
      if (doc.m_arrGuns[g].Damage > doc.m_arrGuns[best].Damage) best = g;
    if (std::int64_t{doc.m_arrGuns[best].Price} * 2 <= doc.m_nCash) BuyGun(doc, best);
  }
};

// --- random ---------------------------------------------------------------------------------
// Does a few things at random each day, each with a random amount: buys, sells, drops, uses the
// district's service; answers every question with a toss of a coin.
class RandomPlayer final : public Strategy {
 public:
  StrategyKind Kind() const override { return StrategyKind::Random; }

  int StartDistrict() override { return m_random.Between(0, kNumDistricts - 1); }

  void PlayDay(CVTrixDoc& doc, bool, const DistrictServices& here) override {
    for (int actions = m_random.Between(0, 4); actions > 0 && doc.m_nHealth > 0; --actions) {
      const int pick = m_random.Between(0, 99);
      if (pick < 35)
        Buy(doc);
      else if (pick < 70)
        Sell(doc, false);
      else if (pick < 75)
        Sell(doc, true);
      else if (pick < 90)
        Service(doc, here);
    }
  }

  int NextDistrict(const CVTrixDoc& doc) override { return OtherDistrict(m_random, doc.m_nLocation); }

  bool Accept(const CVTrixDoc&, const OfferQuestion&) override { return m_random.Chance(50); }

  ChaseMove Move(const CVTrixDoc&, const ChaseView& chase, int) override {
    const int move = m_random.Between(0, chase.canFight ? 2 : 1);
    return move == 0 ? ChaseMove::Run : move == 1 ? ChaseMove::Stay : ChaseMove::Fight;
  }

 private:
  // A random drug among those for which test holds; -1 when none.
  template <typename Test>
  int AnyDrug(const CVTrixDoc& doc, Test test) {
    std::array<int, kNumDrugs> found{};
    int n = 0;
    for (int i = 0; i < kNumDrugs; ++i)
      if (test(doc, i)) found[n++] = i;
    return n == 0 ? -1 : found[m_random.Between(0, n - 1)];
  }

  void Buy(CVTrixDoc& doc) {
    const int drug = AnyDrug(doc, [](const CVTrixDoc& d, int i) { return d.m_nDrugPrice[i] > 0; });
    if (drug < 0) return;
    const int most = std::min(AffordableUnits(doc, drug), RoomLeft(doc));
    if (most > 0) BuyDrug(doc, drug, m_random.Between(1, most));
  }

  // Sells (or drops) some of a random carried drug; a drug not on sale here fetches nothing.
  void Sell(CVTrixDoc& doc, bool drop) {
    const int drug = AnyDrug(doc, [](const CVTrixDoc& d, int i) { return d.m_nDrugQty[i] > 0; });
    if (drug < 0) return;
    const int n = m_random.Between(1, doc.m_nDrugQty[drug]);
    if (drop)
      DropDrug(doc, drug, n);
    else
      SellDrug(doc, drug, n);
  }

  void Service(CVTrixDoc& doc, const DistrictServices& here) {
    if (here.finances) Finances(doc);
    if (here.gunShop) {
      const int gun = m_random.Between(0, kNumGuns - 1);
      if (m_random.Chance(70))
        BuyGun(doc, gun);
      else if (doc.m_nGunQty[gun] > 0)
        SellGuns(doc, gun, m_random.Between(1, doc.m_nGunQty[gun]));
    }
    if (here.hospital) VisitHospital(doc);
  }

  void Finances(CVTrixDoc& doc) {
    FinanceCopies f = FinanceCopies::FromDoc(doc);
    const auto amount = [this](const std::optional<AmountQuestion>& q) {
      return m_random.Between(q->minAmount, q->maxAmount);
    };
    switch (m_random.Between(0, 3)) {
      case 0:
        if (auto q = f.DepositQuestion()) f.Deposit(amount(q));
        break;
      case 1:
        if (auto q = f.WithdrawQuestion()) f.Withdraw(amount(q));
        break;
      case 2:
        if (auto q = f.BorrowQuestion()) f.Borrow(amount(q));
        break;
      default:
        if (auto q = f.RepayQuestion()) f.Repay(amount(q));
        break;
    }
    // Now and then the player thinks better of it and leaves with Cancel.
    if (m_random.Chance(80)) f.WriteBack(doc);
  }
};

}  // namespace

std::string_view StrategyName(StrategyKind kind) {
  switch (kind) {
    case StrategyKind::Cautious:
      return "cautious";
    case StrategyKind::Greedy:
      return "greedy";
    case StrategyKind::Random:
      return "random";
  }
  return "cautious";
}

const std::vector<StrategyKind>& AllStrategies() {
  static const std::vector<StrategyKind> all{StrategyKind::Cautious, StrategyKind::Greedy,
                                             StrategyKind::Random};
  return all;
}

std::optional<StrategyKind> StrategyFromName(std::string_view name) {
  for (StrategyKind kind : AllStrategies())
    if (StrategyName(kind) == name) return kind;
  return std::nullopt;
}

std::uint64_t ChoiceRandom::Next() {
  std::uint64_t z = (m_state += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

int ChoiceRandom::Between(int lo, int hi) {
  if (hi <= lo) return lo;
  const std::uint64_t span = static_cast<std::uint64_t>(std::int64_t{hi} - lo) + 1;
  return static_cast<int>(lo + static_cast<std::int64_t>(Next() % span));
}

OfferQuestion ReadOffer(const std::string& question) {
  OfferQuestion offer;
  if (StartsWith(question, "Would you like to buy a bigger trenchcoat"))
    offer.kind = Offer::Trenchcoat;
  else if (StartsWith(question, "Would you like to buy a "))
    offer.kind = Offer::Gun;
  else if (question == DoctorOffer(DollarAmount(question)))
    offer.kind = Offer::Doctor;
  offer.price = DollarAmount(question);
  return offer;
}

std::unique_ptr<Strategy> MakeStrategy(StrategyKind kind) {
  switch (kind) {
    case StrategyKind::Greedy:
      return std::make_unique<Greedy>();
    case StrategyKind::Random:
      return std::make_unique<RandomPlayer>();
    case StrategyKind::Cautious:
      break;
  }
  return std::make_unique<Cautious>();
}

}  // namespace vtrix::sim
