// The saved game: its byte layout, its round trip, files written by the handheld, the
// wrong-version path and the refusal of damaged files.
#include <cstdint>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Archive.h"
#include "GameChanges.h"
#include "GameLimits.h"
#include "TestSupport.h"
#include "VTrixDoc.h"

namespace {

using Bytes = std::vector<unsigned char>;

Bytes Save(CVTrixDoc& doc) {
  std::ostringstream out;
  CArchive ar(out);
  EXPECT_TRUE(doc.SerializeGame(ar));
  const std::string s = out.str();
  return Bytes(s.begin(), s.end());
}

bool Load(CVTrixDoc& doc, const Bytes& bytes) {
  std::istringstream in(std::string(bytes.begin(), bytes.end()));
  CArchive ar(in);
  return doc.SerializeGame(ar);
}

std::int32_t IntAt(const Bytes& b, std::size_t offset) {
  std::uint32_t v = 0;
  for (int k = 3; k >= 0; --k) v = (v << 8) | b.at(offset + k);
  return static_cast<std::int32_t>(v);
}

void PutInt(Bytes& b, std::size_t offset, std::int32_t value) {
  const auto v = static_cast<std::uint32_t>(value);
  for (int k = 0; k < 4; ++k) b.at(offset + k) = static_cast<unsigned char>(v >> (8 * k));
}

void AppendInt(Bytes& b, std::int32_t value) {
  b.resize(b.size() + 4);
  PutInt(b, b.size() - 4, value);
}

// Every member of the document, and the log, as one text: two snapshots are equal only when
// nothing at all has changed.
std::string Snapshot(const CVTrixDoc& doc, const vtrix_test::ScriptedHost& host) {
  std::ostringstream s;
  auto list = [&](const char* name, const auto& values) {
    s << name << ':';
    for (int v : values) s << ' ' << v;
    s << '\n';
  };
  list("avg", doc.m_nDrugAvgPrice);
  list("qty", doc.m_nDrugQty);
  list("gunavg", doc.m_nGunAvgPrice);
  list("gunqty", doc.m_nGunQty);
  list("price", doc.m_nDrugPrice);
  list("event", doc.m_nDrugEvent);
  s << doc.m_bGameOver << ' ' << doc.m_bCanBorrow << ' ' << doc.m_bCanBuyGun << ' '
    << doc.m_strPlayerName << '\n'
    << doc.m_nGuns << ' ' << doc.m_nCash << ' ' << doc.m_nDebt << ' ' << doc.m_nBank << ' '
    << doc.m_nNetWorth << ' ' << doc.m_nCoatSize << ' ' << doc.m_nCoatUsed << ' '
    << doc.m_nHealth << ' ' << doc.m_nLoanMultiplier << ' ' << doc.m_nMinLoanAmount << ' '
    << doc.m_nDay << ' ' << doc.m_nNumDays << ' ' << doc.m_nLocation << '\n';
  for (const auto& d : doc.m_arrDistricts) s << d.Name << ' ' << d.MinDrugs << ' ' << d.MaxDrugs << '\n';
  for (const auto& d : doc.m_arrDrugs)
    s << d.Name << ' ' << d.MinPrice << ' ' << d.MaxPrice << ' ' << d.Cheap << ' ' << d.Expensive
      << ' ' << d.CheapStr << '\n';
  for (const auto& g : doc.m_arrGuns) s << g.Name << ' ' << g.Price << ' ' << g.Space << ' ' << g.Damage << '\n';
  for (const auto& t : doc.m_strStopTo) s << t << '\n';
  s << doc.m_nEscapeProb << ' ' << doc.m_nDeputyEscape << ' ' << doc.m_nHitProb << ' '
    << doc.m_nDeputyHit << ' ' << doc.m_nCopDamage << ' ' << doc.m_nCopToughness << ' '
    << doc.m_nDropProb << ' ' << doc.m_nCheapDivide << ' ' << doc.m_nExpensiveMultiply << ' '
    << doc.m_nCoatPriceMin << ' ' << doc.m_nCoatPriceMax << ' ' << doc.m_nJailCard << ' '
    << doc.m_bShowMessages << ' ' << doc.m_bMaxDragDrop << '\n';
  s << "log: " << host.log;
  return s.str();
}

// A game in the middle of play, every saved field different from the others and from a new
// game's, and consistent: coat used = drug units + 4 per gun, guns = sum of gun counts.
void SetUpGame(CVTrixDoc& doc) {
  for (int i = 0; i < kNumDrugs; ++i) {
    doc.m_nDrugQty[i] = i % 3 == 0 ? 0 : i;       // 1+2+4+5+7+8+10+11 = 48 units
    doc.m_nDrugAvgPrice[i] = 100 * i + 7;
    doc.m_nDrugPrice[i] = i % 4 == 1 ? 0 : 1000 + i;
    doc.m_nDrugEvent[i] = i % 3;
  }
  doc.m_nGunQty = {1, 0, 2, 0};
  doc.m_nGunAvgPrice = {300, 0, 2900, 0};
  doc.m_nGuns = 3;
  doc.m_nCash = 12345;
  doc.m_nDebt = 7320;
  doc.m_nBank = 1102;
  doc.m_nNetWorth = 12345 + 1102 - 7320;
  doc.m_nCoatSize = 120;
  doc.m_nCoatUsed = 48 + 12;
  doc.m_nHealth = 37;
  doc.m_nDay = 29;
  doc.m_nLocation = 6;
  doc.m_bCanBorrow = 0;
  doc.m_bCanBuyGun = 1;
}

class SaveGameTest : public ::testing::Test {
 protected:
  SaveGameTest() { doc.SetHost(&host); }
  CVTrixDoc doc;
  vtrix_test::ScriptedHost host;
};

TEST_F(SaveGameTest, WritesTheVersionTheFieldsInFileOrderAndTheLog) {
  SetUpGame(doc);
  doc.m_bGameOver = 1;
  host.log = "ab\xC3\xA9";  // "abé"
  const Bytes b = Save(doc);

  ASSERT_EQ(b.size(), 276u + 4u + 3u * 2u);
  EXPECT_EQ(Bytes(b.begin(), b.begin() + 4), (Bytes{0x00, 0x00, 0x80, 0x3F}));
  for (int i = 0; i < kNumDrugs; ++i) {
    SCOPED_TRACE("drug " + std::to_string(i));
    EXPECT_EQ(IntAt(b, 4 + 16 * i), doc.m_nDrugQty[i]);  // quantity before the price paid
    EXPECT_EQ(IntAt(b, 8 + 16 * i), doc.m_nDrugAvgPrice[i]);
    EXPECT_EQ(IntAt(b, 12 + 16 * i), doc.m_nDrugPrice[i]);
    EXPECT_EQ(IntAt(b, 16 + 16 * i), doc.m_nDrugEvent[i]);
  }
  for (int g = 0; g < kNumGuns; ++g) {
    SCOPED_TRACE("gun " + std::to_string(g));
    EXPECT_EQ(IntAt(b, 196 + 8 * g), doc.m_nGunQty[g]);
    EXPECT_EQ(IntAt(b, 200 + 8 * g), doc.m_nGunAvgPrice[g]);
  }
  const struct {
    std::size_t offset;
    int value;
  } fields[] = {{228, 3},   {232, 12345}, {236, 7320}, {240, 1102}, {244, 6127},
                {248, 120}, {252, 60},    {256, 37},   {260, 29},   {264, 6},
                {268, 0},   {272, 1}};
  for (const auto& f : fields) EXPECT_EQ(IntAt(b, f.offset), f.value) << "offset " << f.offset;
  EXPECT_EQ(Bytes(b.begin() + 276, b.end()),
            (Bytes{0xFF, 0xFE, 0xFF, 0x03, 'a', 0x00, 'b', 0x00, 0xE9, 0x00}));
  EXPECT_EQ(doc.m_bGameOver, 0);
}

// A game has changed exactly when a save now would write other bytes: the image is the file a
// save writes, taken without the save's own mark, and any field or the log moves it.
TEST_F(SaveGameTest, AGameHasChangedWhenASaveWouldWriteAnotherFile) {
  SetUpGame(doc);
  doc.m_bGameOver = 1;
  host.log = "on the way\r\n";
  const std::string image = vtrix::SavedGameImage(doc);
  EXPECT_EQ(doc.m_bGameOver, 1) << "taking the image is no save";
  const Bytes saved = Save(doc);
  EXPECT_EQ(Bytes(image.begin(), image.end()), saved);

  vtrix::GameChanges changes;
  changes.MarkKept(doc);
  EXPECT_FALSE(changes.Changed(doc));
  for (int* field : {&doc.m_nCash, &doc.m_nDay, &doc.m_nDrugQty[5], &doc.m_nGunAvgPrice[3],
                     &doc.m_bCanBorrow, &doc.m_nLocation}) {
    *field += 1;
    EXPECT_TRUE(changes.Changed(doc));
    *field -= 1;
    EXPECT_FALSE(changes.Changed(doc)) << "back as it was: nothing to lose";
  }
  host.log += "x";
  EXPECT_TRUE(changes.Changed(doc));
}

TEST_F(SaveGameTest, WithoutScreensTheLogIsWrittenEmpty) {
  CVTrixDoc headless;
  const Bytes b = Save(headless);
  ASSERT_EQ(b.size(), 280u);
  EXPECT_EQ(Bytes(b.begin() + 276, b.end()), (Bytes{0xFF, 0xFE, 0xFF, 0x00}));
}

TEST_F(SaveGameTest, WritingIntoABrokenStreamIsReportedAndKeepsTheGameOverMark) {
  doc.m_bGameOver = 1;
  std::ostringstream out;
  out.setstate(std::ios::badbit);
  CArchive ar(out);
  EXPECT_FALSE(doc.SerializeGame(ar));
  EXPECT_EQ(doc.m_bGameOver, 1);
}

// The log lengths straddle every length mark: one byte, FF + 16 bits, FF FF FF + 32 bits.
TEST_F(SaveGameTest, ReadsBackEveryFieldAndTheLogAndDrawsNothing) {
  const std::string mixed = "Caf\xC3\xA9 \xE2\x82\xAC\r\n\xF0\x9F\x8E\xB2 \xE6\x97\xA5";
  // The longest log kept (one byte a character) still needs the 32-bit mark.
  const std::string logs[] = {"", mixed, std::string(254, 'x'), std::string(255, 'y'),
                              std::string(kMaxLogBytes - mixed.size(), 'z') + mixed,
                              std::string(kMaxLogBytes, 'w')};
  for (const std::string& log : logs) {
    SCOPED_TRACE("log of " + std::to_string(log.size()) + " bytes");
    CVTrixDoc saved;
    vtrix_test::ScriptedHost savedHost;
    saved.SetHost(&savedHost);
    SetUpGame(saved);
    savedHost.log = log;
    const Bytes b = Save(saved);

    // The reader's own settings and name are not in the file and must survive it.
    CVTrixDoc loaded;
    vtrix_test::ScriptedHost loadedHost;
    loaded.SetHost(&loadedHost);
    loadedHost.log = "the old game's log";
    loaded.m_strPlayerName = "Rita";
    loaded.m_arrDrugs[3].Name = "Smack";
    loaded.m_nEscapeProb = 12;
    loaded.m_bGameOver = 1;
    const std::string reference = [&] {
      // What the loaded document must look like: the reader's own members, the saved game's.
      CVTrixDoc expected;
      vtrix_test::ScriptedHost expectedHost;
      expected.m_strPlayerName = "Rita";
      expected.m_arrDrugs[3].Name = "Smack";
      expected.m_nEscapeProb = 12;
      SetUpGame(expected);
      expectedHost.log = log;
      return Snapshot(expected, expectedHost);
    }();

    vtrix_test::Draws none;  // nothing may be drawn
    ASSERT_TRUE(Load(loaded, b));
    EXPECT_EQ(Snapshot(loaded, loadedHost), reference);
    EXPECT_EQ(loadedHost.updates, 1);
    EXPECT_TRUE(loadedHost.messages.empty());
  }
}

// A log grown past the bound, as a host that keeps everything may hold it: the file takes its
// newest lines only, so it stays within the size the game opens, and reads back to them.
TEST_F(SaveGameTest, ALogPastTheBoundKeepsItsNewestLines) {
  std::string log;
  for (int day = 1; log.size() <= kMaxLogBytes + 5000; ++day)
    log += "Day " + std::to_string(day) + ": prices are up in the Bronx.\r\n";
  log += "the newest line";
  CVTrixDoc saved;
  vtrix_test::ScriptedHost savedHost;
  saved.SetHost(&savedHost);
  SetUpGame(saved);
  savedHost.log = log;
  const Bytes b = Save(saved);
  EXPECT_LE(b.size(), kMaxSavedGameBytes);

  CVTrixDoc loaded;
  vtrix_test::ScriptedHost loadedHost;
  loaded.SetHost(&loadedHost);
  ASSERT_TRUE(Load(loaded, b));
  const std::string& kept = loadedHost.log;
  EXPECT_LE(kept.size(), kMaxLogBytes);
  EXPECT_GT(kept.size(), kMaxLogBytes - 100) << "all but the oldest lines";
  EXPECT_EQ(kept.rfind("Day ", 0), 0u) << "starts at a whole line";
  EXPECT_EQ(log.compare(log.size() - kept.size(), kept.size(), kept), 0) << "the newest part";
}

// A file as the handheld wrote it, built here byte by byte: a log of 300 characters, so the
// length mark is FF 2C 01, holding an accented letter and a character outside the 16-bit
// range (a surrogate pair, two characters of the length).
TEST_F(SaveGameTest, ReadsAFileInTheHandheldsStringForm) {
  Bytes b = {0x00, 0x00, 0x80, 0x3F};
  for (int i = 0; i < kNumDrugs; ++i) {
    AppendInt(b, i == 4 ? 10 : 0);   // 10 units of drug 4
    AppendInt(b, i == 4 ? 33 : 0);   // paid 33 each
    AppendInt(b, 40 + i);
    AppendInt(b, i == 4 ? 2 : 0);    // a crash
  }
  for (int g = 0; g < kNumGuns; ++g) {
    AppendInt(b, g == 1 ? 1 : 0);
    AppendInt(b, g == 1 ? 350 : 0);
  }
  for (int v : {1, 500, 6050, 0, -5550, 100, 14, 80, 2, 3, 1, 0}) AppendInt(b, v);
  Bytes text = {0xFF, 0xFE, 0xFF, 0xFF, 0x2C, 0x01, 'C', 0, 'a', 0, 'f', 0, 0xE9, 0,
                0x3C, 0xD8, 0xB2, 0xDF, '\r', 0, '\n', 0};
  for (int k = 0; k < 300 - 8; ++k) text.insert(text.end(), {'.', 0});
  b.insert(b.end(), text.begin(), text.end());

  ASSERT_TRUE(Load(doc, b));
  EXPECT_EQ(host.log, "Caf\xC3\xA9\xF0\x9F\x8E\xB2\r\n" + std::string(292, '.'));
  EXPECT_EQ(doc.m_nDrugQty[4], 10);
  EXPECT_EQ(doc.m_nDrugAvgPrice[4], 33);
  EXPECT_EQ(doc.m_nDrugPrice[11], 51);
  EXPECT_EQ(doc.m_nDrugEvent[4], 2);
  EXPECT_EQ(doc.m_nGunAvgPrice[1], 350);
  EXPECT_EQ(doc.m_nNetWorth, -5550);
  EXPECT_EQ(doc.m_nDay, 2);
  EXPECT_EQ(doc.m_nLocation, 3);
  EXPECT_EQ(doc.m_bCanBorrow, 1);
  EXPECT_EQ(doc.m_bCanBuyGun, 0);
}

TEST_F(SaveGameTest, ReadsALogInTheUntaggedEightBitForm) {
  Bytes b = Save(doc);
  b.resize(276);
  b.insert(b.end(), {0x07, 'C', 'a', 'f', 0xE9, ' ', 0x80, '!'});  // Windows-1252
  ASSERT_TRUE(Load(doc, b));
  EXPECT_EQ(host.log, "Caf\xC3\xA9 \xE2\x82\xAC!");
}

// Sets the random source for one test, so that a new game's draws are known to end.
class RawSource {
 public:
  RawSource() {
    SetRandomSource([n = 0]() mutable { return (n++ * 7919) % 32768; });  // 0 first: no event
  }
  ~RawSource() { SetRandomSource(nullptr); }
};

TEST_F(SaveGameTest, AnotherVersionStartsANewGameInTheFirstDistrict) {
  SetUpGame(doc);
  doc.m_strPlayerName = "Rita";
  doc.m_bGameOver = 1;
  host.log = "the old game's log\r\n";
  Bytes b = Save(doc);
  doc.m_bGameOver = 1;
  b[2] = 0x00;
  b[3] = 0x40;  // 2.0: 00 00 00 40

  RawSource source;
  EXPECT_FALSE(Load(doc, b));
  ASSERT_FALSE(host.messages.empty());
  EXPECT_EQ(host.messages.front(), "Incorrect version or bad file.  Starting a new game....");
  EXPECT_EQ(doc.m_nLocation, 0);
  EXPECT_EQ(doc.m_nDay, 1);
  EXPECT_EQ(doc.m_nCash, 2000);
  EXPECT_EQ(doc.m_nDebt, 5500);
  EXPECT_EQ(doc.m_nCoatUsed, 0);
  EXPECT_EQ(doc.m_nGuns, 0);
  int onSale = 0;
  for (int p : doc.m_nDrugPrice) onSale += p != 0;
  EXPECT_GT(onSale, 0) << "the new game's market is drawn";
  EXPECT_EQ(host.log.find("old game"), std::string::npos);
  EXPECT_EQ(doc.m_strPlayerName, "Rita");
  EXPECT_EQ(doc.m_bGameOver, 1);
}

// What the rules can legitimately leave behind must load: days in jail past the last day,
// a player down to 1 health, a crash priced at 0, money at its limits.
TEST_F(SaveGameTest, UnusualButReachableGamesLoad) {
  const struct {
    const char* what;
    std::size_t offset;
    int value;
  } cases[] = {
      {"day past the last day", 260, 34},
      {"health 1", 256, 1},
      {"negative price paid", 8, -250},
      {"negative net worth", 244, -2000000000},
      {"cash at the 32-bit limit", 232, 2147483647},
      {"a crash to a price of 0", 16 + 16 * 1, 2},
  };
  SetUpGame(doc);
  const Bytes good = Save(doc);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Bytes b = good;
    PutInt(b, c.offset, c.value);
    CVTrixDoc other;
    EXPECT_TRUE(Load(other, b));
    EXPECT_EQ(IntAt(Save(other), c.offset), c.value);
  }
}

