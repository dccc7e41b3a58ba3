// The Options sheet's working copy and the rules by which its pages read their entries.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "TestSupport.h"

#include "PreferencesEdit.h"
#include "Profile.h"
#include "VTrixDoc.h"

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

const vtrix::NumberPreference* Row(const char* entry) {
  const vtrix::NumberPreference* row = vtrix::FindNumberPreference(entry);
  EXPECT_NE(row, nullptr) << entry;
  return row;
}

const vtrix::DrugPreference* DrugRow(const char* entry) {
  const vtrix::DrugPreference* row = vtrix::FindDrugPreference(entry);
  EXPECT_NE(row, nullptr) << entry;
  return row;
}

TEST(NumberEntries, EachValueIsCheckedAgainstItsRange) {
  struct Case {
    const char* entry;
    const char* text;
    const char* refusal;  // null: accepted
  };
  const Case cases[] = {
      {"Damage", "11", "Please enter a whole number between 1 and 10."},
      {"Damage", "0", "Please enter a whole number between 1 and 10."},
      {"Damage", "10", nullptr},
      {"Damage", "1", nullptr},
      {"DeputyEscape", "9", "Please enter a whole number between 1 and 8."},
      {"DeputyEscape", "8", nullptr},
      {"DeputyHit", "9", "Please enter a whole number between 1 and 8."},
      {"Toughness", "9", "Please enter a whole number between 1 and 8."},
      {"Toughness", "8", nullptr},
      {"EscapeProb", "101", "Please enter a whole number between 1 and 100."},
      {"EscapeProb", "100", nullptr},
      {"HitProb", "0", "Please enter a whole number between 1 and 100."},
      {"DropProb", "100", nullptr},
      {"JailCard", "-1", "Please enter a whole number between 1 and 100."},
      {"JailCard", "", "Please enter a whole number."},
      {"EscapeProb", "7x", "Please enter a whole number."},
      {"Damage", "4294967297", "Please enter a whole number."},
      {"ShowMessages", "0", nullptr},
      {"MaxDragDrop", "1", nullptr},
      {"LoanMultiplier", "-2147483648", nullptr},
      {"MinLoanAmount", "2147483647", nullptr},
      {"MinLoanAmount", "", "Please enter a whole number."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.entry) + " text \"" + c.text + '"');
    PreferencesEdit edit = DefaultEdit();
    const PreferencesEdit before = edit;
    const vtrix::NumberPreference* row = Row(c.entry);
    auto refused = vtrix::ReadNumberEntries({{row, c.text}}, edit);
    if (c.refusal) {
      ASSERT_TRUE(refused.has_value());
      EXPECT_STREQ(refused->entry, c.entry);
      EXPECT_EQ(refused->message, c.refusal);
      EXPECT_EQ(edit.m_values, before.m_values);
    } else {
      ASSERT_FALSE(refused.has_value()) << refused->message;
      EXPECT_EQ(edit.Value(*row), std::stoi(c.text));
    }
  }
}

TEST(NumberEntries, TheFirstWrongValueInTheGivenOrderIsReportedAndStopsTheReading) {
  PreferencesEdit edit = DefaultEdit();
  const vtrix::NumberEntries entries = {{Row("Damage"), "7"},     {Row("DeputyEscape"), "3"},
                                        {Row("DeputyHit"), "20"}, {Row("EscapeProb"), "500"},
                                        {Row("Toughness"), "6"}};
  auto refused = vtrix::ReadNumberEntries(entries, edit);
  ASSERT_TRUE(refused.has_value());
  EXPECT_STREQ(refused->entry, "DeputyHit");
  EXPECT_EQ(edit.Value(&CVTrixDoc::m_nCopDamage), 7);  // read before the refusal
  EXPECT_EQ(edit.Value(&CVTrixDoc::m_nDeputyEscape), 3);
  EXPECT_EQ(edit.Value(&CVTrixDoc::m_nDeputyHit), 2);  // refused: unchanged
  EXPECT_EQ(edit.Value(&CVTrixDoc::m_nCopToughness), 2);  // after the refusal: not read

  // The same values in another order: another one is reported.
  const vtrix::NumberEntries reversed(entries.rbegin(), entries.rend());
  refused = vtrix::ReadNumberEntries(reversed, edit);
  ASSERT_TRUE(refused.has_value());
  EXPECT_STREQ(refused->entry, "EscapeProb");
  EXPECT_EQ(edit.Value(&CVTrixDoc::m_nCopToughness), 6);
}

DrugType SampleRow() { return DrugType{"Acid", 1000, 4400, 1, 0, "cheap acid"}; }

// The Drugs page's entries as the desktop reads them: the two check boxes ("1" checked), the
// cheap text, the maximum and minimum prices, the name.
vtrix::DrugEntries DrugPage(bool cheap, bool expensive, const char* cheapStr, const char* maxPrice,
                            const char* minPrice, const char* name) {
  return {{DrugRow("Cheap"), cheap ? "1" : "0"}, {DrugRow("Expensive"), expensive ? "1" : "0"},
          {DrugRow("CheapStr"), cheapStr},       {DrugRow("MaxPrice"), maxPrice},
          {DrugRow("MinPrice"), minPrice},       {DrugRow("Name"), name}};
}

TEST(DrugEntries, AGoodRowIsStoredWhole) {
  DrugType row = SampleRow();
  EXPECT_FALSE(vtrix::ReadDrugEntries(DrugPage(false, true, "", " -20 ", "0", ""), row).has_value());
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
    const char* refused;
    int wantMax;
  };
  const Case cases[] = {
      {"lots", "5", "MaxPrice", 4400},
      {"", "5", "MaxPrice", 4400},
      {"900", "", "MinPrice", 900},
      {"900", "99999999999", "MinPrice", 900},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.maxPrice) + " / " + c.minPrice);
    DrugType row = SampleRow();
    auto refused = vtrix::ReadDrugEntries(DrugPage(false, true, "new text", c.maxPrice, c.minPrice, "Renamed"), row);
    ASSERT_TRUE(refused.has_value());
    EXPECT_STREQ(refused->entry, c.refused);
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

// The screens bind their controls to the rows by entry name; each default lies within the
// range the Options sheet accepts, so confirming an untouched sheet is never refused.
TEST(PreferenceTable, EveryRowIsFoundByItsEntryAndItsDefaultLiesInItsRange) {
  for (const vtrix::NumberPreference& row : vtrix::kNumberPreferences) {
    EXPECT_TRUE(row.builtIn >= row.lo && row.builtIn <= row.hi) << row.entry;
    EXPECT_EQ(vtrix::FindNumberPreference(row.entry), &row);
  }
  for (const vtrix::DrugPreference& row : vtrix::kDrugPreferences)
    EXPECT_EQ(vtrix::FindDrugPreference(row.entry), &row);
  EXPECT_EQ(vtrix::FindNumberPreference("Name"), nullptr);
  EXPECT_EQ(vtrix::FindDrugPreference("JailCard"), nullptr);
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
    if (row.lo == 0 && row.hi == 1) e.m_values[i] = 1 - row.builtIn;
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
