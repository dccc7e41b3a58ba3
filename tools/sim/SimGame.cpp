/*
 * Turns a player's preferences into a fixed list of rules and plays seeded games on one reused
 * document, with a strategy answering the engine's questions. The rules are captured by letting a
 * document read a profile and then save into a recording profile, and GamePlayer loads them back
 * through a MemoryProfile. The engine seed and the strategy seed of each game come from the run
 * seed and the game's index alone, through two rounds of a mixing function. During a game the
 * engine calls the host and day-player methods, which forward to the strategy and count chases
 * that end in jail.
 */
#include "SimGame.h"

#include "RandomRange.h"

namespace vtrix::sim {

namespace {

// Records what a document writes, in order, and reads back from that record.
class RecordingProfile final : public Profile {
 public:
  // Reads always return the fallback, so this profile only collects what is written to it.
  int ReadInt(const std::string&, const std::string&, int fallback) override { return fallback; }
  std::string ReadString(const std::string&, const std::string&,
                         const std::string& fallback) override {
    return fallback;
  }
  void WriteInt(const std::string& section, const std::string& entry, int value) override {
    entries.push_back({section, entry, std::to_string(value)});
  }
  void WriteString(const std::string& section, const std::string& entry,
                   const std::string& value) override {
    entries.push_back({section, entry, value});
  }
  void DeleteValue(const std::string&, const std::string&) override {}

  // Each write appends, so the entries keep the order the document saves them in, and a key
  // written twice appears twice.
  std::vector<Rules::Entry> entries;
};

std::uint64_t Mix(std::uint64_t z) {
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

// The multiplier gives each game and each stream its own input before mixing: 2 * index + which +
// 1 is 1 and 2 for game 0, and 3 and 4 for game 1.
std::uint64_t Stream(std::uint64_t runSeed, std::uint64_t index, std::uint64_t which) {
  return Mix(Mix(runSeed + 0x9E3779B97F4A7C15ull * (2 * index + which + 1)));
}

}  // namespace

Rules Rules::FromProfile(Profile& profile) {
  // The document reads the profile exactly as the game does; what it then saves is the
  // complete set of rules.
  CVTrixDoc doc(&profile);
  RecordingProfile record;
  // Swapping the profile after construction sends SavePreferences into the record rather than into
  // the player's profile.
  doc.SetProfile(&record);
  doc.SavePreferences();
  Rules rules;
  rules.m_entries = std::move(record.entries);
  return rules;
}

Rules Rules::Defaults() {
  MemoryProfile empty;
  return FromProfile(empty);
}

MemoryProfile Rules::ToProfile() const {
  MemoryProfile profile;
  for (const Entry& e : m_entries) profile.WriteString(e.section, e.entry, e.value);
  return profile;
}

std::vector<std::string> Rules::DifferencesFromDefaults() const {
  const Rules defaults = Defaults();
  std::vector<std::string> out;
  for (std::size_t i = 0; i < m_entries.size(); ++i) {
    const Entry& e = m_entries[i];
    // Entries are compared by position, so this relies on the same write order as the defaults,
    // and any entry past the end of the defaults is always listed.
    if (i < defaults.m_entries.size() && defaults.m_entries[i] == e) continue;
    out.push_back(e.section + "\\" + e.entry + " = " + e.value);
  }
  return out;
}

std::uint32_t GameSeed(std::uint64_t runSeed, std::uint64_t index) {
  // Only the low 32 bits of the stream are kept.
  return static_cast<std::uint32_t>(Stream(runSeed, index, 0));
}

std::uint64_t StrategySeed(std::uint64_t runSeed, std::uint64_t index) {
  return Stream(runSeed, index, 1);
}

GamePlayer::GamePlayer(const Rules& rules, StrategyKind strategy)
    : m_profile(rules.ToProfile()),
      m_doc(std::make_unique<CVTrixDoc>(&m_profile)),
      m_strategy(MakeStrategy(strategy)) {
  // Nothing of a run is written back: no high score, no preference.
  m_doc->SetProfile(nullptr);
  // The document calls back into this player's GameHost methods; the destructor clears this before
  // the document is destroyed.
  m_doc->SetHost(this);
}

GamePlayer::~GamePlayer() { m_doc->SetHost(nullptr); }

GameResult GamePlayer::Play(std::uint64_t runSeed, std::uint64_t index) {
  CVTrixDoc& doc = *m_doc;
  // The tally is cleared first because the player is reused across games and ShowChase adds to it
  // during play.
  m_result = GameResult{};
  m_result.seed = GameSeed(runSeed, index);
  SeedRandom(m_result.seed);
  m_strategy->Reset(StrategySeed(runSeed, index));

  CGameSession session(doc);
  PlayWholeGame(session, *this);

  m_result.netWorth = doc.m_nNetWorth;
  m_result.cash = doc.m_nCash;
  m_result.bank = doc.m_nBank;
  m_result.debt = doc.m_nDebt;
  m_result.health = doc.m_nHealth;
  m_result.lastDay = doc.m_nDay;
  // deathDay stays 0 for a player alive at the end, which is what Died() tests.
  if (doc.m_nHealth <= 0) m_result.deathDay = doc.m_nDay;
  return m_result;
}

int GamePlayer::StartDistrict() { return m_strategy->StartDistrict(); }

void GamePlayer::PlayDay(CGameSession& session) {
  m_strategy->PlayDay(session.Doc(), session.IsLastDay(), session.ServicesHere());
}

int GamePlayer::NextDistrict(CGameSession& session) {
  return m_strategy->NextDistrict(session.Doc());
}

bool GamePlayer::AskYesNo(const std::string& question) {
  return m_strategy->Accept(*m_doc, ReadOffer(question));
}

ChaseChoice GamePlayer::ChooseInChase(const ChaseView& chase) {
  // The chase's start day is remembered so that ShowChase can tell whether the day moved on during
  // it.
  if (chase.round == 0) m_chaseDay = m_doc->m_nDay;
  // From kChaseGiveUpRound on, the strategy is no longer asked and the player stays; a Fight when
  // fighting is not possible becomes Run.
  ChaseMove move = chase.round >= kChaseGiveUpRound ? ChaseMove::Stay
                                                    : m_strategy->Move(*m_doc, chase, chase.round);
  if (move == ChaseMove::Fight && !chase.canFight) move = ChaseMove::Run;
  return move == ChaseMove::Run ? ChaseChoice::Run
         : move == ChaseMove::Fight ? ChaseChoice::Fight
                                    : ChaseChoice::Stay;
}

void GamePlayer::ShowChase(const ChaseView& chase) {
  // Only a spell in jail moves the day on inside a chase.
  if (!chase.over || m_doc->m_nDay <= m_chaseDay) return;
  ++m_result.jailCount;
  const int day = m_chaseDay;
  // A jail spell on a day outside 1 to 63 still counts in jailCount but sets no bit.
  if (day >= 1 && day < 64) m_result.jailDays |= std::uint64_t{1} << day;
}

}  // namespace vtrix::sim