class DamagedFileTest : public SaveGameTest {
 protected:
  DamagedFileTest() {
    SetUpGame(doc);
    host.log = "Day 29 in Queens\r\n";
    good = Save(doc);
    // The game in progress differs from the file, so that a partial load would show.
    doc.m_nCash = 99;
    doc.m_nDay = 5;
    doc.m_nDrugQty[0] = 0;
    doc.m_nLocation = 2;
    doc.m_bGameOver = 1;
    doc.m_strPlayerName = "Rita";
    host.log = "the game in progress\r\n";
  }

  // Loads b and checks that it was refused with a reason containing `reason`, and that the
  // document and the log are exactly as before.
  void ExpectRefused(const Bytes& b, const std::string& reason) {
    const std::string before = Snapshot(doc, host);
    host.messages.clear();
    const int updates = host.updates;
    EXPECT_FALSE(Load(doc, b));
    EXPECT_EQ(Snapshot(doc, host), before);
    EXPECT_EQ(host.updates, updates);
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0].rfind("This saved game cannot be read: ", 0), 0u) << host.messages[0];
    EXPECT_NE(host.messages[0].find(reason), std::string::npos) << host.messages[0];
  }

  Bytes good;
};

TEST_F(DamagedFileTest, AFileCutShortAnywhereIsRefused) {
  ASSERT_EQ(good.size(), 276u + 4u + 18u * 2u);
  for (std::size_t cut = 0; cut < good.size(); ++cut) {
    SCOPED_TRACE("cut at byte " + std::to_string(cut));
    ExpectRefused(Bytes(good.begin(), good.begin() + cut),
                  cut < 276 ? "ends too early" : "message log");
  }
}

