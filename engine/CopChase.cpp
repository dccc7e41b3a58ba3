// The police chase: Officer HardAss, alone or with deputies. The chase dialog is a view over
// CCopChase; every rule, draw and text of the chase is here.
#include "CopChase.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>

#include "GameHost.h"
#include "GameSounds.h"
#include "Hospital.h"
#include "RandomRange.h"
#include "SafeMath.h"
#include "Translate.h"
#include "VTrixDoc.h"

namespace {

using vtrix::Tr;
using vtrix::TrN;

// The officer's name stands in the texts as a name, the same in every language.
constexpr const char* kOfficer = "HardAss";

void Tell(CVTrixDoc& doc, const std::string& text) {
  if (GameHost* host = doc.Host()) host->ShowMessage(text);
}

// Fills one placeholder, the first at or after from, by plain substitution (never through
// printf: the drug name in a caller's heading may itself contain '%'). Returns the position
// just past the filled text, or from when there was nothing to fill.
std::size_t Fill(std::string& text, const std::string& placeholder, const std::string& with,
                 std::size_t from) {
  const auto at = text.find(placeholder, from);
  if (at == std::string::npos) return from;
  text.replace(at, placeholder.size(), with);
  return at + with.size();
}

}  // namespace

CCopChase::CCopChase(CVTrixDoc& doc, int cops) : m_nCops(cops), m_doc(doc) {}

void CCopChase::Open() {
  vtrix::PlayGameSound(m_doc.Host(), vtrix::GameSound::CopChase);
  if (m_optDroppedDrug) {
    m_strChaseText = DropChaseText(*m_optDroppedDrug);
  } else if (m_strChaseText.empty()) {
    m_strChaseText = StandardChaseText();
  } else {
    // A caller's own heading (the Drop command's) names the officer, and in the text for an
    // officer with deputies then their number, ahead of the drug's name: only those two
    // placeholders are filled, in that order.
    const std::size_t next = Fill(m_strChaseText, "%s", kOfficer, 0);
    if (m_nCops >= 2) Fill(m_strChaseText, "%d", std::to_string(m_nCops - 1), next);
  }
}

std::string CCopChase::StandardChaseText() const {
  // TRANSLATORS: "Office" is how the game has always greeted the officer; HardAss is his name.
  if (m_nCops <= 1) return Tr("Office HardAss is chasing you!");
  const int deputies = m_nCops - 1;
  // TRANSLATORS: %1 is the number of deputies, 1 or more. HardAss is the officer's name.
  return vtrix::Fill(TrN("Officer HardAss and %1 of his deputies are  chasing you!",
                         "Officer HardAss and %1 of his deputies are  chasing you!", deputies),
                     std::to_string(deputies));
}

std::string CCopChase::DropChaseText(const std::string& drugName) const {
  // The name goes in with the officer's in one pass: nothing in it is read as a placeholder.
  // TRANSLATORS: %1 is the officer's name, %2 the drug's.
  if (m_nCops <= 1)
    return vtrix::Fill(Tr("Officer %1 spots you dropping %2, and chases you!"), kOfficer, drugName);
  const int deputies = m_nCops - 1;
  // TRANSLATORS: %1 is the officer's name, %2 the number of his deputies (1 or more), %3 the
  // drug's name.
  return vtrix::Fill(TrN("Officer %1 and %2 of his deputies spot you dropping %3, and chase you!",
                         "Officer %1 and %2 of his deputies spot you dropping %3, and chase you!",
                         deputies),
                     kOfficer, std::to_string(deputies), drugName);
}

void CCopChase::Play() {
  Open();
  GameHost* host = m_doc.Host();
  if (host == nullptr) return;
  for (bool over = false; !over;) {
    const ChaseChoice choice = host->ChooseInChase(View());
    if (choice == ChaseChoice::Fight && !CanFight()) continue;  // not open: asked again
    ++m_nRound;
    over = choice == ChaseChoice::Run     ? Run()
           : choice == ChaseChoice::Fight ? Fight()
                                          : Stay();
  }
  m_bOver = true;
  ShowState();
}

