#pragma once
// The trading dialogs over a document of the test's own, with a scripted host for what the
// engine says (sounds, the chase's messages) and every modal question of the dialogs answered
// by the Answering fixture.
#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

#include <deque>
#include <functional>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "Answering.h"
#include "TestSupport.h"
#include "VTrixDoc.h"

namespace vtrix_trade_test {

template <class T>
T* Find(QWidget& root, const char* name) {
  T* found = root.findChild<T*>(QString::fromLatin1(name));
  EXPECT_NE(found, nullptr) << "no " << name;
  return found;
}

inline void Press(QWidget& root, const char* button) {
  if (QPushButton* b = Find<QPushButton>(root, button)) {
    EXPECT_TRUE(b->isEnabled()) << button << " is disabled";
    b->click();
  }
}

inline bool IsEnabled(QWidget& root, const char* name) {
  QWidget* w = Find<QWidget>(root, name);
  return w && w->isEnabled();
}

// Replaces the edit box's text as the player would: select all, then type (an empty text is a
// Backspace over the selection). Every key is a real key event, so the edit box reports each
// change as the player's.
inline void TypeInto(QLineEdit* edit, const QString& text) {
  auto key = [edit](int code, const QString& chars) {
    QKeyEvent press(QEvent::KeyPress, code, Qt::NoModifier, chars);
    QApplication::sendEvent(edit, &press);
    QKeyEvent release(QEvent::KeyRelease, code, Qt::NoModifier, chars);
    QApplication::sendEvent(edit, &release);
  };
  edit->selectAll();
  if (text.isEmpty()) {
    key(Qt::Key_Backspace, QString());
    return;
  }
  for (QChar ch : text) key(Qt::Key_0 + (ch.unicode() - '0'), QString(ch));
}

// The rows of a list as "name|col1|col2...".
inline std::vector<std::string> Rows(QTreeWidget* list) {
  std::vector<std::string> rows;
  for (int r = 0; r < list->topLevelItemCount(); ++r) {
    QStringList cells;
    for (int c = 0; c < list->columnCount(); ++c) cells << list->topLevelItem(r)->text(c);
    rows.push_back(cells.join(QLatin1Char('|')).toStdString());
  }
  return rows;
}

inline QTreeWidgetItem* RowNamed(QTreeWidget* list, const char* name) {
  const auto found = list->findItems(QString::fromLatin1(name), Qt::MatchExactly, 0);
  EXPECT_EQ(found.size(), 1) << name;
  return found.isEmpty() ? nullptr : found.front();
}

inline void Select(QTreeWidget* list, const char* name) {
  if (QTreeWidgetItem* item = RowNamed(list, name)) list->setCurrentItem(item);
}

class TradeScreen : public vtrix_ui_test::Answering {
 protected:
  TradeScreen() {
    doc.SetHost(&host);
    doc.m_nDebt = 0;
    SetCash(2000);
  }
  // The next dialog is an amount dialog answered with this text and OK.
  void AnswerAmount(const char* objectName, const char* text) {
    OnDialog(objectName, [text](QDialog& d) {
      TypeInto(Find<QLineEdit>(d, "amountEdit"), QString::fromLatin1(text));
      Press(d, "okButton");
      return d.result();
    });
  }

  void SetCash(int cash) {
    doc.m_nCash = cash;
    doc.StoreNetWorth();
  }
  void CarryDrug(int drug, int qty, int avg) {
    doc.m_nDrugQty[drug] = qty;
    doc.m_nDrugAvgPrice[drug] = avg;
    doc.m_nCoatUsed += qty;
  }
  void CarryGun(int gun, int qty, int avg) {
    doc.m_nGunQty[gun] = qty;
    doc.m_nGunAvgPrice[gun] = avg;
    doc.m_nGuns += qty;
    doc.m_nCoatUsed += qty * doc.m_arrGuns[gun].Space;
  }

  vtrix_test::ScriptedHost host;   // what the engine tells the player
  CVTrixDoc doc;
};

}  // namespace vtrix_trade_test
