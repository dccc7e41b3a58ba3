#pragma once
#include <functional>
#include <string>

class CVTrixDoc;

// One police chase: Officer HardAss, alone or with deputies. The chase dialog is only a view
// over this: it shows m_strChaseText, the document's health and guns, and calls Run, Fight or
// Stay for the player's choice. Each returns true when the chase is over; every outcome has
// already been told through the document's host and applied to the document by then.
class CCopChase {
 public:
  CCopChase(CVTrixDoc& doc, int cops);

  // Called by the view as it opens: plays the chase sound and, unless the caller gave its own
  // heading, sets the standard heading for the number of cops.
  void Open();

  bool Run();
  bool Fight();   // only with guns; the view keeps Fight disabled otherwise
  bool Stay();

  // The cops shoot once: returns the text telling what the shots did, lowers health.
  std::string CopsFire();

  // "Office HardAss is chasing you!" or the deputies text for the current m_nCops.
  std::string StandardChaseText() const;

  bool CanFight() const;
  CVTrixDoc& Doc() { return m_doc; }
  const CVTrixDoc& Doc() const { return m_doc; }

  int m_nCops;                  // cops in the chase, the officer included
  std::string m_strChaseText;   // the heading

  // Called by Run and Fight after the cops have fired and just before their outcome is told,
  // so that a view shows the new health (and heading) while the player reads the message.
  std::function<void()> m_fnShowState;

 private:
  void ShowState();

  CVTrixDoc& m_doc;
};