TEST_F(DamagedFileTest, ImpossibleValuesAreRefusedWithTheirReason) {
  const struct {
    const char* what;
    std::size_t offset;
    int value;
    const char* reason;
  } cases[] = {
      {"district 8", 264, 8, "district"},
      {"district -1", 264, -1, "district"},
      {"event 3", 16, 3, "price event"},
      {"event -1", 16 + 16 * 11, -1, "price event"},
      {"negative drug quantity", 4 + 16 * 2, -2, "negative amount of a drug"},
      {"negative price", 12 + 16 * 5, -1, "negative price"},
      {"negative gun count", 196, -1, "negative number of guns"},
      {"negative price paid for a gun", 200, -300, "price paid for a gun"},
      {"gun total not the sum", 228, 4, "count of guns"},
      {"coat used not what is carried", 252, 61, "trenchcoat"},
      {"negative coat", 248, -1, "trenchcoat"},
      {"health above 100", 256, 101, "health"},
      {"negative health", 256, -1, "health"},
      // A killed player's game has ended: it is never left to play on.
      {"health 0, a dead player", 256, 0, "player is dead"},
      {"day 0", 260, 0, "day"},
      {"loan flag 2", 268, 2, "flag"},
      {"gun-shop flag -1", 272, -1, "flag"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Bytes b = good;
    PutInt(b, c.offset, c.value);
    ExpectRefused(b, c.reason);
  }
}

TEST_F(DamagedFileTest, ADamagedLogIsRefused) {
  const Bytes head(good.begin(), good.begin() + 276);
  const struct {
    const char* what;
    Bytes log;
  } cases[] = {
      {"length beyond the data", {0xFF, 0xFE, 0xFF, 0xFF, 0x00, 0x10, 'a', 0}},
      {"32-bit length beyond the data", {0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x80, 0x00}},
      {"length beyond the largest string", {0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0x01, 0x00, 0x00, 0x01}},
      {"length of 4 GiB characters", {0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}},
      {"tag given twice", {0xFF, 0xFE, 0xFF, 0xFF, 0xFE, 0xFF, 0x01, 'a', 0}},
      {"eight-bit length beyond the data", {0x09, 'a', 'b'}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Bytes b = head;
    b.insert(b.end(), c.log.begin(), c.log.end());
    ExpectRefused(b, "message log");
  }
}

}  // namespace
