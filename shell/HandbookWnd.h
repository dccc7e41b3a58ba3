#pragma once
// The handbook: how to play, every screen and the keys, in the player's language where the game
// carries a translation of it, else in English. One window, opened with F1 and left open beside
// the game for as long as the player likes.
#include <QString>
#include <QStringList>
#include <QWidget>

class QTextBrowser;

namespace vtrix::ui {

// The handbook in the resources for the first of `languages` (as QLocale::uiLanguages gives
// them: "de-DE", "pt-BR", "ar") that has one, trying each name whole and then its language
// alone; the English handbook when none has.
QString HandbookFor(const QStringList& languages);

class HandbookWnd : public QWidget {
  Q_OBJECT

 public:
  explicit HandbookWnd(QWidget* owner);

  // Shows the window (raised and active if it was open already) at the handbook's top.
  void ShowHandbook();

  QTextBrowser* Browser() const { return m_browser; }

 private:
  QTextBrowser* m_browser;
};

}  // namespace vtrix::ui
