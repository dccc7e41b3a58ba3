// Ranking a result into the eleven-slot table, the name question, and the table's reading
// and clearing.
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "HighScores.h"
#include "Profile.h"
#include "Session.h"
#include "TestSupport.h"
#include "VTrixDoc.h"

namespace {

// Also records the name the dialog was opened with, and runs onName while it is open.
class NameHost : public vtrix_test::ScriptedHost {
 public:
  // Records the name the dialog opened with before the scripted answer replaces it. onName runs
  // while the dialog is open, so a test can have another game write the table at exactly that
  // moment.
  bool AskPlayerName(std::string& name, const std::string& rank) override {
    offered.push_back(name);
    if (onName) onName();
    return ScriptedHost::AskPlayerName(name, rank);
  }
  std::vector<std::string> offered;
  std::function<void()> onName;
};

// Slots are numbered from 1, each under its own section.
std::string Section(int slot) { return "HiScores\\" + std::to_string(slot); }

// One slot as stored: "-" for a slot with no value at all.
std::string Slot(MemoryProfile& p, int slot) {
  const std::string s = Section(slot);
  // A slot shows "-" only when all three values are missing. A stored empty name still shows, with
  // "?" or 0 standing in for any other missing value.
  if (!p.Has(s, "Name") && !p.Has(s, "Money") && !p.Has(s, "Alive")) return "-";
  return p.ReadString(s, "Name", "?") + " " + std::to_string(p.ReadInt(s, "Money", 0)) + " " +
         p.ReadString(s, "Alive", "?");
}

std::vector<std::string> Table(MemoryProfile& p) {
  std::vector<std::string> rows;
  // Always 11 strings, one per slot in order, so the tests can compare whole tables.
  for (int slot = 1; slot <= kHighScoreSlots; ++slot) rows.push_back(Slot(p, slot));
  return rows;
}

class HighScoresTest : public ::testing::Test {
 protected:
  // The document is built on the in-memory profile, so RecordHighScore reads and writes the tables
  // these tests inspect.
  HighScoresTest() : doc(&profile) { doc.SetHost(&host); }

  void Fill(int slot, const std::string& name, int money, const std::string& alive = "Yes") {
    profile.WriteString(Section(slot), "Name", name);
    profile.WriteInt(Section(slot), "Money", money);
    profile.WriteString(Section(slot), "Alive", alive);
  }
  // Slots 1..count hold "P1".."Pn" with 1100, 1000, ... 100 less per slot.
  void FillTop(int count) {
    // Slot 1 gets 1100, and each slot after it 100 less, down to 100 in slot 11 of a full table.
    for (int slot = 1; slot <= count; ++slot) Fill(slot, "P" + std::to_string(slot), 1200 - 100 * slot);
  }

