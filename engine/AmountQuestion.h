#pragma once
#include <string>

// What a trade asks the amount dialogs (CAmountDlg, CSellDlg): every text and bound is made
// here, so a dialog only shows these fields and hands back the amount chosen.
namespace vtrix {

struct AmountQuestion {
  std::string title;
  std::string info;      // up to two lines; a leading "\n" leaves the first line empty
  std::string prompt;    // the question line (CSellDlg has its own fixed question)
  int minAmount = 1;
  int maxAmount = 1;
  int initialAmount = 1;
  int price = 0;         // CSellDlg only: today's price of one unit
  int avgPrice = 0;      // CSellDlg only: average price paid
};

// The result of reading the amount edit box.
struct AmountCheck {
  enum class Kind { Ok, NotANumber, OutOfRange };
  Kind kind = Kind::Ok;
  int amount = 0;        // the number read (also when out of range); unset for NotANumber
  std::string message;   // what to tell the player when kind is not Ok
};

// The messages of a refused number, one wording wherever the game asks for a number.
std::string NotWholeNumberMessage();
std::string OutOfRangeMessage(int lo, int hi);
// "You are carrying %d": the units of the drug or gun a question is about.
std::string CarryingText(int units);

// Reads the edit box's text as the amount dialogs do on every change and on OK: the text must
// be a whole number (optional sign, digits only, surrounding blanks allowed) that fits in 32
// bits, and must lie within minAmount..maxAmount, both included.
AmountCheck CheckAmountText(const std::string& text, int minAmount, int maxAmount);

// "$%d" for any amount: a negative one keeps its minus sign after the dollar sign ("$-150").
std::string DollarText(int amount);

// CSellDlg's figures for an amount n, formed in 64 bits and held to the 32-bit range:
// payout = price x n, profit = (price - avgPrice) x n.
int SalePayout(int price, int n);
int SaleProfit(int price, int avgPrice, int n);

}  // namespace vtrix
