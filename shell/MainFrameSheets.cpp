// The Options and About sheets, opened from the main window.
#include "MainFrame.h"

void CMainFrame::OnOptions() {}

void CMainFrame::OnAbout() {}
