// The Options and About sheets and the handbook, opened from the main window.
#include "MainFrame.h"

#include "AboutSheet.h"
#include "HandbookWnd.h"
#include "OptionsSheet.h"
#include "VTrixView.h"

void CMainFrame::OnOptions() {
  // Confirmed values hold from now on: the main screen shows them at once.
  if (RunOptionsSheet(this, m_doc)) View().RefreshScreen();
}

void CMainFrame::OnAbout() { RunAboutSheet(this); }

void CMainFrame::OnHandbook() {
  if (!m_pHandbook) m_pHandbook = new vtrix::ui::HandbookWnd(this);
  m_pHandbook->ShowHandbook();
}
