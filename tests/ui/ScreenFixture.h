#pragma once
// The whole program's screens over a settings file of the test's own, with every modal
// question answered by the Answering fixture.
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "Answering.h"
#include "CopChase.h"
#include "MainFrame.h"
#include "Modal.h"
#include "RandomRange.h"
#include "SettingsProfile.h"
#include "ShownNames.h"
#include "TestSupport.h"
#include "VTrixApp.h"
#include "VTrixDoc.h"
#include "VTrixView.h"

namespace vtrix_ui_test {

// Raw draws for RandomRange: the scripted ones first, then a fixed walk through 0..32767 that
// keeps every loop of the market moving. The same game on every run, with the days the test
// cares about stated exactly. A scripted draw left unused fails the test: the rule drew less,
// or in another place, than the test states.
class RawDraws {
 public:
  RawDraws() {
    SetRandomSource([this] { return Next(); });
  }
  ~RawDraws() {
    SetRandomSource(nullptr);
    EXPECT_TRUE(m_queue.empty()) << m_queue.size() << " scripted draws were not used";
  }
  RawDraws(const RawDraws&) = delete;
  RawDraws& operator=(const RawDraws&) = delete;

  RawDraws& Then(int lo, int hi, int result) {
    m_queue.push_back(vtrix_test::RawFor(lo, hi, result));
    return *this;
  }
  // A day with nothing on the way and no price event at the market: the event roll stays
  // under its threshold, and none of the three draws for price events succeeds.
  RawDraws& QuietDay() { return Then(0, 100, 0).Then(0, 100, 99).Then(0, 100, 99).Then(0, 100, 99); }
  // The way is cut by a chase of the officer alone.
  RawDraws& ChaseByOfficer() { return Then(0, 100, 99).Then(0, 100, 99).Then(1, 5, 1); }

 private:
  int Next() {
    if (!m_queue.empty()) {
      const int raw = m_queue.front();
      m_queue.pop_front();
      return raw;
    }
    m_walk = (m_walk + 7919) % 32768;
    return m_walk;
  }
  std::deque<int> m_queue;
  int m_walk = 0;
};

template <class T>
T* Child(QWidget& root, const char* name) {
  T* found = root.findChild<T*>(QString::fromLatin1(name));
  EXPECT_NE(found, nullptr) << "no " << name;
  return found;
}

inline void Click(QWidget& root, const char* button) {
  if (QPushButton* b = Child<QPushButton>(root, button)) {
    EXPECT_TRUE(b->isEnabled()) << button << " is disabled";
    b->click();
  }
}

// A chase as it opens with `cops` cops, for a look at its dialog.
inline ChaseView OpeningChase(CVTrixDoc& doc, int cops) {
  CCopChase chase(doc, cops);
  chase.m_strChaseText = chase.StandardChaseText();
  return chase.View();
}

class Screen : public Answering {
 protected:
  // The next `rounds` choices of a chase, each the same button.
  void ChaseRounds(int rounds, const char* button) {
    for (int round = 0; round < rounds; ++round)
      OnDialog("CCopChaseDlg", [button](QDialog& d) {
        Click(d, button);
        return d.result();
      });
  }

  Screen()
      : m_profile(m_dir.filePath(QStringLiteral("vantorix.ini"))),
        m_app(m_profile),
        app(m_app),
        frame(m_app.MainFrame()),
        view(m_app.View()),
        doc(m_app.Document()) {
    QObject::connect(&view, &CVTrixView::exitRequested, [this](int code) { exitCode = code; });
    frame.show();
  }

  // The end of a game that makes the high-score table: the name asked for (typed when given),
  // the table closed, and the start dialog that follows cancelled.
  void ExpectGameEnd(const char* name = nullptr) {
    OnDialog("CPlayerNameDlg", [name](QDialog& d) {
      if (name) Child<QLineEdit>(d, "nameEdit")->setText(QString::fromUtf8(name));
      Click(d, "continueButton");
      return d.result();
    });
    OnDialog("CHighScoresDlg", [](QDialog& d) {
      Click(d, "closeButton");
      return d.result();
    });
    OnDialog("CNewGameDlg", [](QDialog& d) {
      Click(d, "cancelButton");
      return d.result();
    });
  }

  // A new game in the district, chosen in the start dialog.
  void StartGame(int district = 0) {
    OnDialog("CNewGameDlg", [district](QDialog& d) {
      Child<QListWidget>(d, "districtList")->setCurrentRow(district);
      Click(d, "newGameButton");
      return d.result();
    });
    view.OnNew();
  }

  // Jet to the district, chosen in the destination dialog by the name it shows there (in the
  // player's language), so the helper works whatever language the test runs in.
  void JetTo(int district) {
    ExpectJetTo(district);
    view.OnJet();
  }
  // The next dialog is the destination dialog, answered with the district.
  void ExpectJetTo(int district) {
    const QString name = QString::fromStdString(vtrix::ShownDistrictName(doc, district));
    OnDialog("CJetDlg", [name](QDialog& d) {
      QListWidget* list = Child<QListWidget>(d, "districtList");
      const auto rows = list->findItems(name, Qt::MatchExactly);
      EXPECT_EQ(rows.size(), 1) << name.toStdString();
      if (!rows.isEmpty()) list->setCurrentItem(rows.front());
      Click(d, "okButton");
      return d.result();
    });
  }

  CVTrixApp& App() { return m_app; }

  QString Text(const char* label) {
    QLabel* l = Child<QLabel>(view, label);
    return l ? l->text() : QString();
  }
  bool Shown(const char* name) {
    QWidget* w = Child<QWidget>(view, name);
    return w && w->isVisible();
  }
  bool Enabled(const char* name) {
    QWidget* w = Child<QWidget>(view, name);
    return w && w->isEnabled();
  }

  QTemporaryDir m_dir;
  SettingsProfile m_profile;
  std::optional<int> exitCode;

 private:
  CVTrixApp m_app;

 protected:
  CVTrixApp& app;
  CMainFrame& frame;
  CVTrixView& view;
  CVTrixDoc& doc;
};

}  // namespace vtrix_ui_test
