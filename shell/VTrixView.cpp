#include "VTrixView.h"

#include <QFileInfo>
#include <QGridLayout>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QResizeEvent>
#include <QScreen>
#include <QScrollBar>

#include <algorithm>
#include <cmath>
#include <utility>

#include "AmountQuestion.h"
#include "CopChaseDlg.h"
#include "GameLimits.h"
#include "HistoryWnd.h"
#include "HighScoresDlg.h"
#include "JetDlg.h"
#include "Modal.h"
#include "NewGameDlg.h"
#include "PlayerNameDlg.h"
#include "SettingsStored.h"
#include "SharedTexts.h"
#include "ShownNames.h"
#include "Translate.h"
#include "Sound.h"
#include "SplashWnd.h"
#include "VTrixDoc.h"
#include "WindowFit.h"
#include "ui_VTrixView.h"

namespace {

QString FromUtf8(const std::string& text) { return QString::fromStdString(text); }

// Money as the player's language writes it, the same as in every dialog.
QString Money(int amount) { return QString::fromStdString(vtrix::DollarText(amount)); }

}  // namespace

CVTrixView::CVTrixView(CVTrixDoc* doc, QWidget* parent)
    : QWidget(parent),
      m_ui(std::make_unique<Ui::CVTrixView>()),
      m_pDoc(doc),
      m_pSession(doc ? std::make_unique<CGameSession>(*doc) : nullptr) {
  m_ui->setupUi(this);
  setObjectName(QStringLiteral("mainScreen"));
  m_ui->endGameButton->hide();

  // The figures keep their labels beside them at any width: the columns of the figures are as
  // wide as they need, a gap between the two pairs, and whatever room is left goes after them.
  m_baseFont = font();
  Arrange();

  connect(m_ui->jetButton, &QPushButton::clicked, this, &CVTrixView::OnJet);
  connect(m_ui->endGameButton, &QPushButton::clicked, this, &CVTrixView::FinishGame);
  connect(m_ui->buySellButton, &QPushButton::clicked, this, &CVTrixView::OnBuySell);
  connect(m_ui->financesButton, &QPushButton::clicked, this, &CVTrixView::OnFinances);
  connect(m_ui->gunsButton, &QPushButton::clicked, this, &CVTrixView::OnGuns);
  connect(m_ui->hospitalButton, &QPushButton::clicked, this, &CVTrixView::OnHospital);

  if (m_pDoc) m_pDoc->SetHost(this);
}

CVTrixView::~CVTrixView() {
  if (m_pDoc && m_pDoc->Host() == this) m_pDoc->SetHost(nullptr);
  m_pSplash.reset();
}

// --- GameHost ---------------------------------------------------------------------------

void CVTrixView::AppendLog(const std::string& text) {
  m_strLog += text;
  KeepNewestLog(m_strLog);
  ShowLog();
}

std::string CVTrixView::LogText() const { return m_strLog; }

void CVTrixView::SetLogText(const std::string& text) {
  m_strLog = text;
  KeepNewestLog(m_strLog);
  ShowLog();
}

void CVTrixView::UpdateViews() {
  ShowLog();
  RefreshScreen();
}

void CVTrixView::ShowMessage(const std::string& text) {
  vtrix::ui::ShowMessage(this, FromUtf8(text));
}

bool CVTrixView::AskYesNo(const std::string& question) {
  return vtrix::ui::AskYesNo(this, FromUtf8(question));
}

ChaseChoice CVTrixView::ChooseInChase(const ChaseView& chase) {
  // The chase's dialog opens at its first choice and stays up until it is over.
  if (!m_pChaseDlg) m_pChaseDlg = std::make_unique<CCopChaseDlg>(this);
  m_pChaseDlg->ShowChase(chase);
  return m_pChaseDlg->Choose();
}

void CVTrixView::ShowChase(const ChaseView& chase) {
  if (!m_pChaseDlg) return;
  if (!chase.over) {
    m_pChaseDlg->ShowChase(chase);
    return;
  }
  m_pChaseDlg->End();
  m_pChaseDlg.reset();
}

bool CVTrixView::AskPlayerName(std::string& name, const std::string& rank) {
  CPlayerNameDlg dialog(this);
  dialog.m_strName = FromUtf8(name);
  dialog.m_strRank = FromUtf8(rank);
  Q_EMIT soundRequested(vtrix::ui::SoundPath(vtrix::ui::GameSound::Clap));   // applause as it opens
  if (vtrix::ui::ExecDialog(dialog) != QDialog::Accepted) return false;
  name = dialog.m_strName.toStdString();
  return true;
}

