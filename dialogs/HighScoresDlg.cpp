/*
 * Shows the profile's high-score table in a three-column list and lets the player erase it. The
 * constructor wires the buttons and sizes the columns. OnInitDialog runs on the first show, fills
 * the list from the profile, then marks m_nMarkRow, so the caller sets that row between
 * construction and showing. OnClear erases the stored table after a yes/no question.
 */
#include "HighScoresDlg.h"

#include <QHeaderView>

#include "HighScores.h"
#include "Modal.h"
#include "SettingsStored.h"
#include "ShownNames.h"
#include "ui_HighScoresDlg.h"

namespace {
// Column indices shared by the header setup, FillList and the per-cell alignments, so all three
// must keep the same order.
enum Column { kName, kMoney, kAlive };
}

CHighScoresDlg::CHighScoresDlg(Profile* profile, QWidget* parent)
    : CInitOnShowDialog(parent), m_ui(std::make_unique<Ui::CHighScoresDlg>()), m_pProfile(profile) {
  m_ui->setupUi(this);
  connect(m_ui->closeButton, &QPushButton::clicked, this, &CHighScoresDlg::accept);
  connect(m_ui->clearButton, &QPushButton::clicked, this, &CHighScoresDlg::OnClear);

  QHeaderView* header = m_ui->scoreList->header();
  // The name column takes the spare width and the two figures fit their text; without
  // setStretchLastSection(false) the alive column would grab the spare instead.
  header->setSectionResizeMode(kName, QHeaderView::Stretch);
  header->setSectionResizeMode(kMoney, QHeaderView::ResizeToContents);
  header->setSectionResizeMode(kAlive, QHeaderView::ResizeToContents);
  header->setStretchLastSection(false);
  QTreeWidgetItem* titles = m_ui->scoreList->headerItem();
  titles->setTextAlignment(kMoney, Qt::AlignRight | Qt::AlignVCenter);
  titles->setTextAlignment(kAlive, Qt::AlignCenter);
}

CHighScoresDlg::~CHighScoresDlg() = default;

void CHighScoresDlg::OnInitDialog() {
  if (!m_pProfile) {
    vtrix::ui::ShowMessage(this, tr("Error with application class during initialization"));
    // Closed once the dialog's own loop runs, so that the caller's wait ends normally.
    QMetaObject::invokeMethod(this, &QDialog::reject, Qt::QueuedConnection);
    return;
  }
  FillList();
  // A mark outside the rows read is ignored: with 5 rows, m_nMarkRow 10 fails the check instead of
  // handing a null item to setCurrentItem.
  if (m_nMarkRow >= 0 && m_nMarkRow < m_ui->scoreList->topLevelItemCount()) {
    QTreeWidgetItem* marked = m_ui->scoreList->topLevelItem(m_nMarkRow);
    m_ui->scoreList->setCurrentItem(marked);
    m_ui->scoreList->scrollToItem(marked);
  }
}

void CHighScoresDlg::FillList() {
  m_ui->scoreList->clear();
  // Rows keep the order ReadHighScores returns; clearing first keeps a second fill from doubling
  // them.
  for (const HighScoreRow& row : ReadHighScores(*m_pProfile)) {
    auto* item = new QTreeWidgetItem(m_ui->scoreList);
    item->setText(kName, QString::fromStdString(row.Name));
    item->setText(kMoney, QString::number(row.Money));
    item->setText(kAlive, QString::fromStdString(vtrix::ShownAlive(row.Alive)));
    item->setTextAlignment(kMoney, Qt::AlignRight | Qt::AlignVCenter);
    item->setTextAlignment(kAlive, Qt::AlignCenter);
  }
}

void CHighScoresDlg::OnClear() {
  // With no profile there is no table to erase, so the dialog just closes.
  if (!m_pProfile) {
    reject();
    return;
  }
  if (!vtrix::ui::AskYesNo(this, tr("Are you sure you wish to erase all the high scores?"))) {
    return;
  }
  ClearHighScores(*m_pProfile);
  m_ui->scoreList->clear();
  vtrix::ui::ConfirmSettingsStored(
      m_pProfile, this, tr("The high scores are back the next time the game starts."));
}