  MemoryProfile profile;
  CVTrixDoc doc;
  NameHost host;
};

// On an empty table even a negative result ranks first. The host is asked with "Number 1", and the
// answer becomes both the document's player name and slot 1's name.
TEST_F(HighScoresTest, TheFirstResultOfAnEmptyTableRanksFirstEvenWhenNegative) {
  doc.m_nNetWorth = -3500;
  host.nameAnswer = "Ann";
  EXPECT_EQ(doc.RecordHighScore(), "You kick ass!  You rank number 1");
  EXPECT_EQ(host.ranks, std::vector<std::string>{"Number 1"});
  EXPECT_EQ(doc.m_strPlayerName, "Ann");
  const std::vector<std::string> want = {"Ann -3500 Yes", "-", "-", "-", "-", "-",
                                         "-",             "-", "-", "-", "-"};
  EXPECT_EQ(Table(profile), want);
}

// A result equal to an entry goes above it. Ann's 900 takes slot 3, and P3's 900 and everything
// after it move down one.
TEST_F(HighScoresTest, AnEqualResultTakesTheSlotAndMovesTheRestDown) {
  FillTop(5);  // 1100 1000 900 800 700
  doc.m_nNetWorth = 900;
  host.nameAnswer = "Ann";
  EXPECT_EQ(doc.RecordHighScore(), "You kick ass!  You rank number 3");
  const std::vector<std::string> want = {"P1 1100 Yes", "P2 1000 Yes", "Ann 900 Yes",
                                         "P3 900 Yes",  "P4 800 Yes",  "P5 700 Yes",
                                         "-",           "-",           "-",
                                         "-",           "-"};
  EXPECT_EQ(Table(profile), want);
}

// 99 is below the full table's last entry of 100. No name is asked, nothing is written (the
// profile keeps its size), and the player name stays empty.
TEST_F(HighScoresTest, ResultBelowAFullTableDoesNotPlace) {
  FillTop(11);  // the last is 100
  const std::vector<std::string> before = Table(profile);
  const std::size_t values = profile.Size();
  doc.m_nNetWorth = 99;
  host.nameAnswer = "Ann";
  EXPECT_EQ(doc.RecordHighScore(), "You didn't place this time");
  EXPECT_TRUE(host.ranks.empty());
  EXPECT_EQ(Table(profile), before);
  EXPECT_EQ(profile.Size(), values);
  EXPECT_EQ(doc.m_strPlayerName, "");
}

// Ranking first in a full table moves slots 1 to 10 down one, so P11's 100 drops off the end.
TEST_F(HighScoresTest, RankOneOfAFullTableDropsTheLastEntry) {
  FillTop(11);
  doc.m_nNetWorth = 5000;
  host.nameAnswer = "Ann";
  EXPECT_EQ(doc.RecordHighScore(), "You kick ass!  You rank number 1");
  std::vector<std::string> want = {"Ann 5000 Yes"};
  for (int slot = 1; slot <= 10; ++slot)
    want.push_back("P" + std::to_string(slot) + " " + std::to_string(1200 - 100 * slot) + " Yes");
  EXPECT_EQ(Table(profile), want);
}

// 150 lies between P10's 200 and P11's 100, so it replaces P11 and nothing moves.
TEST_F(HighScoresTest, TheLastSlotCanBeWon) {
  FillTop(11);
  doc.m_nNetWorth = 150;
  host.nameAnswer = "Ann";
  EXPECT_EQ(doc.RecordHighScore(), "You kick ass!  You rank number 11");
  EXPECT_EQ(Slot(profile, 10), "P10 200 Yes");
  EXPECT_EQ(Slot(profile, 11), "Ann 150 Yes");
}

TEST_F(HighScoresTest, RankTwoWithOneSlotFilledLeavesTheRestEmpty) {
  FillTop(1);
  doc.m_nNetWorth = -3500;
  // With no name answer scripted, the stored name is empty, so slot 2 reads with a leading space.
  EXPECT_EQ(doc.RecordHighScore(), "You kick ass!  You rank number 2");
  const std::vector<std::string> want = {"P1 1100 Yes", " -3500 Yes", "-", "-", "-", "-",
                                         "-",           "-",          "-", "-", "-"};
  EXPECT_EQ(Table(profile), want);
}

// The moving stops once an empty entry has been moved: a slot below a gap in a hand-edited
// table keeps its entry.
TEST_F(HighScoresTest, MovingStopsAtAnEmptyEntry) {
  // Slot 2 is empty, so A moves into it and the moving stops, leaving C in slot 3. No name answer
  // is scripted, so the preset player name is the one stored.
  Fill(1, "A", 1000);
  Fill(3, "C", 500);
  doc.m_nNetWorth = 2000;
  doc.m_strPlayerName = "Ann";
  EXPECT_EQ(doc.RecordHighScore(), "You kick ass!  You rank number 1");
  EXPECT_EQ(Slot(profile, 1), "Ann 2000 Yes");
  EXPECT_EQ(Slot(profile, 2), "A 1000 Yes");
  EXPECT_EQ(Slot(profile, 3), "C 500 Yes");
  EXPECT_EQ(Slot(profile, 4), "-");
}

// Clearing the profile each case makes every result rank first, so slot 1 holds the Alive value
// for that case's health.
TEST_F(HighScoresTest, AliveIsWhetherHealthIsAboveZero) {
  const struct {
    int health;
    const char* alive;
  } cases[] = {{100, "Yes"}, {1, "Yes"}, {0, "No"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.health);
    profile.Clear();
    doc.m_nHealth = c.health;
    doc.RecordHighScore();
    EXPECT_EQ(profile.ReadString(Section(1), "Alive", "?"), c.alive);
  }
}

// The dialog is offered the remembered name. Closing it without Continue keeps Rita and stores
// her. Next time Rita is offered again, Bob's answer replaces her, and 20 beats 10, so Rita moves
// to slot 2.
TEST_F(HighScoresTest, TheRememberedNameIsOfferedAndKeptWithoutContinue) {
  doc.m_nNetWorth = 10;
  doc.m_strPlayerName = "Rita";
  host.nameAnswer.reset();  // closed without Continue
  doc.RecordHighScore();
  EXPECT_EQ(host.offered, std::vector<std::string>{"Rita"});
  EXPECT_EQ(doc.m_strPlayerName, "Rita");
  EXPECT_EQ(Slot(profile, 1), "Rita 10 Yes");

  host.nameAnswer = "Bob";
  doc.m_nNetWorth = 20;
  doc.RecordHighScore();
  EXPECT_EQ(host.offered.back(), "Rita");
  EXPECT_EQ(doc.m_strPlayerName, "Bob");
  EXPECT_EQ(Slot(profile, 1), "Bob 20 Yes");
  EXPECT_EQ(Slot(profile, 2), "Rita 10 Yes");
}

// With no host there is no name question, so the remembered name goes into the table.
TEST_F(HighScoresTest, WithoutScreensTheRememberedNameIsStored) {
  doc.SetHost(nullptr);
  doc.m_strPlayerName = "Rita";
  doc.m_nNetWorth = 10;
  EXPECT_EQ(doc.RecordHighScore(), "You kick ass!  You rank number 1");
  EXPECT_EQ(Slot(profile, 1), "Rita 10 Yes");
}

// Without a profile there is no table: the message is empty, no rank is asked and the name stays
// unset.
TEST_F(HighScoresTest, WithoutAProfileNothingHappens) {
  CVTrixDoc noProfile;
  noProfile.SetHost(&host);
  host.nameAnswer = "Ann";
  EXPECT_EQ(noProfile.RecordHighScore(), "");
  EXPECT_TRUE(host.ranks.empty());
  EXPECT_EQ(noProfile.m_strPlayerName, "");
}

// A stored empty name is a name; only all three missing values make a slot empty.
TEST_F(HighScoresTest, ReadingSkipsEmptySlotsOnly) {
  Fill(1, "A", 1000);
  Fill(4, "", -5, "No");
  // A slot with only Money at kEmptyScoreMoney is skipped when read, even though Slot would not
  // show it as "-".
  profile.WriteInt(Section(6), "Money", kEmptyScoreMoney);  // as Clear leaves it
  const std::vector<HighScoreRow> rows = ReadHighScores(profile);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].Slot, 1);
  EXPECT_EQ(rows[0].Name, "A");
  EXPECT_EQ(rows[0].Money, 1000);
  EXPECT_EQ(rows[0].Alive, "Yes");
  EXPECT_EQ(rows[1].Slot, 4);
  EXPECT_EQ(rows[1].Name, "");
  EXPECT_EQ(rows[1].Money, -5);
  EXPECT_EQ(rows[1].Alive, "No");
}