void CVTrixView::PlaySound(const std::string& relativePath) {
  Q_EMIT soundRequested(FromUtf8(relativePath));
}

// --- the screen -------------------------------------------------------------------------

namespace {

// The game's own lines are short, but a log from a file can be one endless line, and laying out
// a paragraph of tens of thousands of characters takes the text control seconds. Such a line is
// shown in pieces; the log itself keeps it as it is.
void BreakLongLines(QString& text) {
  constexpr qsizetype kLongestShownLine = 1000;
  qsizetype run = 0;
  bool needed = false;
  for (const QChar c : std::as_const(text)) {
    run = c == u'\n' ? 0 : run + 1;
    if (run > kLongestShownLine) {
      needed = true;
      break;
    }
  }
  if (!needed) return;
  QString broken;
  broken.reserve(text.size() + text.size() / kLongestShownLine + 1);
  run = 0;
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text[i];
    // Never between the two halves of a character outside the Basic Multilingual Plane.
    if (run >= kLongestShownLine && c != u'\n' && !c.isLowSurrogate()) {
      broken += u'\n';
      run = 0;
    }
    broken += c;
    run = c == u'\n' ? 0 : run + 1;
  }
  text = std::move(broken);
}

}  // namespace

void CVTrixView::ShowLog() {
  // The log keeps the game's "\r\n" line ends; the control shows plain lines.
  QString shown = FromUtf8(m_strLog);
  shown.replace(QLatin1String("\r\n"), QLatin1String("\n"));
  shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  BreakLongLines(shown);
  m_ui->logEdit->setPlainText(shown);
  QScrollBar* bar = m_ui->logEdit->verticalScrollBar();
  bar->setValue(bar->maximum());
}

void CVTrixView::OnInitialUpdate() {
  // A game already in the document shows Jet or End Game as its day has it.
  UpdateViews();
}

void CVTrixView::ApplyServicesRule() {
  const DistrictServices services = m_pSession->ServicesHere();
  m_ui->financesButton->setEnabled(services.finances);
  m_ui->gunsButton->setEnabled(services.gunShop);
  m_ui->hospitalButton->setEnabled(services.hospital);
}

void CVTrixView::ShowJetOrEndGame() {
  const bool lastDay = m_pSession->IsLastDay();
  m_ui->jetButton->setVisible(!lastDay);
  m_ui->endGameButton->setVisible(lastDay);
}

void CVTrixView::ShowDay(DayState day) {
  if (day == DayState::Dead)
    FinishGame();
  else if (day == DayState::OneDayLeft)
    vtrix::ui::ShowMessage(this, FromUtf8(vtrix::Tr(CGameSession::kOneDayLeftText)));
}

void CVTrixView::RefreshScreen() {
  if (!m_pDoc) return;
  const CVTrixDoc& doc = *m_pDoc;
  // Every control of the screen but the pair Jet / End Game, which the day decides.
  QWidget* const controls[] = {
      m_ui->dayLabel,      m_ui->dayValue,      m_ui->districtLabel, m_ui->districtValue,
      m_ui->cashLabel,     m_ui->cashValue,     m_ui->bankLabel,     m_ui->bankValue,
      m_ui->debtLabel,     m_ui->debtValue,     m_ui->totalLabel,    m_ui->totalValue,
      m_ui->healthLabel,   m_ui->healthValue,   m_ui->healthBar,     m_ui->gunsLabel,
      m_ui->gunsValue,     m_ui->logEdit,       m_ui->buySellButton, m_ui->financesButton,
      m_ui->gunsButton,    m_ui->hospitalButton, m_ui->statusPanel,   m_ui->buttonPanel};

  if (InOpeningMode()) {
    for (QLabel* value : {m_ui->districtValue, m_ui->cashValue, m_ui->bankValue, m_ui->debtValue,
                          m_ui->totalValue, m_ui->dayValue, m_ui->healthValue, m_ui->gunsValue}) {
      value->clear();
    }
    m_ui->healthBar->setValue(100);
    for (QPushButton* button : {m_ui->jetButton, m_ui->financesButton, m_ui->gunsButton,
                                m_ui->hospitalButton, m_ui->buySellButton}) {
      button->setEnabled(false);
    }
    for (QWidget* control : controls) control->hide();
    m_ui->jetButton->hide();
    m_ui->endGameButton->hide();
    EnsureSplash();
    return;
  }

  for (QWidget* control : controls) control->show();
  ShowJetOrEndGame();
  // The figures shown for the first time: laid out with their own size now known.
  if (!m_bArrangedShown) {
    m_bArrangedShown = true;
    m_bArranged = false;
    Arrange();
  }
  ApplyServicesRule();
  m_ui->jetButton->setEnabled(true);
  m_ui->buySellButton->setEnabled(true);

  const int location = doc.m_nLocation;
  const bool known = location >= 0 && location < kNumDistricts;
  m_ui->districtValue->setText(known ? FromUtf8(vtrix::ShownDistrictName(doc, location)) : QString());
  m_ui->debtValue->setText(Money(doc.m_nDebt));
  m_ui->bankValue->setText(Money(doc.m_nBank));
  m_ui->cashValue->setText(Money(doc.m_nCash));
  m_ui->totalValue->setText(Money(doc.m_nNetWorth));
  m_ui->dayValue->setText(QStringLiteral("%1/%2").arg(doc.m_nDay).arg(doc.m_nNumDays));
  m_ui->healthValue->setText(QString::number(doc.m_nHealth));
  m_ui->healthBar->setValue(qBound(0, doc.m_nHealth, 100));
  m_ui->gunsValue->setText(QString::number(doc.m_nGuns));
  FitFigures();
  SpeakFigures();
  ShowFileInTitle();
  UpdateHistoryWnd();
}

