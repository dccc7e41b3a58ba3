#pragma once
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

  // The opening: plays the chase sound and, unless the caller gave its own heading, sets the
  // standard heading for the number of cops.
  void Open();

  bool Run();
  bool Fight();   // only with guns; the view keeps Fight disabled otherwise
  bool Stay();

  // The cops shoot once: returns the text telling what the shots did, lowers health.
  std::string CopsFire();

  // "Office HardAss is chasing you!" or the deputies text for the current m_nCops.
  std::string StandardChaseText() const;

  bool CanFight() const;
  // What the player sees of the chase now.
  ChaseView View() const;
  CVTrixDoc& Doc() { return m_doc; }
  const CVTrixDoc& Doc() const { return m_doc; }

  int m_nCops;                  // cops in the chase, the officer included
  std::string m_strChaseText;   // the heading

 private:
  // Shows the host the chase as it stands (the new health before an outcome is told).
  void ShowState();

  CVTrixDoc& m_doc;
  int m_nRound = 0;
  bool m_bOver = false;
};
