#include "CopChaseDlg.h"

#include <QCloseEvent>
#include <QKeyEvent>

#include "CopChase.h"
#include "VTrixDoc.h"
#include "ui_CopChaseDlg.h"

CCopChaseDlg::CCopChaseDlg(CCopChase& chase, QWidget* parent)
    // A dialog with its frame and caption, so that it can be told apart and moved; without a
    // close button, since closing is not a way out of a chase.
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint),
      m_ui(std::make_unique<Ui::CCopChaseDlg>()),
      m_chase(chase) {
  m_ui->setupUi(this);
  setModal(true);
  connect(m_ui->runButton, &QPushButton::clicked, this, &CCopChaseDlg::OnRun);
  connect(m_ui->stayButton, &QPushButton::clicked, this, &CCopChaseDlg::OnStay);
  connect(m_ui->fightButton, &QPushButton::clicked, this, &CCopChaseDlg::OnFight);
  m_chase.m_fnShowState = [this] { ShowChase(); };
  m_chase.Open();
  m_ui->fightButton->setEnabled(m_chase.CanFight());
  ShowChase();
}

// The chase outlives the dialog: it must not call back into a dialog that is gone.
CCopChaseDlg::~CCopChaseDlg() { m_chase.m_fnShowState = nullptr; }

void CCopChaseDlg::ShowChase() {
  const CVTrixDoc& doc = m_chase.Doc();
  m_ui->headingLabel->setText(QString::fromStdString(m_chase.m_strChaseText));
  m_ui->healthValue->setText(QString::number(doc.m_nHealth));
  m_ui->healthBar->setValue(qBound(0, doc.m_nHealth, 100));
  m_ui->gunsValue->setText(QString::number(doc.m_nGuns));
}

void CCopChaseDlg::Choose(bool over) {
  ShowChase();
  if (!over) return;
  m_bOver = true;
  QDialog::accept();
}

void CCopChaseDlg::OnRun() { Choose(m_chase.Run()); }

void CCopChaseDlg::OnStay() { Choose(m_chase.Stay()); }

void CCopChaseDlg::OnFight() {
  if (!m_chase.CanFight()) return;
  Choose(m_chase.Fight());
}

void CCopChaseDlg::closeEvent(QCloseEvent* event) {
  // Closing by the window manager (Alt+F4 and the like) is not a way out of a chase.
  if (!m_bOver) event->ignore();
}

void CCopChaseDlg::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
      event->accept();
      return;
    default:
      QDialog::keyPressEvent(event);
  }
}
