#pragma once
// The whole program's screens over a settings file of the test's own, with every modal
// question answered here: messages and Yes/No questions are recorded, file choosers answer
// what the test set, and dialogs are handled in the order the test expects them.
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>

#include <deque>
#include <ostream>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "DialogScript.h"
#include "MainFrame.h"
#include "Modal.h"
#include "RandomRange.h"
#include "SettingsProfile.h"
#include "TestSupport.h"
#include "VTrixApp.h"
#include "VTrixDoc.h"
#include "VTrixView.h"

// Texts in failure messages and in compared values read as text.
inline std::ostream& operator<<(std::ostream& out, const QString& text) {
  return out << text.toStdString();
}
inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

namespace vtrix_ui_test {

// Raw draws for RandomRange: the scripted ones first, then a fixed walk through 0..32767 that
// keeps every loop of the market moving. The same game on every run, with the days the test
// cares about stated exactly.
class RawDraws {
 public:
  RawDraws() {
    SetRandomSource([this] { return Next(); });
  }
  ~RawDraws() { SetRandomSource(nullptr); }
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

class Screen : public ::testing::Test {
 protected:
  using DialogHandler = DialogScript::Handler;

  Screen()
      : m_profile(m_dir.filePath(QStringLiteral("vantorix.ini"))),
        m_responder(Answers()),
        m_app(m_profile),
        app(m_app),
        frame(m_app.MainFrame()),
        view(m_app.View()),
        doc(m_app.Document()) {
    QObject::connect(&view, &CVTrixView::exitRequested, [this](int code) { exitCode = code; });
    frame.show();
  }

  // The next dialog to open must be this one; the handler answers it.
  void OnDialog(const char* objectName, DialogHandler handler) {
    m_script.Expect(objectName, std::move(handler));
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

  // Jet to the district, chosen by its name in the destination dialog.
  void JetTo(int district) {
    ExpectJetTo(district);
    view.OnJet();
  }
  // The next dialog is the destination dialog, answered with the district.
  void ExpectJetTo(int district) {
    const QString name = QString::fromStdString(doc.m_arrDistricts[district].Name);
    OnDialog("CJetDlg", [name](QDialog& d) {
      QListWidget* list = Child<QListWidget>(d, "districtList");
      const auto rows = list->findItems(name, Qt::MatchExactly);
      EXPECT_EQ(rows.size(), 1) << name.toStdString();
      if (!rows.isEmpty()) list->setCurrentItem(rows.front());
      Click(d, "okButton");
      return d.result();
    });
  }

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

  std::vector<QString> messages;
  std::vector<QString> questions;
  std::deque<bool> answers;          // to the Yes/No questions, in order
  std::vector<QString> keepQuestions;                      // "Save the game in progress?"
  std::deque<vtrix::ui::KeepGameChoice> keepAnswers;       // to them, in order
  QString openAnswer;                // what the open chooser returns
  QString saveAnswer;                // what the save chooser returns
  int openAsks = 0;
  int saveAsks = 0;
  std::optional<int> exitCode;

 private:
  vtrix::ui::ModalResponder Answers() {
    vtrix::ui::ModalResponder r;
    r.message = [this](const QString& text) { messages.push_back(text); };
    r.yesNo = [this](const QString& question) {
      questions.push_back(question);
      if (answers.empty()) {
        ADD_FAILURE() << "unexpected question: " << question.toStdString();
        return false;
      }
      const bool answer = answers.front();
      answers.pop_front();
      return answer;
    };
    r.keepGame = [this](const QString& question) {
      keepQuestions.push_back(question);
      if (keepAnswers.empty()) {
        ADD_FAILURE() << "unexpected question: " << question.toStdString();
        return vtrix::ui::KeepGameChoice::Cancel;
      }
      const vtrix::ui::KeepGameChoice answer = keepAnswers.front();
      keepAnswers.pop_front();
      return answer;
    };
    r.openFile = [this](const QString&) {
      ++openAsks;
      return openAnswer;
    };
    r.saveFile = [this](const QString&) {
      ++saveAsks;
      return saveAnswer;
    };
    r.dialog = [this](QDialog& d) { return m_script.Answer(d); };
    return r;
  }

  DialogScript m_script;
  vtrix::ui::ScopedModalResponder m_responder;
  CVTrixApp m_app;

 protected:
  CVTrixApp& app;
  CMainFrame& frame;
  CVTrixView& view;
  CVTrixDoc& doc;
};

}  // namespace vtrix_ui_test
