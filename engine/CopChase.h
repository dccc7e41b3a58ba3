#pragma once
#include <optional>
#include <string>

#include "GameHost.h"

class CVTrixDoc;

// One police chase: Officer HardAss, alone or with deputies. Play runs it through the
// document's host, which only shows it and answers the player's choice each round. Run, Fight
// and Stay are the rules of one choice: each returns true when the chase is over; every outcome
// has already been told through the host and applied to the document by then.
class CCopChase {
 public:
  CCopChase(CVTrixDoc& doc, int cops);

  // The whole chase: opens it, asks the host for a choice each round until the chase is over,
  // then tells the host it has ended.
  void Play();

  // The opening: plays the chase sound and sets the heading for the number of cops: the drop's
  // when the chase follows a seen drop, else the caller's own when it gave one (its "%s" and
  // "%d" filled with the officer's name and the deputies), else the standard one.
  void Open();

  bool Run();
  bool Fight();   // only with guns; the view keeps Fight disabled otherwise
  bool Stay();

  // The cops shoot once: returns the text telling what the shots did, lowers health.
  std::string CopsFire();

  // "Office HardAss is chasing you!" or the deputies text for the current m_nCops.
  std::string StandardChaseText() const;
  // "Officer HardAss spots you dropping <drug>, and chases you!" or its deputies text.
  std::string DropChaseText(const std::string& drugName) const;

  bool CanFight() const;
  // What the player sees of the chase now.
  ChaseView View() const;
  CVTrixDoc& Doc() { return m_doc; }
  const CVTrixDoc& Doc() const { return m_doc; }

  int m_nCops;                  // cops in the chase, the officer included
  std::string m_strChaseText;   // the heading
  std::optional<std::string> m_optDroppedDrug;  // the drug (as shown) whose drop was seen

 private:
  // Shows the host the chase as it stands (the new health before an outcome is told).
  void ShowState();

  CVTrixDoc& m_doc;
  int m_nRound = 0;
  bool m_bOver = false;
};