// Clearing removes Name and Alive and sets Money to kEmptyScoreMoney in every slot. Reading then
// yields no rows, and -3500 still ranks first.
TEST_F(HighScoresTest, ClearEmptiesEverySlotAndTheNextResultRanksFirst) {
  FillTop(11);
  ClearHighScores(profile);
  EXPECT_TRUE(ReadHighScores(profile).empty());
  for (int slot = 1; slot <= kHighScoreSlots; ++slot) {
    EXPECT_FALSE(profile.Has(Section(slot), "Name"));
    EXPECT_FALSE(profile.Has(Section(slot), "Alive"));
    EXPECT_EQ(profile.ReadInt(Section(slot), "Money", 0), kEmptyScoreMoney);
  }
  doc.m_nNetWorth = -3500;
  EXPECT_EQ(doc.RecordHighScore(), "You kick ass!  You rank number 1");
  EXPECT_EQ(ReadHighScores(profile).size(), 1u);
}

// --- the end of a game as one transaction on a store other games write too ---

// A store shared with other games: what it did, in order, and what another game writes into
// it before the next refresh or transaction.
class SharedProfile : public MemoryProfile {
 public:
  void Refresh() override {
    calls.push_back("refresh");
    // Models a reread of the store that picks up whatever another game wrote since the last one.
    OthersWrite();
  }
  // Another game's pending write lands before the change runs, so the change sees it. Writes
  // during the change are marked inside. The change is applied in memory whether or not storable
  // says it could be kept.
  bool Transact(const std::function<void(Profile&)>& change) override {
    calls.push_back("transact");
    OthersWrite();
    m_inTransaction = true;
    change(*this);
    m_inTransaction = false;
    return storable;
  }
  void WriteString(const std::string& section, const std::string& entry, const std::string& value) override {
    // Logs any write made outside a transaction, so tests can show the end of a game writes only
    // inside one.
    if (!m_inTransaction) calls.push_back("write outside");
    MemoryProfile::WriteString(section, entry, value);
  }
  void WriteInt(const std::string& section, const std::string& entry, int value) override {
    if (!m_inTransaction) calls.push_back("write outside");
    MemoryProfile::WriteInt(section, entry, value);
  }

