#pragma once
// The players of vantorix-sim. A strategy makes every choice a player makes in a game: where to
// start and where to jet, what to trade at the market, the bank, the gun shop and the hospital,
// and how to answer the offers on the way, the doctor and the police. The game itself is the
// real engine; a strategy only calls the same operations the screens call.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class CVTrixDoc;
struct ChaseView;
struct DistrictServices;

namespace vtrix::sim {

enum class StrategyKind { Cautious, Greedy, Random };

// "cautious", "greedy", "random".
std::string_view StrategyName(StrategyKind kind);
std::optional<StrategyKind> StrategyFromName(std::string_view name);
const std::vector<StrategyKind>& AllStrategies();

// A small, fast generator for a strategy's own choices (SplitMix64). It is separate from the
// game's generator, so the draws of the game are exactly those a player in the program meets
// when making the same choices.
class ChoiceRandom {
 public:
  explicit ChoiceRandom(std::uint64_t seed = 0) : m_state(seed) {}
  void Seed(std::uint64_t seed) { m_state = seed; }
  std::uint64_t Next();
  // A whole number from lo to hi, both included; lo when hi <= lo.
  int Between(int lo, int hi);
  // True with a chance of percent in 100.
  bool Chance(int percent) { return Between(0, 99) < percent; }

 private:
  std::uint64_t m_state;
};

// What the engine asks with a Yes/No box.
enum class Offer { Trenchcoat, Gun, Doctor, Other };
// The kind of question and the dollar amount it names (0 when none).
struct OfferQuestion {
  Offer kind = Offer::Other;
  int price = 0;
};
OfferQuestion ReadOffer(const std::string& question);

enum class ChaseMove { Run, Fight, Stay };

class Strategy {
 public:
  virtual ~Strategy() = default;
  virtual StrategyKind Kind() const = 0;

  // A new game: the strategy's own choices start from this seed.
  void Reset(std::uint64_t seed) { m_random.Seed(seed); }

  // The district to start in (stored in m_nLocation before NewGame).
  virtual int StartDistrict() = 0;
  // The day's trading at the current district, which offers the services here. On the last
  // day (last) the game ends after it.
  virtual void PlayDay(CVTrixDoc& doc, bool last, const DistrictServices& here) = 0;
  // Where to jet: any district but the current one.
  virtual int NextDistrict(const CVTrixDoc& doc) = 0;
  // Yes or No to an offer on the way or to the doctor.
  virtual bool Accept(const CVTrixDoc& doc, const OfferQuestion& offer) = 0;
  // The next move in a chase; round counts the moves already made in it, from 0.
  virtual ChaseMove Move(const CVTrixDoc& doc, const ChaseView& chase, int round) = 0;

 protected:
  ChoiceRandom m_random;
};

std::unique_ptr<Strategy> MakeStrategy(StrategyKind kind);

// A chase in which Run and Fight never end it (police settings edited so that nobody escapes
// and nobody hits) would last for ever: after this many moves every strategy stays.
inline constexpr int kChaseGiveUpRound = 50;

}  // namespace vtrix::sim