ChaseView CCopChase::View() const {
  ChaseView view;
  view.heading = m_strChaseText;
  view.cops = m_nCops;
  view.health = m_doc.m_nHealth;
  view.guns = m_doc.m_nGuns;
  view.canFight = CanFight();
  view.round = m_nRound;
  view.over = m_bOver;
  return view;
}

void CCopChase::ShowState() {
  if (GameHost* host = m_doc.Host()) host->ShowChase(View());
}

bool CCopChase::CanFight() const { return m_doc.m_nGuns > 0; }

bool CCopChase::Run() {
  const std::int64_t chance =
      std::int64_t{m_doc.m_nEscapeProb} - std::int64_t{m_doc.m_nDeputyEscape} * (m_nCops - 1);
  if (RandomRange(0, 100) < chance) {
    Tell(m_doc, Tr("You lose him in the alleys."));
    return true;
  }
  std::string text = m_nCops <= 1 ? Tr("You can't lose him!") : Tr("You can't lose them!");
  text += "\n\n";
  text += CopsFire();
  ShowState();
  Tell(m_doc, text);
  return m_doc.m_nHealth < 1;
}

std::string CCopChase::CopsFire() {
  const bool alone = m_nCops <= 1;
  std::string text = alone ? Tr("He's firing on you, man!\n") : Tr("They're firing on you, man!\n");
  const std::int64_t chance =
      std::int64_t{m_doc.m_nHitProb} + std::int64_t{m_doc.m_nDeputyHit} * (m_nCops - 1);
  if (RandomRange(0, 100) >= chance) {
    text += alone ? Tr("He missed!") : Tr("They missed!");
    return text;
  }

  // Every cop fires once. A hit always hurts: a total of 0 counts as 1 (and so does a
  // negative one, which only a hand-edited damage setting could give; it must not heal).
  std::int64_t damage = 0;
  for (int cop = 0; cop < m_nCops; ++cop) damage += RandomRange(0, m_doc.m_nCopDamage);
  const int hit = damage < 1 ? 1 : vtrix::ClampInt(damage);
  // TRANSLATORS: %1 is the damage, in points of health.
  text += vtrix::Fill(Tr("You've been hit for %1!\n"), std::to_string(hit));
  if (hit < m_doc.m_nHealth) {
    m_doc.m_nHealth -= hit;
  } else {
    m_doc.m_nHealth = 0;
    text += alone ? Tr("He wasted you, man!  What a drag!")
                  : Tr("They wasted you, man!  What a drag!");
  }
  return text;
}

bool CCopChase::Fight() {
  if (!CanFight()) return false;  // the view keeps Fight disabled without guns

  const std::int64_t toughness =
      std::int64_t{RandomRange(0, m_nCops)} * m_doc.m_nCopToughness;
  std::int64_t shots = 0;
  for (int g = 0; g < kNumGuns; ++g)
    for (int n = 0; n < m_doc.m_nGunQty[g]; ++n)
      shots += RandomRange(0, m_doc.m_arrGuns[g].Damage);

  std::string text;
  if (shots < toughness) {
    text = Tr("You missed!");
  } else if (m_nCops <= 1) {
    const int found = RandomRange(1500, 3000);
    m_doc.m_nCash = vtrix::Add(m_doc.m_nCash, found);
    m_doc.StoreNetWorth();
    // TRANSLATORS: %1 is the cash found, in dollars.
    Tell(m_doc, vtrix::Fill(Tr("You killed Officer HardAss! \n\n You find $%1 on his corpse!"),
                            std::to_string(found)));

    // A doctor may happen by: the price is drawn whether or not he offers.
    const int price = vtrix::DoctorPrice(m_doc);
    const int offer = RandomRange(0, 100);
    if (offer < 75 && m_doc.m_nCash >= price && m_doc.m_nHealth < 100)
      vtrix::OfferDoctor(m_doc, price);
    return true;  // the officer does not fire again
  } else {
    text = Tr("You got one, man!");
    --m_nCops;
    m_strChaseText = StandardChaseText();
  }

  text += "\n\n";
  text += CopsFire();  // with the cops that are left
  ShowState();
  Tell(m_doc, text);
  return m_doc.m_nHealth < 1;
}

