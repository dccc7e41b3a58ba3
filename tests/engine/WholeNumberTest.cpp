// Whole numbers typed by the player: the Options sheet's fields and the amount dialogs read them
// with the same reader and differ only in the blanks they take around the number.
#include <climits>
#include <optional>

#include <gtest/gtest.h>

#include "AmountQuestion.h"
#include "WholeNumber.h"

namespace {

using vtrix::Blanks;

TEST(WholeNumber, TheSheetTakesSpacesAndTabsTheAmountDialogsAnyWhiteSpace) {
  const struct {
    const char* text;
    std::optional<int> sheet;    // Blanks::SpaceAndTab
    std::optional<int> amount;   // Blanks::AnyWhiteSpace
  } cases[] = {
      {" \t+8\t ", 8, 8},
      {"12\n", std::nullopt, 12},
      {"\r\n-7\r\n", std::nullopt, -7},
      {"\v5\f", std::nullopt, 5},
      {"1\n2", std::nullopt, std::nullopt},
      {"\xC2\xA0" "5", std::nullopt, std::nullopt},   // a no-break space is not a blank
      {"\xD9\xA3", std::nullopt, std::nullopt},        // nor is a digit of another script a digit
      {"000000000000000000042", 42, 42},               // many digits, a small number
      {"-2147483648", INT_MIN, INT_MIN},
      {"2147483648", std::nullopt, std::nullopt},
      {"-2147483649", std::nullopt, std::nullopt},
      {"- 5", std::nullopt, std::nullopt},
      {"+", std::nullopt, std::nullopt},
      {"\n", std::nullopt, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(std::string(c.text)));
    EXPECT_EQ(vtrix::ParseWholeNumber(c.text, Blanks::SpaceAndTab), c.sheet);
    EXPECT_EQ(vtrix::ParseWholeNumber(c.text, Blanks::AnyWhiteSpace), c.amount);
    // The amount dialogs' check reads with their rule.
    const vtrix::AmountCheck check = vtrix::CheckAmountText(c.text, INT_MIN, INT_MAX);
    EXPECT_EQ(check.kind == vtrix::AmountCheck::Kind::Ok, c.amount.has_value());
    if (c.amount) {
      EXPECT_EQ(check.amount, *c.amount);
    }
  }
}

}  // namespace