  std::vector<std::string> calls;
  std::function<void()> othersWrite;   // once, at the next refresh or transaction
  // Returned by Transact, to model a store that cannot be saved.
  bool storable = true;

 private:
  void OthersWrite() {
    if (!othersWrite) return;
    // The function is moved out and cleared before it runs, so it runs once and may itself set a
    // new othersWrite without that being lost.
    auto write = std::move(othersWrite);
    othersWrite = nullptr;
    write();
  }
  bool m_inTransaction = false;
};

class SharedTableTest : public ::testing::Test {
 protected:
  SharedTableTest() : doc(&profile) { doc.SetHost(&host); }
  void Fill(int slot, const std::string& name, int money) {
    // Calls the base writes directly so setup bypasses the logging overrides and never shows as
    // "write outside".
    profile.MemoryProfile::WriteString(Section(slot), "Name", name);
    profile.MemoryProfile::WriteInt(Section(slot), "Money", money);
    profile.MemoryProfile::WriteString(Section(slot), "Alive", "Yes");
  }
  SharedProfile profile;
  CVTrixDoc doc;
  NameHost host;
};

// Another game ranks while the player types a name: the name is asked once, with the rank
// the table gave when the game ended, and the result is placed where the table stands by the
// time it is written, keeping the other game's entry.
TEST_F(SharedTableTest, AScoreRankedElsewhereWhileTheNameIsAskedIsKept) {
  Fill(1, "Old", 5000);
  doc.m_nNetWorth = 3000;
  host.nameAnswer = "Me";
  // The other game's write is queued while the name is asked, so it lands at the transaction.
  // Other's 9000 takes slot 1 and Old moves to slot 2. The name was asked as "Number 2" from the
  // refreshed table, but 3000 is placed third.
  host.onName = [this] { profile.othersWrite = [this] {
    Fill(2, "Old", 5000);
    Fill(1, "Other", 9000);
  }; };
  const GameEnd end = RecordGameEnd(doc);
  EXPECT_EQ(host.ranks, std::vector<std::string>{"Number 2"}) << "asked once";
  EXPECT_EQ(end.rank, 3);
  EXPECT_EQ(end.message, "You kick ass!  You rank number 3");
  EXPECT_TRUE(end.stored);
  EXPECT_EQ(profile.calls, (std::vector<std::string>{"refresh", "transact"}));
  EXPECT_EQ(Table(profile)[0], "Other 9000 Yes");
  EXPECT_EQ(Table(profile)[1], "Old 5000 Yes");
  EXPECT_EQ(Table(profile)[2], "Me 3000 Yes");
}

