#include "Modal.h"

#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QMessageBox>
#include <QtGlobal>

namespace vtrix::ui {

namespace {

ModalResponder* g_responder = nullptr;

const QString& GameTitle() {
  static const QString title = QStringLiteral("Vantorix");
  return title;
}

const QString& FileFilter() {
  static const QString filter = QStringLiteral("Vantorix File (*.vtx)");
  return filter;
}

// With a responder installed nobody sits at the screen: a question it does not answer would
// block the test for ever, so it ends the run with the question's text instead.
[[noreturn]] void Unanswered(const char* kind, const QString& text) {
  qFatal("Unanswered modal %s: %s", kind, qUtf8Printable(text));
}

}  // namespace

int ExecDialog(QDialog& dialog) {
  if (g_responder) {
    if (!g_responder->dialog) Unanswered("dialog", dialog.objectName());
    // The dialog's own opening runs as it would when shown, so the responder sees it filled in.
    dialog.setModal(true);
    dialog.show();
    const int result = g_responder->dialog(dialog);
    dialog.hide();
    return result;
  }
  return dialog.exec();
}

void ShowMessage(QWidget* parent, const QString& text) {
  if (g_responder) {
    if (!g_responder->message) Unanswered("message", text);
    g_responder->message(text);
    return;
  }
  QMessageBox box(QMessageBox::NoIcon, GameTitle(), text, QMessageBox::Ok, parent);
  box.exec();
}

bool AskYesNo(QWidget* parent, const QString& question) {
  if (g_responder) {
    if (!g_responder->yesNo) Unanswered("question", question);
    return g_responder->yesNo(question);
  }
  QMessageBox box(QMessageBox::Question, GameTitle(), question,
                  QMessageBox::Yes | QMessageBox::No, parent);
  box.setDefaultButton(QMessageBox::Yes);
  return box.exec() == QMessageBox::Yes;
}

KeepGameChoice AskKeepGame(QWidget* parent, const QString& question) {
  if (g_responder) {
    if (!g_responder->keepGame) Unanswered("save question", question);
    return g_responder->keepGame(question);
  }
  QMessageBox box(QMessageBox::Question, GameTitle(), question,
                  QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, parent);
  box.setDefaultButton(QMessageBox::Save);
  box.setEscapeButton(QMessageBox::Cancel);
  switch (box.exec()) {
    case QMessageBox::Save: return KeepGameChoice::Save;
    case QMessageBox::Discard: return KeepGameChoice::Discard;
    default: return KeepGameChoice::Cancel;
  }
}

QString AskOpenFileName(QWidget* parent, const QString& caption, const QString& dir) {
  if (g_responder) {
    if (!g_responder->openFile) Unanswered("open-file chooser", caption);
    return g_responder->openFile(caption);
  }
  // The chooser only offers files that exist.
  return QFileDialog::getOpenFileName(parent, caption, dir, FileFilter());
}

QString AskSaveFileName(QWidget* parent, const QString& caption, const QString& dir) {
  if (g_responder) {
    if (!g_responder->saveFile) Unanswered("save-file chooser", caption);
    return g_responder->saveFile(caption);
  }
  // The chooser asks before overwriting an existing file; a name typed without the game's
  // extension gets it.
  QFileDialog chooser(parent, caption, dir, FileFilter());
  chooser.setAcceptMode(QFileDialog::AcceptSave);
  chooser.setFileMode(QFileDialog::AnyFile);
  chooser.setDefaultSuffix(QStringLiteral("vtx"));
  if (chooser.exec() != QDialog::Accepted) return {};
  const QStringList chosen = chooser.selectedFiles();
  return chosen.isEmpty() ? QString() : chosen.front();
}

ScopedModalResponder::ScopedModalResponder(ModalResponder responder)
    : m_previous(g_responder), m_responder(std::move(responder)) {
  g_responder = &m_responder;
}

ScopedModalResponder::~ScopedModalResponder() { g_responder = m_previous; }

}  // namespace vtrix::ui