bool CCopChase::Stay() {
  const auto& qty = m_doc.m_nDrugQty;
  if (std::all_of(qty.begin(), qty.end(), [](int q) { return q == 0; })) {
    Tell(m_doc,
         Tr("The police frisk you, but you are not carrying any drugs!  They let you go with a "
            "reluctant apology."));
    return true;
  }

  const int lawyer = RandomRange(0, 100);
  int amount = RandomRange(m_doc.m_nNetWorth / 8, m_doc.m_nNetWorth / 4);
  if (amount < 1) amount = 5000;

  std::string text;
  if (lawyer < m_doc.m_nJailCard) {
    // TRANSLATORS: %1 is the fees, in dollars.
    text = vtrix::Fill(Tr("The police confiscate all your drugs, but your lawyer gets the criminal "
                          "charges dropped on a technicality!  Court fees are $%1."),
                       std::to_string(amount));
  } else {
    const int days = RandomRange(1, 4);
    // TRANSLATORS: %1 is the days in jail (1 to 3), %2 the fine in dollars.
    text = vtrix::Fill(TrN("The police confiscate all your drugs and you spend %1 day in jail.  "
                           "You are charged $%2 in fines",
                           "The police confiscate all your drugs and you spend %1 days in jail.  "
                           "You are charged $%2 in fines",
                           days),
                       std::to_string(days), std::to_string(amount));
    vtrix::PlayGameSound(m_doc.Host(), vtrix::GameSound::JailDoor);
    // Not held to the last day here: the next day advance does that.
    m_doc.m_nDay = vtrix::Add(m_doc.m_nDay, days);
  }

  // Cash first, then the bank; what neither covers becomes debt. Neither goes below 0.
  std::int64_t owed = amount;
  const std::int64_t fromCash = std::clamp<std::int64_t>(m_doc.m_nCash, 0, owed);
  m_doc.m_nCash = vtrix::ClampInt(m_doc.m_nCash - fromCash);
  owed -= fromCash;
  const std::int64_t fromBank = std::clamp<std::int64_t>(m_doc.m_nBank, 0, owed);
  m_doc.m_nBank = vtrix::ClampInt(m_doc.m_nBank - fromBank);
  owed -= fromBank;
  m_doc.m_nDebt = vtrix::ClampInt(m_doc.m_nDebt + owed);
  m_doc.StoreNetWorth();

  // Every drug goes; the guns stay.
  for (int i = 0; i < kNumDrugs; ++i) {
    m_doc.m_nCoatUsed = vtrix::Sub(m_doc.m_nCoatUsed, m_doc.m_nDrugQty[i]);
    m_doc.m_nDrugQty[i] = 0;
    m_doc.m_nDrugAvgPrice[i] = 0;
  }

  Tell(m_doc, text);
  return true;
}

void CVTrixDoc::StartCopChase(std::string textOne, std::string textMany) {
  RunCopChase(std::move(textOne), std::move(textMany), nullptr);
}

void CVTrixDoc::StartDropChase(const std::string& drugName) {
  RunCopChase(std::string(), std::string(), &drugName);
}

void CVTrixDoc::RunCopChase(std::string textOne, std::string textMany,
                            const std::string* droppedDrug) {
  // The cops are counted from the net worth as it stands, not the stored figure.
  const std::int64_t worth = std::int64_t{m_nCash} + m_nBank - m_nDebt;
  int cops;
  if (worth > 3000000)
    cops = RandomRange(11, 27);
  else if (worth > 1000000)
    cops = RandomRange(7, 14);
  else if (worth > 500000)
    cops = RandomRange(6, 12);
  else if (worth > 100000)
    cops = RandomRange(2, 8);
  else
    cops = RandomRange(1, 5);

  // Without screens there is nobody to choose Run, Fight or Stay, so the chase cannot be
  // played: the cops are drawn (the draws that follow stay those of a game with screens up
  // to the player's first choice) and the player slips away with nothing changed.
  if (m_pHost == nullptr) return;

  CCopChase chase(*this, cops);
  std::string& text = cops < 2 ? textOne : textMany;
  if (droppedDrug != nullptr)
    chase.m_optDroppedDrug = *droppedDrug;
  else if (!text.empty())
    chase.m_strChaseText = std::move(text);
  chase.Play();
}
