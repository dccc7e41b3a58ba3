#include "Modal.h"

#include <QApplication>
#include <QDialog>
#include <QEventLoop>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QtGlobal>

namespace vtrix::ui {

namespace {

ModalResponder* g_responder = nullptr;

const QString& GameTitle() {
  static const QString title = QStringLiteral("Vantorix");
  return title;
}

QString FileFilter() {
  return QCoreApplication::translate("vtrix::ui::Modal", "Vantorix File (*.vtx)");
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

void WaitInDialog(QDialog& dialog, QEventLoop& wait) {
  dialog.setModal(true);
  if (!dialog.isVisible()) dialog.show();
  if (g_responder) {
    if (!g_responder->dialog) Unanswered("dialog", dialog.objectName());
    g_responder->dialog(dialog);
    return;
  }
  wait.exec(QEventLoop::DialogExec);
}

namespace {

// The window a box belongs to: the modal window the player is in (a chase, the market), so
// that the box stands over it and gives the keyboard back to it; else the caller's window.
QWidget* Owner(QWidget* parent) {
  QWidget* modal = QApplication::activeModalWidget();
  return modal ? modal : parent;
}

}  // namespace

std::unique_ptr<QMessageBox> MakeMessageBox(QWidget* parent, const QString& text) {
  return std::make_unique<QMessageBox>(QMessageBox::NoIcon, GameTitle(), text, QMessageBox::Ok,
                                       Owner(parent));
}

std::unique_ptr<QMessageBox> MakeYesNoBox(QWidget* parent, const QString& question) {
  auto box = std::make_unique<QMessageBox>(QMessageBox::Question, GameTitle(), question,
                                           QMessageBox::Yes | QMessageBox::No, Owner(parent));
  box->setDefaultButton(QMessageBox::Yes);
  return box;
}

std::unique_ptr<QMessageBox> MakeKeepGameBox(QWidget* parent, const QString& question) {
  auto box = std::make_unique<QMessageBox>(QMessageBox::Question, GameTitle(), question,
                                           QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel,
                                           Owner(parent));
  box->setDefaultButton(QMessageBox::Save);
  box->setEscapeButton(QMessageBox::Cancel);
  // Each answer by its letter, as Yes and No have theirs.
  box->button(QMessageBox::Save)->setText(QCoreApplication::translate("vtrix::ui::Modal", "&Save"));
  box->button(QMessageBox::Discard)->setText(QCoreApplication::translate("vtrix::ui::Modal", "&Discard"));
  box->button(QMessageBox::Cancel)->setText(QCoreApplication::translate("vtrix::ui::Modal", "&Cancel"));
  return box;
}

std::unique_ptr<QFileDialog> MakeFileChooser(QWidget* parent, const QString& caption,
                                             const QString& dir, FileChoice choice) {
  auto chooser = std::make_unique<QFileDialog>(Owner(parent), caption, dir, FileFilter());
  if (choice == FileChoice::Open) {
    // Only files that exist.
    chooser->setAcceptMode(QFileDialog::AcceptOpen);
    chooser->setFileMode(QFileDialog::ExistingFile);
  } else {
    // Asks before overwriting an existing file; a name typed without the game's extension
    // gets it.
    chooser->setAcceptMode(QFileDialog::AcceptSave);
    chooser->setFileMode(QFileDialog::AnyFile);
    chooser->setDefaultSuffix(QStringLiteral("vtx"));
  }
  return chooser;
}

void ShowMessage(QWidget* parent, const QString& text) {
  if (g_responder) {
    if (!g_responder->message) Unanswered("message", text);
    g_responder->message(text);
    return;
  }
  MakeMessageBox(parent, text)->exec();
}

bool AskYesNo(QWidget* parent, const QString& question) {
  if (g_responder) {
    if (!g_responder->yesNo) Unanswered("question", question);
    return g_responder->yesNo(question);
  }
  return MakeYesNoBox(parent, question)->exec() == QMessageBox::Yes;
}

KeepGameChoice AskKeepGame(QWidget* parent, const QString& question) {
  if (g_responder) {
    if (!g_responder->keepGame) Unanswered("save question", question);
    return g_responder->keepGame(question);
  }
  switch (MakeKeepGameBox(parent, question)->exec()) {
    case QMessageBox::Save: return KeepGameChoice::Save;
    case QMessageBox::Discard: return KeepGameChoice::Discard;
    default: return KeepGameChoice::Cancel;
  }
}

namespace {

QString Chosen(QFileDialog& chooser) {
  if (chooser.exec() != QDialog::Accepted) return {};
  const QStringList chosen = chooser.selectedFiles();
  return chosen.isEmpty() ? QString() : chosen.front();
}

}  // namespace

QString AskOpenFileName(QWidget* parent, const QString& caption, const QString& dir) {
  if (g_responder) {
    if (!g_responder->openFile) Unanswered("open-file chooser", caption);
    return g_responder->openFile(caption, dir);
  }
  return Chosen(*MakeFileChooser(parent, caption, dir, FileChoice::Open));
}

QString AskSaveFileName(QWidget* parent, const QString& caption, const QString& dir) {
  if (g_responder) {
    if (!g_responder->saveFile) Unanswered("save-file chooser", caption);
    return g_responder->saveFile(caption, dir);
  }
  return Chosen(*MakeFileChooser(parent, caption, dir, FileChoice::Save));
}

ScopedModalResponder::ScopedModalResponder(ModalResponder responder)
    : m_previous(g_responder), m_responder(std::move(responder)) {
  g_responder = &m_responder;
}

ScopedModalResponder::~ScopedModalResponder() { g_responder = m_previous; }

}  // namespace vtrix::ui