void CVTrixView::SpeakFigures() {
  // A screen reader reads each figure with its label ("Cash: $2000"), not a bare number.
  const std::pair<QLabel*, QLabel*> figures[] = {
      {m_ui->dayLabel, m_ui->dayValue},       {m_ui->districtLabel, m_ui->districtValue},
      {m_ui->cashLabel, m_ui->cashValue},     {m_ui->bankLabel, m_ui->bankValue},
      {m_ui->debtLabel, m_ui->debtValue},     {m_ui->totalLabel, m_ui->totalValue},
      {m_ui->healthLabel, m_ui->healthValue}, {m_ui->gunsLabel, m_ui->gunsValue}};
  for (const auto& [label, value] : figures) {
    QString name = label->text();
    name.remove(QLatin1Char('&'));
    name.remove(QLatin1Char('#'));
    value->setAccessibleName(name.trimmed() + QLatin1Char(' ') + value->text());
  }
}

void CVTrixView::EnsureSplash() {
  if (m_pSplash) return;
  m_pSplash = std::make_unique<CSplashWnd>(this);
  m_pSplash->setGeometry(rect());
  m_pSplash->show();
  m_pSplash->raise();
  m_pSplash->update();
}

void CVTrixView::LeaveOpeningMode() { m_pSplash.reset(); }

void CVTrixView::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (m_pSplash) m_pSplash->setGeometry(rect());
  Arrange();
}

namespace {

// The size the screen's layout was drawn for: a window this large shows it at its own size;
// a larger one shows it larger, up to half as large again.
constexpr double kDrawnForArea = 420.0 * 560.0;
constexpr double kLargestScale = 1.5;

}  // namespace

void CVTrixView::FitFigures() {
  // The figures in columns as wide as their usual values need, so that they stand still as
  // the values change; a larger one, or a longer way of writing it in the player's language,
  // widens its column to the whole of its text: a figure is never cut.
  const QFontMetrics metrics(font());
  const auto fit = [](QLabel* value, int usual) {
    value->setMinimumWidth(std::max(usual, value->sizeHint().width()));
  };
  const int usualMoney = metrics.horizontalAdvance(Money(-88888888));
  for (QLabel* money : {m_ui->cashValue, m_ui->bankValue, m_ui->debtValue, m_ui->totalValue})
    fit(money, usualMoney);
  fit(m_ui->dayValue, metrics.horizontalAdvance(QStringLiteral("88/88")));
}

