#pragma once
// The About sheet: the General, Source and Graphics pages. It changes nothing.
#include <QDialog>

class QTabWidget;

class CAboutSheet : public QDialog {
  Q_OBJECT

 public:
  explicit CAboutSheet(QWidget* parent = nullptr);

  QTabWidget* Tabs() const { return m_tabs; }

 private:
  QTabWidget* m_tabs = nullptr;
};

// Info "About VTrix..." and the tool bar's question mark.
void RunAboutSheet(QWidget* parent);
