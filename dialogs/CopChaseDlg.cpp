#include "CopChaseDlg.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QtGlobal>

#include "Modal.h"
#include "ui_CopChaseDlg.h"

CCopChaseDlg::CCopChaseDlg(QWidget* parent)
    // A dialog with its frame and caption, so that it can be told apart and moved; without a
    // close button, since closing is not a way out of a chase.
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint),
      m_ui(std::make_unique<Ui::CCopChaseDlg>()) {
  m_ui->setupUi(this);
  setModal(true);
  connect(m_ui->runButton, &QPushButton::clicked, this, &CCopChaseDlg::OnRun);
  connect(m_ui->stayButton, &QPushButton::clicked, this, &CCopChaseDlg::OnStay);
  connect(m_ui->fightButton, &QPushButton::clicked, this, &CCopChaseDlg::OnFight);
}

CCopChaseDlg::~CCopChaseDlg() = default;

void CCopChaseDlg::ShowChase(const ChaseView& chase) {
  m_ui->headingLabel->setText(QString::fromStdString(chase.heading));
  m_ui->healthValue->setText(QString::number(chase.health));
  m_ui->healthBar->setValue(qBound(0, chase.health, 100));
  m_ui->gunsValue->setText(QString::number(chase.guns));
  m_ui->fightButton->setEnabled(chase.canFight);
}

ChaseChoice CCopChaseDlg::Choose() {
  m_choice.reset();
  vtrix::ui::WaitInDialog(*this, m_wait);
  if (m_choice) return *m_choice;
  // Left without a choice (the program is quitting): staying ends any chase at once.
  qWarning("The chase was left without a choice: the player stays.");
  return ChaseChoice::Stay;
}

void CCopChaseDlg::End() {
  m_bOver = true;
  QDialog::accept();
}

void CCopChaseDlg::Chosen(ChaseChoice choice) {
  m_choice = choice;
  m_wait.quit();
}

void CCopChaseDlg::OnRun() { Chosen(ChaseChoice::Run); }

void CCopChaseDlg::OnStay() { Chosen(ChaseChoice::Stay); }

void CCopChaseDlg::OnFight() {
  if (m_ui->fightButton->isEnabled()) Chosen(ChaseChoice::Fight);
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
