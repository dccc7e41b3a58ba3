// The Options sheet's working copy and the rules by which its pages read their entries.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "TestSupport.h"

#include "PreferencesEdit.h"
#include "Profile.h"
#include "VTrixDoc.h"

using vtrix::CopField;
using vtrix::DrugField;
using vtrix::GameField;
using vtrix::PreferencesEdit;

namespace {

TEST(ParseWholeNumber, TakesSignedWholeNumbersWithinThirtyTwoBits) {
  struct Case {
    const char* text;
    std::optional<int> want;
  };
  const Case cases[] = {
      {"42", 42},
      {"0", 0},
      {"007", 7},
      {"  12\t", 12},
      {"-5", -5},
      {"+3", 3},
      {"2147483647", 2147483647},
      {"-2147483648", -2147483647 - 1},
      {"2147483648", std::nullopt},
      {"99999999999999", std::nullopt},
      {"", std::nullopt},
      {"   ", std::nullopt},
      {"-", std::nullopt},
      {"+-1", std::nullopt},
      {"12a", std::nullopt},
      {"1 2", std::nullopt},
      {"abc", std::nullopt},
      {"1.5", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(vtrix::ParseWholeNumber(c.text), c.want) << '"' << c.text << '"';
}

// Default police values, all within their ranges.
PreferencesEdit DefaultEdit() {
  CVTrixDoc doc;
  return PreferencesEdit::FromDocument(doc);
}

TEST(CopEntries, EachValueIsCheckedAgainstItsRange) {
  struct Case {
    CopField field;
    const char* text;
    const char* refusal;  // null: accepted
  };
  const Case cases[] = {
      {CopField::Damage, "11", "Please enter a whole number between 1 and 10."},
      {CopField::Damage, "0", "Please enter a whole number between 1 and 10."},
      {CopField::Damage, "10", nullptr},
      {CopField::Damage, "1", nullptr},
      {CopField::DeputyEscape, "9", "Please enter a whole number between 1 and 8."},
      {CopField::DeputyEscape, "8", nullptr},
      {CopField::DeputyHit, "9", "Please enter a whole number between 1 and 8."},
      {CopField::Toughness, "9", "Please enter a whole number between 1 and 8."},
      {CopField::Toughness, "8", nullptr},
      {CopField::EscapeProb, "101", "Please enter a whole number between 1 and 100."},
      {CopField::EscapeProb, "100", nullptr},
      {CopField::HitProb, "0", "Please enter a whole number between 1 and 100."},
      {CopField::DropProb, "100", nullptr},
      {CopField::JailCard, "-1", "Please enter a whole number between 1 and 100."},
      {CopField::JailCard, "", "Please enter a whole number."},
      {CopField::EscapeProb, "7x", "Please enter a whole number."},
      {CopField::Damage, "4294967297", "Please enter a whole number."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("field ") + std::to_string(static_cast<int>(c.field)) + " text \"" + c.text + '"');
    PreferencesEdit edit = DefaultEdit();
    auto texts = vtrix::CopEntriesOf(edit);
    texts[static_cast<int>(c.field)] = c.text;
    auto refused = vtrix::ReadCopEntries(texts, edit);
    if (c.refusal) {
      ASSERT_TRUE(refused.has_value());
      EXPECT_EQ(refused->field, static_cast<int>(c.field));
      EXPECT_EQ(refused->message, c.refusal);
    } else {
      ASSERT_FALSE(refused.has_value()) << refused->message;
      EXPECT_EQ(edit.Cop(c.field), std::stoi(c.text));
    }
  }
}

TEST(CopEntries, TheFirstWrongValueInReadingOrderIsReportedAndStopsTheReading) {
  PreferencesEdit edit = DefaultEdit();
  auto texts = vtrix::CopEntriesOf(edit);
  // The base escape chance is shown first but read fifth; the damage is read first.
  texts[static_cast<int>(CopField::EscapeProb)] = "500";
  texts[static_cast<int>(CopField::Damage)] = "7";
  texts[static_cast<int>(CopField::DeputyEscape)] = "3";
  texts[static_cast<int>(CopField::DeputyHit)] = "20";
  texts[static_cast<int>(CopField::Toughness)] = "6";

  auto refused = vtrix::ReadCopEntries(texts, edit);
  ASSERT_TRUE(refused.has_value());
  EXPECT_EQ(refused->field, static_cast<int>(CopField::DeputyHit));
  EXPECT_EQ(edit.Cop(CopField::Damage), 7);        // read before the refusal
  EXPECT_EQ(edit.Cop(CopField::DeputyEscape), 3);
  EXPECT_EQ(edit.Cop(CopField::DeputyHit), 2);     // refused: unchanged
  EXPECT_EQ(edit.Cop(CopField::Toughness), 2);     // after the refusal: not read

  texts[static_cast<int>(CopField::DeputyHit)] = "4";
  refused = vtrix::ReadCopEntries(texts, edit);
  ASSERT_TRUE(refused.has_value());
  EXPECT_EQ(refused->field, static_cast<int>(CopField::EscapeProb));
}

DrugType SampleRow() { return DrugType{"Acid", 1000, 4400, 1, 0, "cheap acid"}; }

// The Drugs page's texts: the two check boxes ("1" checked), the cheap text, the maximum and
// minimum prices, the name.
vtrix::DrugTexts DrugPage(bool cheap, bool expensive, const char* cheapStr, const char* maxPrice,
                          const char* minPrice, const char* name) {
  return {cheap ? "1" : "0", expensive ? "1" : "0", cheapStr, maxPrice, minPrice, name};
}

TEST(DrugEntries, AGoodRowIsStoredWhole) {
  DrugType row = SampleRow();
  const vtrix::DrugTexts e = DrugPage(false, true, "", " -20 ", "0", "");
  EXPECT_FALSE(vtrix::ReadDrugEntries(e, row).has_value());
  EXPECT_EQ(row.Cheap, 0);
  EXPECT_EQ(row.Expensive, 1);
  EXPECT_EQ(row.CheapStr, "");
  EXPECT_EQ(row.MaxPrice, -20);  // the maximum price takes any whole number
  EXPECT_EQ(row.MinPrice, 0);
  EXPECT_EQ(row.Name, "");
}

TEST(DrugEntries, ARefusedPriceKeepsTheFieldsReadAfterIt) {
  struct Case {
    const char* maxPrice;
    const char* minPrice;
    DrugField refused;
    int wantMax;
  };
  const Case cases[] = {
      {"lots", "5", DrugField::MaxPrice, 4400},
      {"", "5", DrugField::MaxPrice, 4400},
      {"900", "", DrugField::MinPrice, 900},
      {"900", "99999999999", DrugField::MinPrice, 900},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.maxPrice) + " / " + c.minPrice);
    DrugType row = SampleRow();
    auto refused = vtrix::ReadDrugEntries(DrugPage(false, true, "new text", c.maxPrice, c.minPrice, "Renamed"), row);
    ASSERT_TRUE(refused.has_value());
    EXPECT_EQ(refused->field, static_cast<int>(c.refused));
    EXPECT_EQ(refused->message, "Please enter a whole number.");
    // Read before the prices.
    EXPECT_EQ(row.Cheap, 0);
    EXPECT_EQ(row.Expensive, 1);
    EXPECT_EQ(row.CheapStr, "new text");
    EXPECT_EQ(row.MaxPrice, c.wantMax);
    // Read after the refused price.
    EXPECT_EQ(row.MinPrice, 1000);
    EXPECT_EQ(row.Name, "Acid");
  }
}

TEST(DrugEntries, AFlagStoredAsAnyNonZeroValueShowsSetAndComesBackAsOne) {
  DrugType row{"X", 1, 2, 5, -3, ""};
  const vtrix::DrugTexts e = vtrix::DrugEntriesOf(row);
  EXPECT_EQ(e, DrugPage(true, true, "", "2", "1", "X"));
  EXPECT_FALSE(vtrix::ReadDrugEntries(e, row).has_value());
  EXPECT_EQ(row.Cheap, 1);
  EXPECT_EQ(row.Expensive, 1);
}

TEST(GameEntries, NumbersHaveNoRangeButMustBeWholeNumbers) {
  PreferencesEdit edit = DefaultEdit();
  // The two check boxes, the loan multiplier, the minimum loan.
  EXPECT_FALSE(vtrix::ReadGameEntries({"0", "0", "0", "0"}, edit).has_value());
  EXPECT_EQ(edit.Value(&CVTrixDoc::m_bShowMessages), 0);
  EXPECT_EQ(edit.Value(&CVTrixDoc::m_bMaxDragDrop), 0);
  EXPECT_EQ(edit.Value(&CVTrixDoc::m_nLoanMultiplier), 0);
  EXPECT_EQ(edit.Value(&CVTrixDoc::m_nMinLoanAmount), 0);

  EXPECT_FALSE(vtrix::ReadGameEntries({"0", "0", "2147483647", "-7"}, edit).has_value());
  EXPECT_EQ(edit.Value(&CVTrixDoc::m_nLoanMultiplier), 2147483647);
  EXPECT_EQ(edit.Value(&CVTrixDoc::m_nMinLoanAmount), -7);

  auto refused = vtrix::ReadGameEntries({"1", "1", "", "100"}, edit);
  ASSERT_TRUE(refused.has_value());
  EXPECT_EQ(refused->field, static_cast<int>(GameField::LoanMultiplier));
  EXPECT_EQ(edit.Value(&CVTrixDoc::m_bShowMessages), 1);  // the flags are read first
  EXPECT_EQ(edit.Value(&CVTrixDoc::m_nMinLoanAmount), -7);
}

using vtrix_test::RecordingProfile;

std::vector<std::string> SavedPreferences(CVTrixDoc& doc) {
  RecordingProfile record;
  Profile* const own = doc.GetProfile();
  doc.SetProfile(&record);
  doc.SavePreferences();
  doc.SetProfile(own);
  return record.written;
}

// Every value the sheet edits, changed to one the pages accept and no default holds.
PreferencesEdit EditedValues(const CVTrixDoc& doc) {
  PreferencesEdit e = PreferencesEdit::FromDocument(doc);
  for (int i = 0; i < kNumDrugs; ++i) {
    DrugType& d = e.m_arrDrugs[i];
    d.Name = "Drug" + std::to_string(i);
    d.MinPrice = 10 + i;
    d.MaxPrice = 5 + i;  // below the minimum: allowed
    d.Cheap = 1 - CVTrixDoc::DefaultDrugs()[i].Cheap;
    d.Expensive = 1 - CVTrixDoc::DefaultDrugs()[i].Expensive;
    d.CheapStr = "crash " + std::to_string(i);
  }
  for (std::size_t i = 0; i < vtrix::kNumNumberPreferences; ++i) {
    const vtrix::NumberPreference& row = vtrix::kNumberPreferences[i];
    const int k = static_cast<int>(i);
    // Distinct values, so one that lands in another's place shows too.
    if (row.kind == vtrix::ControlKind::Check) e.m_values[i] = 1 - row.builtIn;
    else e.m_values[i] = row.lo == vtrix::kAnyLo ? 100 + k : row.lo + 1 + k;
    EXPECT_TRUE(e.m_values[i] >= row.lo && e.m_values[i] <= row.hi && e.m_values[i] != row.builtIn) << row.entry;
  }
  return e;
}

// What the sheet confirms is what the running game then holds, and what the next run reads.
TEST(PreferencesEditApply, EveryValueReachesTheRunningGameAndTheNextRun) {
  MemoryProfile profile;
  CVTrixDoc doc(&profile);
  const std::vector<std::string> before = SavedPreferences(doc);
  const PreferencesEdit e = EditedValues(doc);
  e.Apply(doc);

  const std::vector<std::string> after = SavedPreferences(doc);
  ASSERT_EQ(after.size(), before.size());
  for (std::size_t i = 0; i < after.size(); ++i) EXPECT_NE(after[i], before[i]) << "not carried: " << before[i];
  CVTrixDoc next(&profile);
  EXPECT_EQ(SavedPreferences(next), after);
  EXPECT_EQ(SavedPreferences(next), SavedPreferences(doc));

  // The copy the sheet opens with next time holds the same values.
  const PreferencesEdit reopened = PreferencesEdit::FromDocument(next);
  EXPECT_EQ(reopened.m_values, e.m_values);
}

}  // namespace
