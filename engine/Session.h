#pragma once
#include <string>
#include <string_view>

#include "GameChanges.h"
#include "Translate.h"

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
  bool stored = true;   // false when the placed result could not be stored: it holds for this run
};

// What opening a saved game did.
enum class OpenOutcome {
  Loaded,        // the file's game is now the document's
  Refused,       // the file was refused and the host told why; the game in progress is unchanged
  OtherVersion,  // a file of another version: a new game was started in its place
};

// Where the session's game stands.
enum class GameStage {
  None,        // no game yet, or the player left an ended one: the opening picture
  InProgress,  // started or opened, and not ended
  Ended,       // ranked in the high-score table: nothing of it is left to lose
};

class CGameSession {
 public:
  // In English, as the next one; shown through vtrix::Tr.
  static constexpr const char* kOneDayLeftText = vtrix::TrNoop("You have only one day left!");
  // Asked before a new or opened game replaces a game in progress that has changed since it
  // was last saved, opened or started: Save, Discard or Cancel.
  static constexpr const char* kKeepGameQuestion = vtrix::TrNoop("Save the game in progress?");

  // The districts where a service opens (ServicesAt): where a player without screens heads
  // for the bank, the gun shop or the hospital.
  static constexpr int kFinancesDistrict = 0;
  static constexpr int kGunShopDistrict = 1;
  static constexpr int kHospitalDistrict = 6;

  explicit CGameSession(CVTrixDoc& doc) : m_doc(doc) {}

  CVTrixDoc& Doc() const { return m_doc; }

  // A new game starting in the district given; the day's log starts empty. The game is in
  // progress, as it started.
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
  // through the host when it places) and marks the game over. Once ranked, the game has ended.
  GameEnd EndGame();

  // The saved game as the bytes of a .vtx file; empty when it could not be written. Taking
  // them keeps nothing: Saved() says when they reached a file.
  std::string Save();
  // Opens a saved game from its bytes. Unless the file was refused, the game that opened (or,
  // for a file of another version, the new game in its place) is in progress, as it opened.
  OpenOutcome Open(std::string_view bytes);

  // --- the game's lifecycle: the one place every front end asks ---
  GameStage Stage() const { return m_stage; }
  // A game in progress that holds play leaving it would lose: it has changed since it was
  // started, opened or saved (a game that only went back to where it was has not). The title's
  // mark shows it, a program ended from outside keeps it, and kKeepGameQuestion is asked
  // before it is left exactly when this is true.
  bool GameAtStake() const;
  // The bytes last taken by Save() are now on a file the player chose.
  void Saved();
  // The game as it stands is on no file the player chose (a game recovered after the program
  // was ended, or taken up again in the browser): it is at stake until it is saved.
  void MarkUnsaved();
  // The player leaves an ended game for the opening picture.
  void CloseGame();

 private:
  // A game is on from here, as it stands now.
  void Began();

  CVTrixDoc& m_doc;
  GameStage m_stage = GameStage::None;
  vtrix::GameChanges m_changes;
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
