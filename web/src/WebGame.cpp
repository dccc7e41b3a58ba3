// The page's way into the engine: one game, its flow, the trade rules and persistence, as C
// functions. Reads and trades that never ask the player return at once (figures and rows as
// JSON text); the operations that may ask (a new day, a drop the police may see, the hospital,
// the end of a game, opening a file) are called with ccall(..., {async: true}), since they wait
// for the page's answers. No rule or text of the game is decided here: each function hands the
// engine's answer through.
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
#include "WebProfile.h"

namespace {

// A small JSON writer: the page parses what these functions return.
class Json {
 public:
  Json& Open() { Sep(); m_text += '{'; m_first = true; return *this; }
  Json& Close() { m_text += '}'; m_first = false; return *this; }
  Json& OpenList() { Sep(); m_text += '['; m_first = true; return *this; }
  Json& CloseList() { m_text += ']'; m_first = false; return *this; }
  Json& Key(const char* key) { Sep(); Str(key); m_text += ':'; m_first = true; return *this; }
  Json& Value(const std::string& text) { Sep(); Str(text); return *this; }
  Json& Value(const char* text) { return Value(std::string(text)); }
  Json& Value(int n) { Sep(); m_text += std::to_string(n); return *this; }
  Json& Value(bool b) { Sep(); m_text += b ? "true" : "false"; return *this; }
  template <class T>
  Json& Field(const char* key, const T& value) { return Key(key).Value(value); }
  std::string Text() const { return m_text; }

