#pragma once
// The fixture every screen test starts from: each modal question the screens ask is answered
// here, through the seam of shell/Modal.h, for the test's whole life. Messages and Yes/No
// questions are recorded, Yes/No and keep-the-game questions are answered from the test's
// queues, file choosers answer what the test set, and dialogs are handled in the order the test
// expects them. A question the test did not expect fails it.
#include <QDialog>
#include <QString>

#include <deque>
#include <optional>
#include <ostream>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "DialogScript.h"
#include "Modal.h"

// Texts in failure messages and in compared values read as text.
inline std::ostream& operator<<(std::ostream& out, const QString& text) {
  return out << text.toStdString();
}
inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

namespace vtrix_ui_test {

class Answering : public ::testing::Test {
 protected:
  using DialogHandler = DialogScript::Handler;

  Answering() : m_responder(Answers()) {}

  // The next dialog to open must be this one; the handler answers it.
  void OnDialog(const char* objectName, DialogHandler handler) {
    m_script.Expect(objectName, std::move(handler));
  }

  std::vector<QString> messages;
  std::vector<QString> questions;
  std::deque<bool> answers;          // to the Yes/No questions, in order
  std::vector<QString> keepQuestions;                      // "Save the game in progress?"
  std::deque<vtrix::ui::KeepGameChoice> keepAnswers;       // to them, in order
  QString openAnswer;                // what the open chooser returns
  QString saveAnswer;                // what the save chooser returns
  int openAsks = 0;
  int saveAsks = 0;
  QString openDir;                   // the folder each chooser last opened in
  QString saveDir;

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
    r.openFile = [this](const QString&, const QString& dir) {
      ++openAsks;
      openDir = dir;
      return openAnswer;
    };
    r.saveFile = [this](const QString&, const QString& dir) {
      ++saveAsks;
      saveDir = dir;
      return saveAnswer;
    };
    r.dialog = [this](QDialog& d) { return m_script.Answer(d); };
    return r;
  }

  DialogScript m_script;
  vtrix::ui::ScopedModalResponder m_responder;
};

}  // namespace vtrix_ui_test
