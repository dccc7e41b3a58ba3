// The Options sheet's working copy and the rules by which its pages read their entries.
#include <gtest/gtest.h>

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
      EXPECT_EQ(refused->field, c.field);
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
  EXPECT_EQ(refused->field, CopField::DeputyHit);
  EXPECT_EQ(edit.m_nCopDamage, 7);      // read before the refusal
  EXPECT_EQ(edit.m_nDeputyEscape, 3);
  EXPECT_EQ(edit.m_nDeputyHit, 2);      // refused: unchanged
  EXPECT_EQ(edit.m_nCopToughness, 2);   // after the refusal: not read

  texts[static_cast<int>(CopField::DeputyHit)] = "4";
  refused = vtrix::ReadCopEntries(texts, edit);
  ASSERT_TRUE(refused.has_value());
  EXPECT_EQ(refused->field, CopField::EscapeProb);
}

DrugType SampleRow() { return DrugType{"Acid", 1000, 4400, 1, 0, "cheap acid"}; }

TEST(DrugEntries, AGoodRowIsStoredWhole) {
  DrugType row = SampleRow();
  vtrix::DrugEntries e{false, true, "", " -20 ", "0", ""};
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
    vtrix::DrugEntries e{false, true, "new text", c.maxPrice, c.minPrice, "Renamed"};
    auto refused = vtrix::ReadDrugEntries(e, row);
    ASSERT_TRUE(refused.has_value());
    EXPECT_EQ(refused->field, c.refused);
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
  vtrix::DrugEntries e = vtrix::EntriesOf(row);
  EXPECT_TRUE(e.cheap);
  EXPECT_TRUE(e.expensive);
  EXPECT_FALSE(vtrix::ReadDrugEntries(e, row).has_value());
  EXPECT_EQ(row.Cheap, 1);
  EXPECT_EQ(row.Expensive, 1);
}

TEST(GameEntries, NumbersHaveNoRangeButMustBeWholeNumbers) {
  PreferencesEdit edit = DefaultEdit();
  vtrix::GameEntries e{false, false, "0", "0"};
  EXPECT_FALSE(vtrix::ReadGameEntries(e, edit).has_value());
  EXPECT_EQ(edit.m_bShowMessages, 0);
  EXPECT_EQ(edit.m_bMaxDragDrop, 0);
  EXPECT_EQ(edit.m_nLoanMultiplier, 0);
  EXPECT_EQ(edit.m_nMinLoanAmount, 0);

  e = {true, true, "", "100"};
  auto refused = vtrix::ReadGameEntries(e, edit);
  ASSERT_TRUE(refused.has_value());
  EXPECT_EQ(refused->field, GameField::LoanMultiplier);
  EXPECT_EQ(edit.m_bShowMessages, 1);  // the flags are read first
  EXPECT_EQ(edit.m_nMinLoanAmount, 0);
}

// Every value changed from its default, so a value that is not carried shows.
PreferencesEdit EditedValues(const CVTrixDoc& doc) {
  PreferencesEdit e = PreferencesEdit::FromDocument(doc);
  for (int i = 0; i < kNumDrugs; ++i) {
    DrugType& d = e.m_arrDrugs[i];
    d.Name = "Drug" + std::to_string(i);
    d.MinPrice = 10 + i;
    d.MaxPrice = 5 + i;  // below the minimum: allowed
    d.Cheap = i % 2;
    d.Expensive = 1 - i % 2;
    d.CheapStr = i % 3 ? "" : "crash " + std::to_string(i);
  }
  e.m_nEscapeProb = 11;
  e.m_nDeputyEscape = 3;
  e.m_nHitProb = 12;
  e.m_nDeputyHit = 4;
  e.m_nCopDamage = 9;
  e.m_nCopToughness = 7;
  e.m_nDropProb = 13;
  e.m_nJailCard = 14;
  e.m_bShowMessages = 0;
  e.m_bMaxDragDrop = 0;
  e.m_nLoanMultiplier = 0;
  e.m_nMinLoanAmount = 0;
  return e;
}

void ExpectDocumentHolds(const CVTrixDoc& doc, const PreferencesEdit& e) {
  for (int i = 0; i < kNumDrugs; ++i) {
    SCOPED_TRACE("drug " + std::to_string(i));
    EXPECT_EQ(doc.m_arrDrugs[i].Name, e.m_arrDrugs[i].Name);
    EXPECT_EQ(doc.m_arrDrugs[i].MinPrice, e.m_arrDrugs[i].MinPrice);
    EXPECT_EQ(doc.m_arrDrugs[i].MaxPrice, e.m_arrDrugs[i].MaxPrice);
    EXPECT_EQ(doc.m_arrDrugs[i].Cheap, e.m_arrDrugs[i].Cheap);
    EXPECT_EQ(doc.m_arrDrugs[i].Expensive, e.m_arrDrugs[i].Expensive);
    EXPECT_EQ(doc.m_arrDrugs[i].CheapStr, e.m_arrDrugs[i].CheapStr);
  }
  EXPECT_EQ(doc.m_nEscapeProb, e.m_nEscapeProb);
  EXPECT_EQ(doc.m_nDeputyEscape, e.m_nDeputyEscape);
  EXPECT_EQ(doc.m_nHitProb, e.m_nHitProb);
  EXPECT_EQ(doc.m_nDeputyHit, e.m_nDeputyHit);
  EXPECT_EQ(doc.m_nCopDamage, e.m_nCopDamage);
  EXPECT_EQ(doc.m_nCopToughness, e.m_nCopToughness);
  EXPECT_EQ(doc.m_nDropProb, e.m_nDropProb);
  EXPECT_EQ(doc.m_nJailCard, e.m_nJailCard);
  EXPECT_EQ(doc.m_bShowMessages, e.m_bShowMessages);
  EXPECT_EQ(doc.m_bMaxDragDrop, e.m_bMaxDragDrop);
  EXPECT_EQ(doc.m_nLoanMultiplier, e.m_nLoanMultiplier);
  EXPECT_EQ(doc.m_nMinLoanAmount, e.m_nMinLoanAmount);
}

TEST(PreferencesEditApply, WritesEveryValueIntoTheDocumentAndTheProfile) {
  MemoryProfile profile;
  CVTrixDoc doc(&profile);
  const PreferencesEdit e = EditedValues(doc);
  e.Apply(doc);
  ExpectDocumentHolds(doc, e);

  // The next run reads them back.
  CVTrixDoc next(&profile);
  ExpectDocumentHolds(next, e);
}

}  // namespace
