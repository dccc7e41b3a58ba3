#pragma once
#include <functional>
#include <string>
#include <string_view>

class CVTrixDoc;

// The game's flow, written once for every front end: the Qt screens, the browser page, the
// simulator, the demo, the benchmarks and the fuzzers all drive a game through this class and
// none of them decides a day, a death, a service or a rank on its own.
//
// A session never blocks on its own: every question it asks goes through the document's
// GameHost, so a front end that cannot block answers them as it can. It starts no thread.

// What a day became, in the order a front end must act on it.
enum class DayState {
  Dead,        // the player has died: the game ends (EndGame) and there is no more play
  LastDay,     // the last day, or past it after days in jail: End Game takes Jet's place
  OneDayLeft,  // tomorrow is the last day: tell the player kOneDayLeftText
  Ongoing,     // an ordinary day
};

// The services a district offers; the other commands are open everywhere.
struct DistrictServices {
  bool finances = false;
  bool gunShop = false;
  bool hospital = false;
};

// How a game ended: its place in the high-score table, as data.
struct GameEnd {
  int rank = 0;         // 1..kHighScoreSlots; 0 when it did not place or there is no table
  std::string message;  // what to tell the player; empty when there is no table to rank in
};

// What opening a saved game did.
enum class OpenOutcome {
  Loaded,        // the file's game is now the document's
  Refused,       // the file was refused and the host told why; the game in progress is unchanged
  OtherVersion,  // a file of another version: a new game was started in its place
};

class CGameSession {
 public:
  static constexpr const char* kOneDayLeftText = "You have only one day left!";
  // Asked before a new or opened game replaces a game in progress that has changed since it
  // was last saved, opened or started: Save, Discard or Cancel.
  static constexpr const char* kKeepGameQuestion = "Save the game in progress?";

  // The districts where a service opens (ServicesAt): where a player without screens heads
  // for the bank, the gun shop or the hospital.
  static constexpr int kFinancesDistrict = 0;
  static constexpr int kGunShopDistrict = 1;
  static constexpr int kHospitalDistrict = 6;

  explicit CGameSession(CVTrixDoc& doc) : m_doc(doc) {}

  CVTrixDoc& Doc() const { return m_doc; }

  // A new game starting in the district given; the day's log starts empty.
  DayState NewGame(int district);
  // Travel to a district: the next day, with its event and its market; the log starts empty.
  DayState Jet(int destination);
  // What the current day is (a loaded game, or after a trade).
  DayState Today() const;
  // True on the last day and on any day past it: the one place that decides it.
  bool IsLastDay() const;

  DistrictServices ServicesHere() const;
  static DistrictServices ServicesAt(int district);

  // Ends the game: ranks the net worth in the high-score table (asking the player's name
  // through the host when it places) and marks the game over.
  GameEnd EndGame();
  // The same, with the ranking done by the caller: a front end whose table lives in a shared
  // settings file ranks under that file's lock (the engine's RecordGameEnd does the ranking).
  GameEnd EndGame(const std::function<GameEnd(CVTrixDoc&)>& rank);

  // The saved game as the bytes of a .vtx file; empty when it could not be written.
  std::string Save();
  // Opens a saved game from its bytes.
  OpenOutcome Open(std::string_view bytes);

 private:
  CVTrixDoc& m_doc;
};

// A player without screens: the simulator, the demo, the benchmarks and the whole-game fuzzer.
class DayPlayer {
 public:
  virtual ~DayPlayer() = default;
  virtual int StartDistrict() = 0;
  virtual void PlayDay(CGameSession& session) = 0;   // trade, bank, shop: anything but travel
  virtual int NextDistrict(CGameSession& session) = 0;
};

// The day loop, the only one: a new game, then each day played and a Jet, until the player
// dies or the last day has been played. Returns Dead or LastDay. Does not call EndGame.
DayState PlayWholeGame(CGameSession& session, DayPlayer& player);
