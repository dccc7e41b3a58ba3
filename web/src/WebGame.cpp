// The page's way into the engine: one game, its flow, the trade rules and persistence, as the
// functions of the binding table at the end (kBinding). Reads and trades that never ask the
// player return at once (figures and rows as JSON text); the operations that may ask (a new
// day, a drop the police may see, the hospital, the end of a game, opening a file) are marked
// Waits, since they wait for the page's answers. No rule or text of the game is decided here:
// each function hands the engine's answer through.
#include <emscripten.h>

#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "AmountQuestion.h"
#include "DrugTrade.h"
#include "Finances.h"
#include "GameChanges.h"
#include "GameLimits.h"
#include "GunShop.h"
#include "HighScores.h"
#include "Hospital.h"
#include "PreferencesEdit.h"
#include "RandomRange.h"
#include "Session.h"
#include "VTrixDoc.h"
#include "WebHost.h"
#include "Binding.h"
#include "JsonText.h"
#include "PageTexts.h"
#include "SharedTexts.h"
#include "ShownNames.h"
#include "Translate.h"
#include "GameSounds.h"
#include "WebProfile.h"
#include "WebLanguage.h"

using web::Json;
using web::JsonText;

namespace {

struct Game {
  WebProfile profile;
  WebHost host;
  std::unique_ptr<CVTrixDoc> doc;
  std::unique_ptr<CGameSession> session;
  std::optional<vtrix::FinanceCopies> finances;
  std::optional<vtrix::PreferencesEdit> options;
};

Game& G() {
  static Game game;
  if (!game.doc) {
    game.doc = std::make_unique<CVTrixDoc>(&game.profile);
    game.doc->SetHost(&game.host);
    game.session = std::make_unique<CGameSession>(*game.doc);
  }
  return game;
}

CVTrixDoc& Doc() { return *G().doc; }

void Question(Json& j, const vtrix::AmountQuestion& q) {
  j.Open()
      .Field("title", q.title)
      .Field("info", q.info)
      .Field("prompt", q.prompt)
      .Field("min", q.minAmount)
      .Field("max", q.maxAmount)
      .Field("initial", q.initialAmount)
      .Field("price", q.price)
      .Field("avgPrice", q.avgPrice)
      .Close();
}

JsonText QuestionJson(const vtrix::AmountQuestion& q) {
  Json j;
  Question(j, q);
  return j.Done();
}

int DrugNamed(const std::string& name) { return vtrix::FindDrugFirst(Doc(), name); }

// --- the main screen -------------------------------------------------------------------

JsonText State() {
  Game& g = G();
  const CVTrixDoc& doc = *g.doc;
  const DistrictServices services = g.session->ServicesHere();
  Json j;
  const GameStage stage = g.session->Stage();
  j.Open()
      .Field("opening", stage == GameStage::None)
      .Field("ended", stage == GameStage::Ended)
      .Field("day", doc.m_nDay)
      .Field("numDays", doc.m_nNumDays)
      .Field("location", doc.m_nLocation)
      .Field("cash", doc.m_nCash)
      .Field("bank", doc.m_nBank)
      .Field("debt", doc.m_nDebt)
      .Field("netWorth", doc.m_nNetWorth)
      .Field("health", doc.m_nHealth)
      .Field("guns", doc.m_nGuns)
      .Field("gameOver", doc.m_bGameOver != 0)
      .Field("lastDay", g.session->IsLastDay())
      .Field("today", static_cast<int>(g.session->Today()))
      .Field("finances", services.finances)
      .Field("gunShop", services.gunShop)
      .Field("hospital", services.hospital)
      .Field("maxDragDrop", doc.m_bMaxDragDrop != 0)
      .Field("changed", g.session->GameAtStake())
      .Field("oneDayLeftText", vtrix::Tr(CGameSession::kOneDayLeftText))
      .Field("log", g.host.LogText());
  j.Key("districts").OpenList();
  for (int d = 0; d < kNumDistricts; ++d) j.Value(vtrix::ShownDistrictName(doc, d));
  j.CloseList();
  j.Key("history").OpenList();
  for (const DayRecord& day : doc.History().Days()) {
    j.OpenList().Value(day.Day).Value(day.NetWorth);
    for (int price : day.Price) j.Value(price);
    j.CloseList();
  }
  j.CloseList();
  j.Key("drugNames").OpenList();
  for (int d = 0; d < kNumDrugs; ++d) j.Value(vtrix::ShownDrugName(doc, d));
  j.CloseList();
  return j.Close().Done();
}

void Seed(unsigned seed) { SeedRandom(seed); }

// --- the drug market -------------------------------------------------------------------

JsonText Market() {
  const CVTrixDoc& doc = Doc();
  Json j;
  j.Open().Field("cash", vtrix::CashLabel(doc)).Field("coat", vtrix::CoatLabel(doc));
  j.Key("forSale").OpenList();
  for (const vtrix::DrugRow& row : vtrix::DrugsForSaleRows(doc)) {
    const vtrix::RowColour colour = vtrix::ForSaleRowColour(doc, row.name);
    j.Open()
        .Field("name", row.name)
        .Field("price", row.price)
        .Field("colour", colour == vtrix::RowColour::Cheap       ? "cheap"
                         : colour == vtrix::RowColour::Expensive ? "expensive"
                                                                 : "normal")
        .Close();
  }
  j.CloseList().Key("carried").OpenList();
  for (const vtrix::DrugRow& row : vtrix::CarriedDrugRows(doc))
    j.Open().Field("name", row.name).Field("qty", row.qty).Field("price", row.price).Close();
  return j.CloseList().Close().Done();
}

JsonText OfferBuy(const std::string& name) {
  const int drug = DrugNamed(name);
  if (drug < 0) return Json::None();
  const vtrix::BuyOffer offer = vtrix::OfferBuy(Doc(), drug);
  Json j;
  j.Open().Field("refusal", offer.refusal).Key("question");
  Question(j, offer.question);
  return j.Close().Done();
}

int Buy(const std::string& name, int n) {
  const int drug = DrugNamed(name);
  return drug < 0 ? 0 : vtrix::BuyDrug(Doc(), drug, n);
}

JsonText SellQuestion(const std::string& name) {
  const int drug = DrugNamed(name);
  return drug < 0 ? Json::None() : QuestionJson(vtrix::SellQuestion(Doc(), drug));
}

int Sell(const std::string& name, int n) {
  const int drug = DrugNamed(name);
  return drug < 0 ? 0 : vtrix::SellDrug(Doc(), drug, n);
}

JsonText DropQuestion(const std::string& name) {
  const int drug = DrugNamed(name);
  return drug < 0 ? Json::None() : QuestionJson(vtrix::DropQuestion(Doc(), drug));
}

int DropUnits(const std::string& name, int n) {
  const int drug = DrugNamed(name);
  return drug < 0 ? 0 : vtrix::DropUnits(Doc(), drug, n);
}

int DragBuy(const std::string& name) {
  const int drug = DrugNamed(name);
  return drug < 0 ? 0 : vtrix::BuyDraggedMax(Doc(), drug);
}

int DragSell(const std::string& name) {
  const int drug = DrugNamed(name);
  return drug < 0 ? 0 : vtrix::SellDraggedAll(Doc(), drug);
}

JsonText CheckAmount(const std::string& text, int lo, int hi) {
  const vtrix::AmountCheck check = vtrix::CheckAmountText(text, lo, hi);
  Json j;
  return j.Open()
      .Field("ok", check.kind == vtrix::AmountCheck::Kind::Ok)
      .Field("amount", check.amount)
      .Field("message", check.message)
      .Close()
      .Done();
}

JsonText SaleFigures(int price, int avg, int n) {
  Json j;
  return j.Open()
      .Field("payout", vtrix::DollarText(vtrix::SalePayout(price, n)))
      .Field("profit", vtrix::DollarText(vtrix::SaleProfit(price, avg, n)))
      .Close()
      .Done();
}

// --- the gun shop ----------------------------------------------------------------------

void OpenGuns() { vtrix::OpenGunShop(Doc()); }

JsonText GunShop() {
  const CVTrixDoc& doc = Doc();
  Json j;
  j.Open()
      .Field("cash", vtrix::CashLabel(doc))
      .Field("coat", vtrix::CoatLabel(doc))
      .Field("canBuy", vtrix::CanBuyGun(doc))
      .Field("canSell", vtrix::CanSellGuns(doc));
  j.Key("forSale").OpenList();
  for (const vtrix::GunRow& row : vtrix::GunsForSaleRows(doc))
    j.Open().Field("name", row.name).Field("price", row.price).Field("space", row.space)
        .Field("damage", row.damage).Close();
  j.CloseList().Key("carried").OpenList();
  for (const vtrix::GunRow& row : vtrix::CarriedGunRows(doc))
    j.Open().Field("name", row.name).Field("price", row.price).Field("qty", row.qty).Close();
  return j.CloseList().Close().Done();
}

JsonText BuyGun(const std::string& name) {
  const int gun = vtrix::FindGun(Doc(), name);
  if (gun < 0) return Json::None();
  const vtrix::GunPurchase bought = vtrix::BuyGun(Doc(), gun);
  Json j;
  return j.Open().Field("bought", bought.bought).Field("refusal", bought.refusal).Close().Done();
}

JsonText GunQuestion(const std::string& name, bool sell) {
  const int gun = vtrix::FindGun(Doc(), name);
  if (gun < 0) return Json::None();
  return QuestionJson(sell ? vtrix::SellGunsQuestion(Doc(), gun) : vtrix::DropGunsQuestion(Doc(), gun));
}

int GunsAway(const std::string& name, bool sell, int n) {
  const int gun = vtrix::FindGun(Doc(), name);
  if (gun < 0) return 0;
  return sell ? vtrix::SellGuns(Doc(), gun, n) : vtrix::DropGuns(Doc(), gun, n);
}

// --- finances: copies until Done --------------------------------------------------------

void OpenFinances() { G().finances = vtrix::OpenFinances(Doc()); }

JsonText Finances() {
  const Game& g = G();
  if (!g.finances) return Json::None();
  const vtrix::FinanceCopies& f = *g.finances;
  Json j;
  return j.Open()
      .Field("day", Doc().m_nDay)
      .Field("numDays", Doc().m_nNumDays)
      .Field("cash", f.m_nCash)
      .Field("bank", f.m_nBank)
      .Field("debt", f.m_nDebt)
      .Field("total", f.m_nNetWorth)
      .Field("canDeposit", f.CanDeposit())
      .Field("canWithdraw", f.CanWithdraw())
      .Field("canBorrow", f.CanBorrow())
      .Field("canRepay", f.CanRepay())
      .Close()
      .Done();
}

// kind: "deposit", "withdraw", "borrow", "repay". Either a refusal or the question.
JsonText FinanceQuestion(const std::string& kind) {
  Game& g = G();
  if (!g.finances) return Json::None();
  const vtrix::FinanceCopies& f = *g.finances;
  std::optional<vtrix::AmountQuestion> q;
  std::string refusal;
  if (kind == "deposit") q = f.DepositQuestion(), refusal = f.DepositRefusal();
  else if (kind == "withdraw") q = f.WithdrawQuestion(), refusal = f.WithdrawRefusal();
  else if (kind == "borrow") q = f.BorrowQuestion(), refusal = f.BorrowRefusal();
  else if (kind == "repay") q = f.RepayQuestion();
  Json j;
  j.Open().Field("refusal", refusal);
  if (q) Question(j.Key("question"), *q);
  return j.Close().Done();
}

bool FinanceDo(const std::string& kind, int amount) {
  Game& g = G();
  if (!g.finances) return false;
  vtrix::FinanceCopies& f = *g.finances;
  if (kind == "deposit") return f.Deposit(amount);
  if (kind == "withdraw") return f.Withdraw(amount);
  if (kind == "borrow") return f.Borrow(amount);
  if (kind == "repay") return f.Repay(amount);
  return false;
}

void FinanceClose(bool done) {
  Game& g = G();
  if (g.finances && done) g.finances->WriteBack(Doc());
  g.finances.reset();
}

// --- high scores -----------------------------------------------------------------------

JsonText HighScores() {
  Json j;
  j.OpenList();
  for (const HighScoreRow& row : ReadHighScores(G().profile))
    j.Open().Field("slot", row.Slot).Field("name", row.Name).Field("money", row.Money)
        .Field("alive", vtrix::ShownAlive(row.Alive)).Close();
  return j.CloseList().Done();
}

void ClearScores() { ClearHighScores(G().profile); }

bool StorageOk() { return G().profile.TakeWritesOk(); }

// --- Options: a working copy until OK ---------------------------------------------------

// A check box as the readers take it.
std::string Check(bool on) { return on ? "1" : "0"; }

// The page's Options boxes by the preference each edits, in the order the page passes them.
// The drug and game boxes are read in that order; the police boxes in the engine's order.
constexpr const char* kPageDrugEntries[] = {"Cheap", "Expensive", "CheapStr", "MaxPrice", "MinPrice", "Name"};
constexpr const char* kPageCopEntries[] = {"EscapeProb", "DeputyEscape", "HitProb", "DeputyHit",
                                           "DropProb",   "JailCard",     "Toughness", "Damage"};
constexpr const char* kPageGameEntries[] = {"ShowMessages", "MaxDragDrop", "LoanMultiplier", "MinLoanAmount"};

const vtrix::NumberPreference& NumberRow(const char* entry) { return *vtrix::FindNumberPreference(entry); }
const vtrix::DrugPreference& DrugRow(const char* entry) { return *vtrix::FindDrugPreference(entry); }
std::string DrugText(const DrugType& row, const char* entry) {
  const vtrix::DrugPreference& e = DrugRow(entry);
  return e.text ? row.*e.text : std::to_string(row.*e.number);
}
bool DrugFlag(const DrugType& row, const char* entry) { return row.*DrugRow(entry).number != 0; }

void OptionsBegin() { G().options = vtrix::PreferencesEdit::FromDocument(Doc()); }

JsonText OptionsEntries() {
  Game& g = G();
  if (!g.options) return Json::None();
  const vtrix::PreferencesEdit& edit = *g.options;
  Json j;
  j.Open().Key("drugs").OpenList();
  for (const DrugType& row : edit.m_arrDrugs) {
    j.Open().Field("cheap", DrugFlag(row, "Cheap")).Field("expensive", DrugFlag(row, "Expensive"))
        .Field("cheapStr", DrugText(row, "CheapStr")).Field("maxPrice", DrugText(row, "MaxPrice"))
        .Field("minPrice", DrugText(row, "MinPrice")).Field("name", DrugText(row, "Name")).Close();
  }
  j.CloseList().Key("cops").OpenList();
  for (const char* entry : kPageCopEntries) j.Value(std::to_string(edit.Value(NumberRow(entry))));
  j.CloseList();
  j.Key("game").Open().Field("showMessages", edit.Value(NumberRow("ShowMessages")) != 0)
      .Field("maxDragDrop", edit.Value(NumberRow("MaxDragDrop")) != 0)
      .Field("loanMultiplier", std::to_string(edit.Value(NumberRow("LoanMultiplier"))))
      .Field("minLoanAmount", std::to_string(edit.Value(NumberRow("MinLoanAmount")))).Close();
  return j.Close().Done();
}

// What a reader answers: "" when its entries were taken, else the refused box (its place in
// the order the page passes them) and the message that says why.
template <std::size_t N>
JsonText RefusalJson(const std::optional<vtrix::Refusal>& refused, const char* const (&boxes)[N]) {
  if (!refused) return Json::None();
  int field = 0;
  while (field < static_cast<int>(N) && std::string_view(boxes[field]) != refused->entry) ++field;
  Json j;
  return j.Open().Field("field", field).Field("message", refused->message).Close().Done();
}

JsonText OptionsReadDrug(int row, bool cheap, bool expensive, const std::string& cheapStr,
                            const std::string& maxPrice, const std::string& minPrice,
                            const std::string& name) {
  Game& g = G();
  if (!g.options || row < 0 || row >= kNumDrugs) return Json::None();
  const std::string texts[] = {Check(cheap), Check(expensive), cheapStr, maxPrice, minPrice, name};
  vtrix::DrugEntries entries;
  for (std::size_t i = 0; i < std::size(kPageDrugEntries); ++i) entries.emplace_back(&DrugRow(kPageDrugEntries[i]), texts[i]);
  return RefusalJson(vtrix::ReadDrugEntries(entries, g.options->m_arrDrugs[row]), kPageDrugEntries);
}

JsonText OptionsReadCops(const std::string& t0, const std::string& t1, const std::string& t2,
                            const std::string& t3, const std::string& t4, const std::string& t5,
                            const std::string& t6, const std::string& t7) {
  Game& g = G();
  if (!g.options) return Json::None();
  const std::string* texts[] = {&t0, &t1, &t2, &t3, &t4, &t5, &t6, &t7};
  vtrix::NumberEntries entries;
  for (const std::string_view entry : vtrix::kCopsReadOrder) {
    std::size_t box = 0;
    while (box < std::size(kPageCopEntries) && kPageCopEntries[box] != entry) ++box;
    if (box < std::size(kPageCopEntries)) entries.emplace_back(&NumberRow(kPageCopEntries[box]), *texts[box]);
  }
  return RefusalJson(vtrix::ReadNumberEntries(entries, *g.options), kPageCopEntries);
}

JsonText OptionsReadGame(bool showMessages, bool maxDragDrop, const std::string& multiplier,
                            const std::string& minLoan) {
  Game& g = G();
  if (!g.options) return Json::None();
  const std::string texts[] = {Check(showMessages), Check(maxDragDrop), multiplier, minLoan};
  vtrix::NumberEntries entries;
  for (std::size_t i = 0; i < std::size(kPageGameEntries); ++i) entries.emplace_back(&NumberRow(kPageGameEntries[i]), texts[i]);
  return RefusalJson(vtrix::ReadNumberEntries(entries, *g.options), kPageGameEntries);
}

// OK (apply) or Cancel. Returns false when the profile could not store them.
bool OptionsEnd(bool apply) {
  Game& g = G();
  bool stored = true;
  if (g.options && apply) {
    g.profile.TakeWritesOk();
    g.options->Apply(Doc());
    stored = g.profile.TakeWritesOk();
  }
  g.options.reset();
  return stored;
}

// --- the saved game --------------------------------------------------------------------
// --- the saved game --------------------------------------------------------------------

// The game as a saved game's bytes, touching nothing (not even what a real save marks): the
// page keeps the game in progress with it after every change.
web::Bytes Image() {
  const Game& g = G();
  if (g.session->Stage() != GameStage::InProgress) return {};
  return {vtrix::SavedGameImage(*g.doc)};
}

// Another tab has stored other options: the game takes them from the next rule it applies, as
// after OK in this tab. Not while this tab's own Options are open (their OK writes them all).
bool ReloadPreferences() {
  Game& g = G();
  if (g.options) return false;
  g.doc->LoadPreferences();
  return true;
}

// The history of a game taken up again: days of 2 + kNumDrugs numbers each (the day, the net
// worth, each drug's price).
bool RestoreHistory(std::vector<int> numbers) {
  constexpr std::size_t kWidth = 2 + kNumDrugs;
  if (numbers.empty() || numbers.size() % kWidth != 0) return false;
  std::vector<DayRecord> days;
  for (std::size_t at = 0; at < numbers.size(); at += kWidth) {
    DayRecord day;
    day.Day = numbers[at];
    day.NetWorth = numbers[at + 1];
    for (std::size_t d = 0; d < kNumDrugs; ++d) day.Price[d] = numbers[at + 2 + d];
    days.push_back(day);
  }
  return Doc().RestoreHistory(std::move(days));
}

// The file's bytes; none when the game could not be saved.
web::Bytes SaveBytes() {
  Game& g = G();
  std::string bytes = g.session->Save();
  if (!bytes.empty()) g.session->Saved();
  return {std::move(bytes)};
}

// --- the operations that may wait for the player ---------------------------------------

DayState NewGame(int district) { return G().session->NewGame(district); }

// Leaves a game that has ended for the opening picture.
void CloseGame() { G().session->CloseGame(); }

DayState Jet(int destination) { return G().session->Jet(destination); }

// The rank, 0 when the result did not place; the message to show is in EndMessage.
// Another tab of the page may end a game at the same moment, into the same table: the
// profile's transaction holds the page's lock across its tabs while the result is placed.
std::string g_endMessage;
int EndGame() {
  const GameEnd end = G().session->EndGame();
  g_endMessage = end.message;
  return end.rank;
}
std::string EndMessage() { return g_endMessage; }

// The police's look after a drop (DropUnits): whether they saw it, and whether the player died
// in the chase that followed.
enum class DropLook { Unseen, Seen, Killed };
DropLook PoliceLook(const std::string& name) {
  const int drug = DrugNamed(name);
  if (drug < 0) return DropLook::Unseen;
  const vtrix::DropOutcome look = vtrix::PoliceLookAtDrop(Doc(), drug);
  return look.killed ? DropLook::Killed : look.seen ? DropLook::Seen : DropLook::Unseen;
}

bool Hospital() { return vtrix::VisitHospital(Doc()); }

OpenOutcome Open(web::Bytes bytes) { return G().session->Open(bytes.data); }

// The game taken up again has changed since it was last saved: it counts as changed.
void MarkUnsaved() { G().session->MarkUnsaved(); }

// --- what the page shows that is the game's own -------------------------------------------

std::string Money(int amount) { return vtrix::DollarText(amount); }

// An enumeration's values by name, for the page.
template <class E>
struct Named {
  const char* name;
  E value;
};
template <class E, std::size_t N>
void Enum(Json& j, const char* type, const Named<E> (&values)[N]) {
  j.Key(type).Open();
  for (const Named<E>& v : values) j.Field(v.name, static_cast<int>(v.value));
  j.Close();
}

// The texts, bounds and names the page needs, from the constants the desktop uses.
JsonText Texts() {
  Json j;
  j.Open()
      .Field("clearScoresQuestion", vtrix::Tr(kClearHighScoresQuestion))
      .Field("keepGameQuestion", vtrix::Tr(CGameSession::kKeepGameQuestion))
      .Field("oneDayLeft", vtrix::Tr(CGameSession::kOneDayLeftText))
      .Field("currentLocation", vtrix::Tr(vtrix::kCurrentLocationText))
      .Field("scoreKeptUntilQuit", vtrix::Tr(vtrix::kScoreKeptUntilQuitText))
      .Field("optionsHoldUntilQuit", vtrix::Tr(vtrix::kOptionsHoldUntilQuitText))
      .Field("maxSavedGameBytes", static_cast<int>(kMaxSavedGameBytes));
  web::AddPageTexts(j);
  j.Key("enums").Open();
  Enum<DayState>(j, "DayState", {{"Dead", DayState::Dead}, {"LastDay", DayState::LastDay},
                                 {"OneDayLeft", DayState::OneDayLeft}, {"Ongoing", DayState::Ongoing}});
  Enum<OpenOutcome>(j, "OpenOutcome", {{"Loaded", OpenOutcome::Loaded}, {"Refused", OpenOutcome::Refused},
                                       {"OtherVersion", OpenOutcome::OtherVersion}});
  Enum<ChaseChoice>(j, "ChaseChoice", {{"Run", ChaseChoice::Run}, {"Fight", ChaseChoice::Fight},
                                       {"Stay", ChaseChoice::Stay}});
  Enum<DropLook>(j, "DropLook", {{"Unseen", DropLook::Unseen}, {"Seen", DropLook::Seen},
                                 {"Killed", DropLook::Killed}});
  j.Close();
  // The sounds by the number WebHost plays them with.
  static constexpr const char* kSoundNames[] = {"Dump", "CopChase", "JailDoor", "CashRegister",
                                                "Store", "Clap", "Hospital"};
  static_assert(std::size(kSoundNames) == vtrix::kNumGameSounds, "a name for every sound");
  j.Key("sounds").OpenList();
  for (const char* name : kSoundNames) j.Value(name);
  j.CloseList();
  return j.Close().Done();
}

// The page's binding: every function the page calls, by the name it calls it.
constexpr web::Binding kBinding[] = {
    web::Returns<&Texts>("texts"),
    web::Returns<&web::FormTexts>("form"),
    web::Returns<&State>("state"),
    web::Returns<&Seed>("seed"),
    web::Returns<&Money>("money"),
    web::Waits<&NewGame>("newGame"),
    web::Waits<&CloseGame>("closeGame"),
    web::Waits<&Jet>("jet"),
    web::Waits<&EndGame>("endGame"),
    web::Returns<&EndMessage>("endMessage"),
    web::Waits<&Hospital>("hospital"),
    web::Returns<&Market>("market"),
    web::Returns<&OfferBuy>("offerBuy"),
    web::Returns<&Buy>("buy"),
    web::Returns<&SellQuestion>("sellQuestion"),
    web::Returns<&Sell>("sell"),
    web::Returns<&DropQuestion>("dropQuestion"),
    web::Returns<&DropUnits>("dropUnits"),
    web::Waits<&PoliceLook>("policeLook"),
    web::Returns<&DragBuy>("dragBuy"),
    web::Returns<&DragSell>("dragSell"),
    web::Returns<&CheckAmount>("checkAmount"),
    web::Returns<&SaleFigures>("saleFigures"),
    web::Returns<&OpenGuns>("openGuns"),
    web::Returns<&GunShop>("gunShop"),
    web::Returns<&BuyGun>("buyGun"),
    web::Returns<&GunQuestion>("gunQuestion"),
    web::Returns<&GunsAway>("gunsAway"),
    web::Returns<&OpenFinances>("openFinances"),
    web::Returns<&Finances>("finances"),
    web::Returns<&FinanceQuestion>("financeQuestion"),
    web::Returns<&FinanceDo>("financeDo"),
    web::Returns<&FinanceClose>("financeClose"),
    web::Returns<&HighScores>("highScores"),
    web::Returns<&ClearScores>("clearScores"),
    web::Returns<&StorageOk>("storageOk"),
    web::Returns<&OptionsBegin>("optionsBegin"),
    web::Returns<&OptionsEntries>("optionsEntries"),
    web::Returns<&OptionsReadDrug>("optionsReadDrug"),
    web::Returns<&OptionsReadCops>("optionsReadCops"),
    web::Returns<&OptionsReadGame>("optionsReadGame"),
    web::Returns<&OptionsEnd>("optionsEnd"),
    web::Returns<&ReloadPreferences>("reloadPreferences"),
    web::Waits<&Open>("open"),
    web::Returns<&MarkUnsaved>("markUnsaved"),
    web::Returns<&RestoreHistory>("restoreHistory"),
    web::Returns<&SaveBytes>("saveBytes"),
    web::Returns<&Image>("image"),
    web::Returns<&web::UseCatalog>("useCatalog"),
    web::Returns<&web::LanguageTexts>("languageTexts"),
};
constexpr int kNumBindings = static_cast<int>(std::size(kBinding));

}  // namespace

std::string& web::ResultBuffer() {
  static std::string buffer;
  return buffer;
}

extern "C" {

// The table, as JSON: [[name, signature, waits], ...] in the order vtx_call numbers them.
EMSCRIPTEN_KEEPALIVE const char* vtx_binding() {
  Json j;
  j.OpenList();
  for (const web::Binding& b : kBinding) j.OpenList().Value(b.name).Value(b.signature).Value(b.waits).CloseList();
  web::ResultBuffer() = j.CloseList().Done().text;
  return web::ResultBuffer().c_str();
}

// Calls the table's entry `index` with the numbers its signature takes.
EMSCRIPTEN_KEEPALIVE int vtx_call(int index, int a0, int a1, int a2, int a3, int a4, int a5, int a6,
                                  int a7) {
  if (index < 0 || index >= kNumBindings) return 0;
  const int args[web::kMaxSlots] = {a0, a1, a2, a3, a4, a5, a6, a7};
  return kBinding[index].call(args);
}

// The length in bytes of the last text or bytes returned (a saved game may hold zero bytes).
EMSCRIPTEN_KEEPALIVE int vtx_out_size() { return static_cast<int>(web::ResultBuffer().size()); }

}  // extern "C"