void CVTrixView::Arrange() {
  if (m_bArranging) return;
  m_bArranging = true;
  const QSize now = size();
  // Text as large as the window has room for: a maximised game on a large screen reads from
  // where its player sits.
  const double scale = std::clamp(0.85 * std::sqrt(double(now.width()) * now.height() / kDrawnForArea),
                                  1.0, kLargestScale);
  if (std::abs(scale - m_fontScale) >= 0.05 || !m_bArranged) {
    m_fontScale = scale;
    QFont larger = m_baseFont;
    if (m_baseFont.pointSizeF() > 0)
      larger.setPointSizeF(m_baseFont.pointSizeF() * scale);
    else
      larger.setPixelSize(static_cast<int>(std::lround(m_baseFont.pixelSize() * scale)));
    setFont(larger);
  }
  const QFontMetrics metrics(font());
  FitFigures();
  m_ui->statusLayout->setVerticalSpacing(metrics.height() / 3);
  m_ui->statusLayout->setColumnMinimumWidth(2, metrics.averageCharWidth() * 3);
  m_ui->viewLayout->setSpacing(metrics.height() / 2);

  // Every button of the day as wide as the widest, at its text's own width, not stretched.
  int widest = 0;
  QPushButton* const buttons[] = {m_ui->jetButton, m_ui->endGameButton, m_ui->buySellButton,
                                  m_ui->financesButton, m_ui->gunsButton, m_ui->hospitalButton};
  for (QPushButton* button : buttons) {
    button->setMinimumWidth(0);
    widest = std::max(widest, button->sizeHint().width());
  }
  for (QPushButton* button : buttons) button->setMinimumWidth(widest);

  // A window wider than high has the figures and the day's buttons on the left and the log
  // beside them, its lines no longer than a reader's eye takes in (any room left over is
  // shared round the two); a narrower one has them above and below the log, as the game was
  // drawn.
  // Beside the log only when the log keeps room for lines of some length there.
  const int panel = std::max(m_ui->statusPanel->sizeHint().width(), m_ui->buttonPanel->sizeHint().width());
  const bool roomBeside = now.width() >= panel + metrics.averageCharWidth() * 36;
  const bool wide = roomBeside && (m_bWide ? now.width() * 20 >= now.height() * 23
                                           : now.width() * 4 >= now.height() * 5);
  m_ui->logEdit->setMaximumWidth(wide ? metrics.averageCharWidth() * 90 : QWIDGETSIZE_MAX);
  if (wide != m_bWide || !m_bArranged) {
    m_bWide = wide;
    m_bArranged = true;
    QGridLayout* grid = m_ui->viewLayout;
    for (QWidget* part : {static_cast<QWidget*>(m_ui->statusPanel), static_cast<QWidget*>(m_ui->logEdit),
                          static_cast<QWidget*>(m_ui->buttonPanel)})
      grid->removeWidget(part);
    for (int i = 0; i < 4; ++i) {
      grid->setRowStretch(i, 0);
      grid->setColumnStretch(i, 0);
    }
    if (wide) {
      grid->addWidget(m_ui->statusPanel, 0, 1);
      grid->addWidget(m_ui->buttonPanel, 1, 1);
      grid->addWidget(m_ui->logEdit, 0, 2, 3, 1);
      grid->setRowStretch(2, 1);
      grid->setColumnStretch(0, 1);
      grid->setColumnStretch(2, 100);
      grid->setColumnStretch(3, 1);
    } else {
      grid->addWidget(m_ui->statusPanel, 0, 0);
      grid->addWidget(m_ui->logEdit, 1, 0);
      grid->addWidget(m_ui->buttonPanel, 2, 0);
      grid->setRowStretch(1, 1);
      grid->setColumnStretch(0, 1);
    }
  }
  m_bArranging = false;
}

// --- commands ---------------------------------------------------------------------------

void CVTrixView::ShowFileInTitle() {
  QWidget* main = window();
  if (InOpeningMode()) {
    main->setWindowFilePath(QString());
    main->setWindowTitle(QStringLiteral("Vantorix"));
    main->setWindowModified(false);
    return;
  }
  const bool named = !m_strPathName.isEmpty() && m_strPathName != QLatin1String("Vantorix");
  main->setWindowFilePath(named ? m_strPathName : QString());
  const QString name = named ? QFileInfo(m_strPathName).fileName() : tr("Untitled");
  main->setWindowTitle(name + QStringLiteral("[*] - Vantorix"));
  main->setWindowModified(GameAtStake());
}

bool CVTrixView::MayLeaveGame() {
  if (!GameAtStake()) return true;
  switch (vtrix::ui::AskKeepGame(this, FromUtf8(vtrix::Tr(CGameSession::kKeepGameQuestion)))) {
    case vtrix::ui::KeepGameChoice::Save: return OnSave();
    case vtrix::ui::KeepGameChoice::Discard: return true;
    case vtrix::ui::KeepGameChoice::Cancel: break;
  }
  return false;
}

void CVTrixView::OnNew() {
  if (!m_pDoc) return;
  CNewGameDlg dialog(m_pDoc, this);
  dialog.m_bOfferExit = m_pDoc->m_bGameOver;
  if (vtrix::ui::ExecDialog(dialog) == QDialog::Accepted) {
    if (!MayLeaveGame()) return;
    m_strPathName = QStringLiteral("Vantorix");
    const DayState day = m_pSession->NewGame(dialog.m_nDistrict);
    LeaveOpeningMode();
    // The first day's chase can kill: that game ends at once, over its first day's figures.
    RefreshScreen();
    ShowDay(day);
    return;
  }
  // "Exit": the program ends, once the game in progress is saved or given up.
  if (m_pDoc->m_bGameOver && MayLeaveGame()) Q_EMIT exitRequested(1);
}