 private:
  void Sep() {
    if (!m_first) m_text += ',';
    m_first = false;
  }
  void Str(const std::string& s) {
    m_text += '"';
    for (unsigned char c : s) {
      if (c == '"' || c == '\\') {
        m_text += '\\';
        m_text += static_cast<char>(c);
      } else if (c < 0x20) {
        static const char digits[] = "0123456789abcdef";
        m_text += "\\u00";
        m_text += digits[c >> 4];
        m_text += digits[c & 15];
      } else {
        m_text += static_cast<char>(c);
      }
    }
    m_text += '"';
  }
  std::string m_text;
  bool m_first = true;
};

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

std::string QuestionJson(const vtrix::AmountQuestion& q) {
  Json j;
  Question(j, q);
  return j.Text();
}

int DrugNamed(const std::string& name) { return vtrix::FindDrugFirst(Doc(), name); }

// --- the main screen -------------------------------------------------------------------

std::string State() {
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
      .Field("oneDayLeftText", CGameSession::kOneDayLeftText)
      .Field("log", g.host.LogText());
  j.Key("districts").OpenList();
  for (const District& d : doc.m_arrDistricts) j.Value(d.Name);
  j.CloseList();
  j.Key("history").OpenList();
  for (const DayRecord& day : doc.History().Days()) {
    j.OpenList().Value(day.Day).Value(day.NetWorth);
    for (int price : day.Price) j.Value(price);
    j.CloseList();
  }
  j.CloseList();
  j.Key("drugNames").OpenList();
  for (const DrugType& d : doc.m_arrDrugs) j.Value(d.Name);
  j.CloseList();
  return j.Close().Text();
}

void Seed(unsigned seed) { SeedRandom(seed); }

// --- the drug market -------------------------------------------------------------------

std::string Market() {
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
  return j.CloseList().Close().Text();
}

std::string OfferBuy(const std::string& name) {
  const int drug = DrugNamed(name);
  if (drug < 0) return "null";
  const vtrix::BuyOffer offer = vtrix::OfferBuy(Doc(), drug);
  Json j;
  j.Open().Field("refusal", offer.refusal).Key("question");
  Question(j, offer.question);
  return j.Close().Text();
}

int Buy(const std::string& name, int n) {
  const int drug = DrugNamed(name);
  return drug < 0 ? 0 : vtrix::BuyDrug(Doc(), drug, n);
}

std::string SellQuestion(const std::string& name) {
  const int drug = DrugNamed(name);
  return drug < 0 ? "null" : QuestionJson(vtrix::SellQuestion(Doc(), drug));
}

int Sell(const std::string& name, int n) {
  const int drug = DrugNamed(name);
  return drug < 0 ? 0 : vtrix::SellDrug(Doc(), drug, n);
}

std::string DropQuestion(const std::string& name) {
  const int drug = DrugNamed(name);
  return drug < 0 ? "null" : QuestionJson(vtrix::DropQuestion(Doc(), drug));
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

std::string CheckAmount(const std::string& text, int lo, int hi) {
  const vtrix::AmountCheck check = vtrix::CheckAmountText(text, lo, hi);
  Json j;
  return j.Open()
      .Field("ok", check.kind == vtrix::AmountCheck::Kind::Ok)
      .Field("amount", check.amount)
      .Field("message", check.message)
      .Close()
      .Text();
}

std::string SaleFigures(int price, int avg, int n) {
  Json j;
  return j.Open()
      .Field("payout", vtrix::DollarText(vtrix::SalePayout(price, n)))
      .Field("profit", vtrix::DollarText(vtrix::SaleProfit(price, avg, n)))
      .Close()
      .Text();
}

// --- the gun shop ----------------------------------------------------------------------

void OpenGuns() { vtrix::OpenGunShop(Doc()); }

std::string GunShop() {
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
  return j.CloseList().Close().Text();
}

std::string BuyGun(const std::string& name) {
  const int gun = vtrix::FindGun(Doc(), name);
  if (gun < 0) return "null";
  const vtrix::GunPurchase bought = vtrix::BuyGun(Doc(), gun);
  Json j;
  return j.Open().Field("bought", bought.bought).Field("refusal", bought.refusal).Close().Text();
}

std::string GunQuestion(const std::string& name, bool sell) {
  const int gun = vtrix::FindGun(Doc(), name);
  if (gun < 0) return "null";
  return QuestionJson(sell ? vtrix::SellGunsQuestion(Doc(), gun) : vtrix::DropGunsQuestion(Doc(), gun));
}

int GunsAway(const std::string& name, bool sell, int n) {
  const int gun = vtrix::FindGun(Doc(), name);
  if (gun < 0) return 0;
  return sell ? vtrix::SellGuns(Doc(), gun, n) : vtrix::DropGuns(Doc(), gun, n);
}

// --- finances: copies until Done --------------------------------------------------------

void OpenFinances() { G().finances = vtrix::OpenFinances(Doc()); }

std::string Finances() {
  const Game& g = G();
  if (!g.finances) return "null";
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
      .Text();
}

// kind: "deposit", "withdraw", "borrow", "repay". Either a refusal or the question.
std::string FinanceQuestion(const std::string& kind) {
  Game& g = G();
  if (!g.finances) return "null";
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
  return j.Close().Text();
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

std::string HighScores() {
  Json j;
  j.OpenList();
  for (const HighScoreRow& row : ReadHighScores(G().profile))
    j.Open().Field("slot", row.Slot).Field("name", row.Name).Field("money", row.Money)
        .Field("alive", row.Alive).Close();
  return j.CloseList().Text();
}

void ClearScores() { ClearHighScores(G().profile); }

bool StorageOk() { return G().profile.TakeWritesOk(); }

// --- Options: a working copy until OK ---------------------------------------------------

// A check box as the readers take it.
std::string Check(bool on) { return on ? "1" : "0"; }

// The page's Options boxes by the preference each edits, in the order the page passes them.
// The drug and game boxes are read in that order; the police boxes in the desktop's order.
constexpr const char* kPageDrugEntries[] = {"Cheap", "Expensive", "CheapStr", "MaxPrice", "MinPrice", "Name"};
constexpr const char* kPageCopEntries[] = {"EscapeProb", "DeputyEscape", "HitProb", "DeputyHit",
                                           "DropProb",   "JailCard",     "Toughness", "Damage"};
constexpr int kPageCopReadOrder[] = {7, 1, 3, 4, 0, 2, 5, 6};
constexpr const char* kPageGameEntries[] = {"ShowMessages", "MaxDragDrop", "LoanMultiplier", "MinLoanAmount"};

const vtrix::NumberPreference& NumberRow(const char* entry) { return *vtrix::FindNumberPreference(entry); }
const vtrix::DrugPreference& DrugRow(const char* entry) { return *vtrix::FindDrugPreference(entry); }
std::string DrugText(const DrugType& row, const char* entry) {
  const vtrix::DrugPreference& e = DrugRow(entry);
  return e.text ? row.*e.text : std::to_string(row.*e.number);
}
bool DrugFlag(const DrugType& row, const char* entry) { return row.*DrugRow(entry).number != 0; }

void OptionsBegin() { G().options = vtrix::PreferencesEdit::FromDocument(Doc()); }

std::string OptionsEntries() {
  Game& g = G();
  if (!g.options) return "null";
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
  return j.Close().Text();
}

// What a reader answers: "" when its entries were taken, else the refused box (its place in
// the order the page passes them) and the message that says why.
template <std::size_t N>
std::string RefusalJson(const std::optional<vtrix::Refusal>& refused, const char* const (&boxes)[N]) {
  if (!refused) return "";
  int field = 0;
  while (field < static_cast<int>(N) && std::string_view(boxes[field]) != refused->entry) ++field;
  Json j;
  return j.Open().Field("field", field).Field("message", refused->message).Close().Text();
}

std::string OptionsReadDrug(int row, bool cheap, bool expensive, const std::string& cheapStr,
                            const std::string& maxPrice, const std::string& minPrice,
                            const std::string& name) {
  Game& g = G();
  if (!g.options || row < 0 || row >= kNumDrugs) return "";
  const std::string texts[] = {Check(cheap), Check(expensive), cheapStr, maxPrice, minPrice, name};
  vtrix::DrugEntries entries;
  for (std::size_t i = 0; i < std::size(kPageDrugEntries); ++i) entries.emplace_back(&DrugRow(kPageDrugEntries[i]), texts[i]);
  return RefusalJson(vtrix::ReadDrugEntries(entries, g.options->m_arrDrugs[row]), kPageDrugEntries);
}

std::string OptionsReadCops(const std::string& t0, const std::string& t1, const std::string& t2,
                            const std::string& t3, const std::string& t4, const std::string& t5,
                            const std::string& t6, const std::string& t7) {
  Game& g = G();
  if (!g.options) return "";
  const std::string* texts[] = {&t0, &t1, &t2, &t3, &t4, &t5, &t6, &t7};
  vtrix::NumberEntries entries;
  for (const int box : kPageCopReadOrder) entries.emplace_back(&NumberRow(kPageCopEntries[box]), *texts[box]);
  return RefusalJson(vtrix::ReadNumberEntries(entries, *g.options), kPageCopEntries);
}

std::string OptionsReadGame(bool showMessages, bool maxDragDrop, const std::string& multiplier,
                            const std::string& minLoan) {
  Game& g = G();
  if (!g.options) return "";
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

// The texts and bounds the page shows and keeps that are the game's own.
std::string Texts() {
  Json j;
  return j.Open()
      .Field("clearScoresQuestion", kClearHighScoresQuestion)
      .Field("keepGameQuestion", CGameSession::kKeepGameQuestion)
      .Field("oneDayLeft", CGameSession::kOneDayLeftText)
      .Field("maxSavedGameBytes", static_cast<int>(kMaxSavedGameBytes))
      .Close()
      .Text();
}

// The game as a saved game's bytes, touching nothing (not even what a real save marks): the
// page keeps the game in progress with it after every change.
std::string Image() {
  const Game& g = G();
  if (g.session->Stage() != GameStage::InProgress) return std::string();
  return vtrix::SavedGameImage(*g.doc);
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
bool RestoreHistory(const int* numbers, int count) {
  constexpr int kWidth = 2 + kNumDrugs;
  if (numbers == nullptr || count <= 0 || count % kWidth != 0) return false;
  std::vector<DayRecord> days;
  for (int at = 0; at < count; at += kWidth) {
    DayRecord day;
    day.Day = numbers[at];
    day.NetWorth = numbers[at + 1];
    for (int d = 0; d < kNumDrugs; ++d) day.Price[static_cast<std::size_t>(d)] = numbers[at + 2 + d];
    days.push_back(day);
  }
  return Doc().RestoreHistory(std::move(days));
}

// The file's bytes; none when the game could not be saved.
std::string SaveBytes() {
  Game& g = G();
  std::string bytes = g.session->Save();
  if (!bytes.empty()) g.session->Saved();
  return bytes;
}

}  // namespace

// The operations that may wait for the player. Each returns what the engine says.
extern "C" {

EMSCRIPTEN_KEEPALIVE int vtx_new_game(int district) {
  return static_cast<int>(G().session->NewGame(district));
}

// Leaves a game that has ended for the opening picture.
EMSCRIPTEN_KEEPALIVE int vtx_close_game() {
  G().session->CloseGame();
  return 0;
}

EMSCRIPTEN_KEEPALIVE int vtx_jet(int destination) {
  return static_cast<int>(G().session->Jet(destination));
}

// The rank, 0 when the result did not place; the message to show is in vtx_end_message.
// Another tab of the page may end a game at the same moment, into the same table: the
// profile's transaction holds the page's lock across its tabs while the result is placed.
static std::string g_endMessage;
EMSCRIPTEN_KEEPALIVE int vtx_end_game() {
  const GameEnd end = G().session->EndGame();
  g_endMessage = end.message;
  return end.rank;
}

// The police's look after a drop (dropUnits): 1 when they saw it and a chase ran, 2 when the
// player died in that chase; 0 otherwise.
EMSCRIPTEN_KEEPALIVE int vtx_police_look(int drug) {
  CVTrixDoc& doc = Doc();
  if (drug < 0 || drug >= kNumDrugs) return 0;
  const vtrix::DropOutcome look = vtrix::PoliceLookAtDrop(doc, drug);
  return look.killed ? 2 : look.seen ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE int vtx_hospital() { return vtrix::VisitHospital(Doc()) ? 1 : 0; }

// 0 loaded, 1 refused (the game in progress kept), 2 another version (a new game started).
EMSCRIPTEN_KEEPALIVE int vtx_open(const char* bytes, int size) {
  Game& g = G();
  const OpenOutcome outcome =
      g.session->Open(std::string_view(bytes, size < 0 ? 0 : static_cast<std::size_t>(size)));
  return outcome == OpenOutcome::Loaded ? 0 : outcome == OpenOutcome::Refused ? 1 : 2;
}

}  // extern "C"

namespace {
std::string EndMessage() { return g_endMessage; }
int DrugIndex(const std::string& name) { return DrugNamed(name); }
}  // namespace

// The reads and trades that never ask, called straight from the page. A text comes back in one
// buffer that the page copies out before its next call; vtx_out_size tells its length in bytes
// (a saved game may hold zero bytes).
namespace {
std::string g_out;
const char* Out(std::string text) {
  g_out = std::move(text);
  return g_out.c_str();
}
}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE int vtx_out_size() { return static_cast<int>(g_out.size()); }
EMSCRIPTEN_KEEPALIVE const char* vtx_state() { return Out(State()); }
EMSCRIPTEN_KEEPALIVE void vtx_seed(unsigned seed) { Seed(seed); }
EMSCRIPTEN_KEEPALIVE const char* vtx_market() { return Out(Market()); }
EMSCRIPTEN_KEEPALIVE const char* vtx_offer_buy(const char* name) { return Out(OfferBuy(name)); }
EMSCRIPTEN_KEEPALIVE int vtx_buy(const char* name, int n) { return Buy(name, n); }
EMSCRIPTEN_KEEPALIVE const char* vtx_sell_question(const char* name) { return Out(SellQuestion(name)); }
EMSCRIPTEN_KEEPALIVE int vtx_sell(const char* name, int n) { return Sell(name, n); }
EMSCRIPTEN_KEEPALIVE const char* vtx_drop_question(const char* name) { return Out(DropQuestion(name)); }
EMSCRIPTEN_KEEPALIVE int vtx_drug_index(const char* name) { return DrugIndex(name); }
EMSCRIPTEN_KEEPALIVE int vtx_drop_units(const char* name, int n) { return DropUnits(name, n); }
EMSCRIPTEN_KEEPALIVE int vtx_drag_buy(const char* name) { return DragBuy(name); }
EMSCRIPTEN_KEEPALIVE int vtx_drag_sell(const char* name) { return DragSell(name); }
EMSCRIPTEN_KEEPALIVE const char* vtx_check_amount(const char* text, int lo, int hi) {
  return Out(CheckAmount(text, lo, hi));
}
EMSCRIPTEN_KEEPALIVE const char* vtx_sale_figures(int price, int avg, int n) {
  return Out(SaleFigures(price, avg, n));
}
EMSCRIPTEN_KEEPALIVE void vtx_open_guns() { OpenGuns(); }
EMSCRIPTEN_KEEPALIVE const char* vtx_gun_shop() { return Out(GunShop()); }
EMSCRIPTEN_KEEPALIVE const char* vtx_buy_gun(const char* name) { return Out(BuyGun(name)); }
EMSCRIPTEN_KEEPALIVE const char* vtx_gun_question(const char* name, int sell) {
  return Out(GunQuestion(name, sell != 0));
}
EMSCRIPTEN_KEEPALIVE int vtx_guns_away(const char* name, int sell, int n) {
  return GunsAway(name, sell != 0, n);
}
EMSCRIPTEN_KEEPALIVE void vtx_open_finances() { OpenFinances(); }
EMSCRIPTEN_KEEPALIVE const char* vtx_finances() { return Out(Finances()); }
EMSCRIPTEN_KEEPALIVE const char* vtx_finance_question(const char* kind) {
  return Out(FinanceQuestion(kind));
}
EMSCRIPTEN_KEEPALIVE int vtx_finance_do(const char* kind, int amount) {
  return FinanceDo(kind, amount) ? 1 : 0;
}
EMSCRIPTEN_KEEPALIVE void vtx_finance_close(int done) { FinanceClose(done != 0); }
EMSCRIPTEN_KEEPALIVE const char* vtx_high_scores() { return Out(HighScores()); }
EMSCRIPTEN_KEEPALIVE void vtx_clear_scores() { ClearScores(); }
EMSCRIPTEN_KEEPALIVE int vtx_storage_ok() { return StorageOk() ? 1 : 0; }
EMSCRIPTEN_KEEPALIVE void vtx_options_begin() { OptionsBegin(); }
EMSCRIPTEN_KEEPALIVE const char* vtx_options_entries() { return Out(OptionsEntries()); }
EMSCRIPTEN_KEEPALIVE const char* vtx_options_read_drug(int row, int cheap, int expensive,
                                                       const char* cheapStr, const char* maxPrice,
                                                       const char* minPrice, const char* name) {
  return Out(OptionsReadDrug(row, cheap != 0, expensive != 0, cheapStr, maxPrice, minPrice, name));
}
EMSCRIPTEN_KEEPALIVE const char* vtx_options_read_cops(const char* t0, const char* t1,
                                                       const char* t2, const char* t3,
                                                       const char* t4, const char* t5,
                                                       const char* t6, const char* t7) {
  return Out(OptionsReadCops(t0, t1, t2, t3, t4, t5, t6, t7));
}
EMSCRIPTEN_KEEPALIVE const char* vtx_options_read_game(int showMessages, int maxDragDrop,
                                                       const char* multiplier, const char* minLoan) {
  return Out(OptionsReadGame(showMessages != 0, maxDragDrop != 0, multiplier, minLoan));
}
EMSCRIPTEN_KEEPALIVE int vtx_options_end(int apply) { return OptionsEnd(apply != 0) ? 1 : 0; }
EMSCRIPTEN_KEEPALIVE const char* vtx_save_bytes() { return Out(SaveBytes()); }
EMSCRIPTEN_KEEPALIVE const char* vtx_end_message() { return Out(EndMessage()); }
EMSCRIPTEN_KEEPALIVE const char* vtx_texts() { return Out(Texts()); }
EMSCRIPTEN_KEEPALIVE const char* vtx_image() { return Out(Image()); }
// The game taken up again has changed since it was last saved: it counts as changed.
EMSCRIPTEN_KEEPALIVE void vtx_mark_unsaved() { G().session->MarkUnsaved(); }
EMSCRIPTEN_KEEPALIVE int vtx_reload_preferences() { return ReloadPreferences() ? 1 : 0; }
EMSCRIPTEN_KEEPALIVE int vtx_restore_history(const int* numbers, int count) {
  return RestoreHistory(numbers, count) ? 1 : 0;
}

}  // extern "C"
