#pragma once
// What both fuzz targets share: the rules a game state must keep whatever happened to it, a
// copy of everything a saved game holds (to tell whether a refused file left the game alone),
// and a reader that turns the fuzzer's bytes into choices without ever running past the end.
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>
#include <vector>

#include "SavedGame.h"
#include "VTrixDoc.h"

namespace vtrix_fuzz {

// Reports a broken rule and stops the run: libFuzzer keeps the input that did it.
[[noreturn]] inline void Fail(const std::string& what) {
  std::fprintf(stderr, "\n*** broken rule: %s\n", what.c_str());
  std::fflush(stderr);
  std::abort();
}

// The fuzzer's bytes as a stream of choices. Past the end every read gives 0, so a short input
// is simply a game that stops early.
class ByteReader {
 public:
  ByteReader(const std::uint8_t* data, std::size_t size) : m_data(data), m_size(size) {}

  bool Empty() const { return m_at >= m_size; }
  std::size_t Left() const { return Empty() ? 0 : m_size - m_at; }

  std::uint8_t Byte() { return Empty() ? 0 : m_data[m_at++]; }
  std::uint16_t U16() { return static_cast<std::uint16_t>(Byte() | (Byte() << 8)); }
  std::int32_t I32() {
    std::uint32_t v = 0;
    for (int k = 0; k < 4; ++k) v |= std::uint32_t{Byte()} << (8 * k);
    return static_cast<std::int32_t>(v);
  }
  bool Bit() { return (Byte() & 1) != 0; }

  // A number that is often one a rule might trip over: the limits, 0, -1, small values, and
  // otherwise any 32-bit value.
  int Number() {
    static constexpr int kEdges[] = {0, 1, -1, 2, 4, 5, 10, 30, 50, 65, 70, 99, 100, 101, 1000,
                                     5500, 100000, 1000000, 3000000,
                                     std::numeric_limits<int>::max(),
                                     std::numeric_limits<int>::max() - 1,
                                     std::numeric_limits<int>::min(),
                                     std::numeric_limits<int>::min() + 1};
    constexpr int kCount = static_cast<int>(sizeof kEdges / sizeof kEdges[0]);
    const int pick = Byte();
    if (pick < kCount) return kEdges[pick];
    if (pick < 160) return static_cast<int>(Byte()) - 128;
    if (pick < 200) return U16();
    return I32();
  }

  // Up to maxLength characters of UTF-8 text, as the settings store and the screens hand the
  // engine: any ASCII byte (NUL and '%' included), or one of a few wider characters.
  std::string Text(std::size_t maxLength) {
    static constexpr const char* kWide[] = {"\u00e9", "\u20ac", "\u00a0", "\uFFFD", "\U0001F600",
                                            "\u4e2d", "%s", "%d", "%n", "\r\n"};
    constexpr std::size_t kWideCount = sizeof kWide / sizeof kWide[0];
    std::string text;
    const std::size_t length = Byte() % (maxLength + 1);
    for (std::size_t k = 0; k < length && !Empty(); ++k) {
      const std::uint8_t b = Byte();
      if (b < 0x80)
        text.push_back(static_cast<char>(b));
      else
        text += kWide[b % kWideCount];
    }
    return text;
  }

 private:
  const std::uint8_t* m_data;
  std::size_t m_size;
  std::size_t m_at = 0;
};

// Everything a saved game holds, as the document holds it, with the log beside it.
using GameState = vtrix::SavedGame;

// The first figure in which two states differ, for the report of a broken rule.
inline std::string FirstDifference(const GameState& a, const GameState& b) {
  std::vector<std::string> names;
  std::vector<int> x, y;
  vtrix::ForEachFigure(a, [&](const char* name, int index, int v) {
    names.push_back(index < 0 ? name : std::string(name) + "[" + std::to_string(index) + "]");
    x.push_back(v);
  });
  vtrix::ForEachFigure(b, [&](const char*, int, int v) { y.push_back(v); });
  for (std::size_t i = 0; i < x.size(); ++i)
    if (x[i] != y[i]) return names[i] + " " + std::to_string(x[i]) + " / " + std::to_string(y[i]);
  if (a.log != b.log) return "log of " + std::to_string(a.log.size()) + " / " +
                             std::to_string(b.log.size()) + " bytes";
  return "none";
}

inline GameState Snapshot(const CVTrixDoc& doc, const std::string& log) {
  return vtrix::SavedGame::FromDoc(doc, log);
}

inline int NetWorthOf(const CVTrixDoc& doc) {
  const std::int64_t worth = std::int64_t{doc.m_nCash} + doc.m_nBank - doc.m_nDebt;
  if (worth > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
  if (worth < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
  return static_cast<int>(worth);
}

// The rules every state of a game keeps, whatever the settings, the draws or the file it came
// from: the coat holds exactly what is carried, the gun count is the sum of the guns, prices
// are never negative (0 is "not on sale"), events, district, health and the two day flags are
// within their ranges, and nothing is carried in a negative amount.
inline void CheckInvariants(const CVTrixDoc& doc, const std::string& where) {
  std::int64_t used = 0;
  for (int i = 0; i < kNumDrugs; ++i) {
    if (doc.m_nDrugQty[i] < 0) Fail(where + ": negative quantity of drug " + std::to_string(i));
    if (doc.m_nDrugPrice[i] < 0)
      Fail(where + ": negative price " + std::to_string(doc.m_nDrugPrice[i]) + " of drug " +
           std::to_string(i));
    if (doc.m_nDrugEvent[i] < 0 || doc.m_nDrugEvent[i] > 2)
      Fail(where + ": price event " + std::to_string(doc.m_nDrugEvent[i]));
    used += doc.m_nDrugQty[i];
  }
  std::int64_t guns = 0;
  for (int g = 0; g < kNumGuns; ++g) {
    if (doc.m_nGunQty[g] < 0) Fail(where + ": negative number of gun " + std::to_string(g));
    guns += doc.m_nGunQty[g];
    used += std::int64_t{doc.m_nGunQty[g]} * doc.m_arrGuns[g].Space;
  }
  if (doc.m_nGuns != guns)
    Fail(where + ": m_nGuns " + std::to_string(doc.m_nGuns) + " but the guns add up to " +
         std::to_string(guns));
  if (doc.m_nCoatUsed != used)
    Fail(where + ": m_nCoatUsed " + std::to_string(doc.m_nCoatUsed) +
         " but what is carried takes " + std::to_string(used));
  if (doc.m_nLocation < 0 || doc.m_nLocation >= kNumDistricts)
    Fail(where + ": district " + std::to_string(doc.m_nLocation));
  if (doc.m_nHealth < 0 || doc.m_nHealth > 100)
    Fail(where + ": health " + std::to_string(doc.m_nHealth));
  if ((doc.m_bCanBorrow != 0 && doc.m_bCanBorrow != 1) ||
      (doc.m_bCanBuyGun != 0 && doc.m_bCanBuyGun != 1))
    Fail(where + ": a day flag is neither 0 nor 1");
}

}  // namespace vtrix_fuzz