void CVTrixView::OnJet() {
  if (!m_pDoc) return;
  CVTrixDoc& doc = *m_pDoc;
  CJetDlg dialog(m_pDoc, this);
  const int location = doc.m_nLocation;
  const QString here = location >= 0 && location < kNumDistricts
                           ? FromUtf8(vtrix::ShownDistrictName(doc, location))
                           : QString();
  dialog.m_strCurrent = FromUtf8(vtrix::Tr(vtrix::kCurrentLocationText)) + here;
  if (vtrix::ui::ExecDialog(dialog) != QDialog::Accepted) return;

  const DayState day = m_pSession->Jet(dialog.m_nDestination);
  // A death on the way ends the game over the day it was left.
  if (day != DayState::Dead) RefreshScreen();
  ShowDay(day);
}

void CVTrixView::FinishGame() {
  if (!m_pDoc) return;
  const GameEnd end = m_pSession->EndGame();
  if (!end.message.empty()) vtrix::ui::ShowMessage(this, FromUtf8(end.message));
  if (!end.stored) {
    vtrix::ui::TellSettingsNotStored(m_pDoc->GetProfile(), this,
                                     FromUtf8(vtrix::Tr(vtrix::kScoreKeptUntilQuitText)));
  }

  // How the game went, beside the table; a window that cannot be had does not hold up the end.
  ShowHistoryWnd(nullptr);

  CHighScoresDlg scores(m_pDoc->GetProfile(), this);
  scores.m_nMarkRow = end.rank > 0 ? end.rank - 1 : -1;
  // Over the main window, clear of the History beside it where the screen has room for both.
  vtrix::ui::KeepClearOf(scores, m_pHistory);
  vtrix::ui::ExecDialog(scores);

  ShowFileInTitle();
  OnNew();
}

void CVTrixView::OnHighScores() {
  if (!m_pDoc) return;
  CHighScoresDlg scores(m_pDoc->GetProfile(), this);
  vtrix::ui::ExecDialog(scores);
}

void CVTrixView::OnHistory() {
  if (!m_pDoc) return;
  QString why;
  if (!ShowHistoryWnd(&why))
    vtrix::ui::ShowMessage(this, tr("The History window cannot be shown: %1").arg(why));
}

bool CVTrixView::ShowHistoryWnd(QString* why) {
  if (!m_pDoc) return false;
  if (!m_pHistory) {
    m_pHistory = vtrix::ui::CreateHistoryWnd(this, why);
    if (!m_pHistory) return false;
    // Beside the main window, on the side with more room, as wide as that room allows (never
    // narrower than it can be); where there is no such room it overlaps the main window, and
    // is kept on the screen as it is shown.
    const QWidget* main = window();
    const QRect beside = main->frameGeometry();
    if (const QScreen* where = main->screen()) {
      const QRect area = where->availableGeometry();
      const QMargins frame = vtrix::ui::FrameAround(*m_pHistory);
      const int roomRight = area.right() - beside.right();
      const int roomLeft = beside.left() - area.left();
      const bool right = roomRight >= roomLeft;
      const int room = (right ? roomRight : roomLeft) - frame.left() - frame.right();
      const QSize least = m_pHistory->minimumSizeHint();
      const int width = std::max(least.width(), std::min(m_pHistory->width(), room));
      const int height = std::max(least.height(),
                                  std::min(m_pHistory->height(), area.height() - frame.top() - frame.bottom()));
      m_pHistory->resize(width, height);
      const int outer = width + frame.left() + frame.right();
      m_pHistory->move(right ? beside.right() + 1 : beside.left() - outer, beside.top());
    }
  }
  UpdateHistoryWnd();
  m_pHistory->show();
  m_pHistory->raise();
  return true;
}

CHistoryWnd* CVTrixView::HistoryWindow() const { return m_pHistory.data(); }

void CVTrixView::UpdateHistoryWnd() {
  if (!m_pDoc || !m_pHistory) return;
  std::array<std::string, kNumDrugs> names;
  for (int i = 0; i < kNumDrugs; ++i) names[i] = vtrix::ShownDrugName(*m_pDoc, i);
  m_pHistory->ShowHistory(m_pDoc->History(), names, m_pDoc->m_nNumDays);
}

void CVTrixView::ShowLoadedGame() {
  if (!m_pDoc) return;
  LeaveOpeningMode();
  RefreshScreen();
  ShowDay(m_pSession->Today());
}