TEST_F(SharedTableTest, TheTableAsItStandsAtTheEndGivesTheRankTheNameIsAskedWith) {
  Fill(1, "Old", 5000);
  doc.m_nNetWorth = 3000;
  host.nameAnswer = "Me";
  // Queued before the game ends, this write lands at the refresh. The table read at the end
  // already holds Other's 4000 in slot 2, so 3000 is asked as "Number 3".
  profile.othersWrite = [this] { Fill(2, "Other", 4000); };
  const GameEnd end = RecordGameEnd(doc);
  EXPECT_EQ(host.ranks, std::vector<std::string>{"Number 3"});
  EXPECT_EQ(end.rank, 3);
}

TEST_F(SharedTableTest, AResultPushedOutMeanwhileDoesNotPlaceAndNeedsNoStoring) {
  // Slots 1 to 10 hold 9000, so 100 ranks 11 at the refresh. While the name is asked, Q's 8000
  // fills slot 11, so at the transaction 100 no longer places. Nothing needs keeping, so stored
  // stays true even though the store cannot save.
  for (int slot = 1; slot <= kHighScoreSlots - 1; ++slot) Fill(slot, "P", 9000);
  doc.m_nNetWorth = 100;
  host.nameAnswer = "Me";
  host.onName = [this] { profile.othersWrite = [this] { Fill(kHighScoreSlots, "Q", 8000); }; };
  profile.storable = false;
  const GameEnd end = RecordGameEnd(doc);
  EXPECT_EQ(host.ranks, std::vector<std::string>{"Number 11"});
  EXPECT_EQ(end.rank, 0);
  EXPECT_EQ(end.message, "You didn't place this time");
  EXPECT_TRUE(end.stored);
  EXPECT_EQ(Table(profile)[kHighScoreSlots - 1], "Q 8000 Yes");
}

TEST_F(SharedTableTest, ATableThatCannotBeStoredIsSaidAndHeldForThisRun) {
  // The store cannot save, yet the entry is placed in memory for this run, stored reports false,
  // and only the refresh and the transaction are logged.
  profile.storable = false;
  doc.m_nNetWorth = 100;
  host.nameAnswer = "Me";
  const GameEnd end = RecordGameEnd(doc);
  EXPECT_EQ(end.rank, 1);
  EXPECT_FALSE(end.stored);
  EXPECT_EQ(Table(profile)[0], "Me 100 Yes");
  EXPECT_EQ(profile.calls, (std::vector<std::string>{"refresh", "transact"})) << "nothing written outside";
}

// Three entries are filled and the rest are empty. A tie ranks at the tied entry (500 gives 1, 300
// gives 2), 299 ranks at the first empty slot (4), and so does kEmptyScoreMoney, while one below
// that does not place.
TEST(HighScorePlacement, IsAPureFunctionOfTheTable) {
  HighScoreTable table;
  table[0] = {"A", 500, "Yes"};
  table[1] = {"B", 300, "No"};
  table[2] = {"C", 300, "Yes"};
  const struct {
    int money, rank;
  } ranks[] = {{600, 1}, {500, 1}, {400, 2}, {300, 2}, {299, 4}, {kEmptyScoreMoney, 4},
               {kEmptyScoreMoney - 1, 0}};
  for (const auto& c : ranks) EXPECT_EQ(PlaceInTable(table, c.money), c.rank) << c.money;

  HighScoreTable placed = table;
  // D enters slot 2, and B and C each move down one, so C lands in slot 4, the number PlaceEntry
  // returns, and slot 5 stays empty.
  EXPECT_EQ(PlaceEntry(placed, 2, {"D", 400, "Yes"}), 4) << "down to the first empty slot";
  EXPECT_EQ(placed[1].Name, "D");
  EXPECT_EQ(placed[2].Name, "B");
  EXPECT_EQ(placed[3].Name, "C");
  EXPECT_TRUE(placed[4].IsEmpty());

  HighScoreTable full;
  for (int i = 0; i < kHighScoreSlots; ++i) full[i] = {"P" + std::to_string(i + 1), 1000 - i, "Yes"};
  // In a full table the move reaches slot 11, so the return is 11, P10 ends there and P11 is gone.
  EXPECT_EQ(PlaceEntry(full, 1, {"New", 5000, "Yes"}), kHighScoreSlots);
  EXPECT_EQ(full[0].Name, "New");
  EXPECT_EQ(full[kHighScoreSlots - 1].Name, "P10") << "the last entry is dropped";
}

}  // namespace
