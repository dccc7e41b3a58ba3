#pragma once
// Every modal question the screens ask goes through here: message boxes, Yes/No boxes, file
// choosers and every modal dialog (amounts, the chase, the name, the finances...). In the game
// they run their own event loop as usual; a test installs a ModalResponder and answers them
// directly, so no test ever races a modal loop with a timer.
#include <QString>
#include <functional>
#include <memory>

class QDialog;
class QEventLoop;
class QFileDialog;
class QMessageBox;
class QWidget;

namespace vtrix::ui {

// Runs a dialog modally and returns its result (QDialog::Accepted / Rejected).
int ExecDialog(QDialog& dialog);

// Waits in a modal dialog that stays open between questions (the chase asks once a round):
// shows it if it is hidden and runs `wait` until the dialog quits it. A responder answers it as
// it answers ExecDialog, and the dialog stays shown.
void WaitInDialog(QDialog& dialog, QEventLoop& wait);

// A message box with one OK button, titled with the game's name.
void ShowMessage(QWidget* parent, const QString& text);

// A Yes/No box; true on Yes.
bool AskYesNo(QWidget* parent, const QString& question);

// What the player does with a game in progress that would otherwise be lost.
enum class KeepGameChoice { Save, Discard, Cancel };

// "Save the game in progress?" with Save (the default), Discard and Cancel (also Escape).
KeepGameChoice AskKeepGame(QWidget* parent, const QString& question);

// File choosers under the filter "Vantorix File (*.vtx)", opening in the folder `dir`; an empty
// string when cancelled.
QString AskOpenFileName(QWidget* parent, const QString& caption, const QString& dir);
QString AskSaveFileName(QWidget* parent, const QString& caption, const QString& dir);

// The boxes and choosers as the functions above show them, for a look at them without asking
// anything. A box opens over the modal window the player is in, if any, else over `parent`.
std::unique_ptr<QMessageBox> MakeMessageBox(QWidget* parent, const QString& text);
std::unique_ptr<QMessageBox> MakeYesNoBox(QWidget* parent, const QString& question);
std::unique_ptr<QMessageBox> MakeKeepGameBox(QWidget* parent, const QString& question);
enum class FileChoice { Open, Save };
std::unique_ptr<QFileDialog> MakeFileChooser(QWidget* parent, const QString& caption,
                                             const QString& dir, FileChoice choice);

// What a test installs. A missing function falls back to the real modal behaviour, except
// that with a responder installed an unanswered question fails loudly instead of blocking.
struct ModalResponder {
  std::function<int(QDialog&)> dialog;            // may click the dialog's buttons, then return
  std::function<void(const QString&)> message;
  std::function<bool(const QString&)> yesNo;
  std::function<KeepGameChoice(const QString&)> keepGame;
  std::function<QString(const QString& caption, const QString& dir)> openFile;
  std::function<QString(const QString& caption, const QString& dir)> saveFile;
};

// Installs a responder for its lifetime; restores the previous one when it ends.
class ScopedModalResponder {
 public:
  explicit ScopedModalResponder(ModalResponder responder);
  ~ScopedModalResponder();
  ScopedModalResponder(const ScopedModalResponder&) = delete;
  ScopedModalResponder& operator=(const ScopedModalResponder&) = delete;

 private:
  ModalResponder* m_previous;
  ModalResponder m_responder;
};

}  // namespace vtrix::ui
