#include "BenchHooks.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QEvent>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "FirstPaint.h"
#include "HistoryWnd.h"
#include "MainFrame.h"
#include "Modal.h"
#include "Profile.h"
#include "RandomRange.h"
#include "Session.h"
#include "Sound.h"
#include "VTrixApp.h"
#include "VTrixDoc.h"
#include "VTrixView.h"

namespace vtrix::bench {

using vtrix::ui::GameSound;
using vtrix::ui::kGameSounds;

namespace {

constexpr unsigned int kJetBenchSeed = 20261215;

QCommandLineOption Hidden(QCommandLineOption option) {
  option.setFlags(QCommandLineOption::HiddenFromHelp);
  return option;
}

// Counts the paints of one window's widgets, and notes when the last one of them was painted
// (on the clock given): another window redrawn in the same turn of the event loop (the
// History window, which catches up after the main screen) does not count.
class PaintCounter : public QObject {
 public:
  PaintCounter(QWidget& window, const QElapsedTimer& clock) : m_window(window), m_clock(clock) {
    QCoreApplication::instance()->installEventFilter(this);
  }
  ~PaintCounter() override { QCoreApplication::instance()->removeEventFilter(this); }
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint && watched->isWidgetType() &&
        static_cast<QWidget*>(watched)->window() == &m_window) {
      // The paint's own time counts: the clock is read once the widget has painted.
      static_cast<QObject*>(watched)->event(event);
      ++paints;
      lastPaintNs = m_clock.nsecsElapsed();
      return true;
    }
    return false;
  }
  int paints = 0;
  qint64 lastPaintNs = 0;

 private:
  QWidget& m_window;
  const QElapsedTimer& m_clock;
};

void Click(QDialog& dialog, const char* button) {
  if (auto* b = dialog.findChild<QPushButton*>(QString::fromLatin1(button))) b->click();
}

void ChooseRow(QDialog& dialog, int row) {
  if (auto* list = dialog.findChild<QListWidget*>(QStringLiteral("districtList")))
    if (list->count() > 0) list->setCurrentRow(row % list->count());
}

double Percentile(const std::vector<double>& sorted, double p) {
  if (sorted.empty()) return 0.0;
  const auto rank = static_cast<std::size_t>(p / 100.0 * static_cast<double>(sorted.size()) + 0.999999);
  return sorted[std::clamp<std::size_t>(rank, 1, sorted.size()) - 1];
}

int RunJetBench(CVTrixApp& game, int cycles, bool historyOpen) {
  CMainFrame& frame = game.MainFrame();
  CVTrixView& view = game.View();
  CVTrixDoc& doc = game.Document();

  QElapsedTimer exposed;
  exposed.start();
  while (!(frame.windowHandle() && frame.windowHandle()->isExposed()) && exposed.elapsed() < 5000)
    QCoreApplication::processEvents(QEventLoop::AllEvents, 50);

  MemoryProfile scratch;   // the game's ends record their scores here
  Profile* playerProfile = doc.GetProfile();
  doc.SetProfile(&scratch);
  doc.m_bShowMessages = 0;

  int jets = 0;
  qint64 choiceAt = 0;
  QElapsedTimer clock;
  clock.start();
  vtrix::ui::ModalResponder responder;
  responder.dialog = [&](QDialog& dialog) {
    const QString name = dialog.objectName();
    if (name == QLatin1String("CJetDlg")) {
      ChooseRow(dialog, jets++ * 3);
      choiceAt = clock.nsecsElapsed();   // the player's choice: the cycle starts here
      Click(dialog, "okButton");
    } else if (name == QLatin1String("CNewGameDlg")) {
      ChooseRow(dialog, 0);
      Click(dialog, "newGameButton");
    } else if (name == QLatin1String("CCopChaseDlg")) {
      Click(dialog, "stayButton");
    } else if (name == QLatin1String("CHighScoresDlg")) {
      return int(QDialog::Accepted);
    } else {
      return int(QDialog::Rejected);
    }
    return dialog.result();
  };
  responder.message = [](const QString&) {};
  responder.yesNo = [](const QString&) { return false; };
  responder.keepGame = [](const QString&) { return vtrix::ui::KeepGameChoice::Discard; };
  vtrix::ui::ScopedModalResponder answering(responder);

  SeedRandom(kJetBenchSeed);
  view.OnNew();
  // The History window as the run asks: open beside the game all along, or closed again
  // whenever a game's end has opened it.
  auto placeHistory = [&view, historyOpen] {
    if (historyOpen) view.OnHistory();
    else if (CHistoryWnd* history = view.HistoryWindow()) history->close();
    QCoreApplication::processEvents();
  };
  placeHistory();
  // The game's own answers to "is it over?", not the benchmark's copy of them.
  const CGameSession session(doc);

  PaintCounter painted(frame, clock);
  std::vector<double> ms;
  int gameEnds = 0, unpainted = 0;
  for (int i = 0; i < cycles; ++i) {
    if (view.InOpeningMode() || session.IsLastDay()) {
      // End Game and a new one: not part of a Jet.
      if (!view.InOpeningMode()) view.FinishGame();
      else view.OnNew();
      placeHistory();
      ++gameEnds;
    }
    const int paintsBefore = painted.paints;
    view.OnJet();
    if (session.Today() == DayState::Dead || view.InOpeningMode()) {
      ++gameEnds;   // killed on the way: the game-end sequence ran inside the Jet
      placeHistory();
      continue;
    }
    QElapsedTimer wait;
    wait.start();
    do {
      QCoreApplication::processEvents();
    } while (painted.paints == paintsBefore && wait.elapsed() < 1000);
    if (painted.paints == paintsBefore) {
      ++unpainted;
      continue;
    }
    ms.push_back(static_cast<double>(painted.lastPaintNs - choiceAt) / 1e6);
  }

  doc.SetProfile(playerProfile);
  std::vector<double> sorted = ms;
  std::sort(sorted.begin(), sorted.end());
  double sum = 0;
  for (double v : ms) sum += v;
  std::printf("jet-to-repaint-ms history %s cycles %zu median %.3f p95 %.3f max %.3f mean %.3f\n",
              historyOpen ? "open" : "closed", sorted.size(), Percentile(sorted, 50), Percentile(sorted, 95),
              sorted.empty() ? 0.0 : sorted.back(), sorted.empty() ? 0.0 : sum / sorted.size());
  std::printf("jet-bench game-ends %d unpainted %d\n", gameEnds, unpainted);
  std::fflush(stdout);
  return sorted.empty() ? 1 : 0;
}

}  // namespace

BenchOptions::BenchOptions()
    : m_startup(Hidden(QCommandLineOption(QStringLiteral("bench-startup"),
                                          QStringLiteral("Print the time of the first paint and quit.")))),
      m_jet(Hidden(QCommandLineOption(QStringLiteral("bench-jet"),
                                      QStringLiteral("Time <n> Jet choices to the repainted screen."),
                                      QStringLiteral("n")))),
      m_history(Hidden(QCommandLineOption(QStringLiteral("bench-history"),
                                          QStringLiteral("With --bench-jet: the History window open or closed."),
                                          QStringLiteral("open|closed"), QStringLiteral("closed")))),
      m_quitOnSound(Hidden(QCommandLineOption(
          QStringLiteral("bench-quit-on-sound"),
          QStringLiteral("Ask for every sound and close the window at once.")))) {}

void BenchOptions::AddOptions(QCommandLineParser& parser) {
  parser.addOption(m_startup);
  parser.addOption(m_jet);
  parser.addOption(m_history);
  parser.addOption(m_quitOnSound);
}

bool BenchOptions::RunsAlone(const QCommandLineParser& parser) const {
  return parser.isSet(m_startup) || parser.isSet(m_jet);
}

int BenchOptions::Started(const QCommandLineParser& parser, CVTrixApp& game) {
  if (parser.isSet(m_jet)) {
    bool ok = false;
    const int cycles = parser.value(m_jet).toInt(&ok);
    if (!ok || cycles < 1) {
      std::fprintf(stderr, "vantorix-bench: --bench-jet needs a number of Jets from 1\n");
      return 2;
    }
    const QString history = parser.value(m_history);
    if (history != QLatin1String("open") && history != QLatin1String("closed")) {
      std::fprintf(stderr, "vantorix-bench: --bench-history is open or closed\n");
      return 2;
    }
    return RunJetBench(game, cycles, history == QLatin1String("open"));
  }
  if (parser.isSet(m_startup)) vtrix::ui::QuitAtFirstPaint(game.MainFrame());
  if (parser.isSet(m_quitOnSound)) {
    CMainFrame* frame = &game.MainFrame();
    CVTrixApp* app = &game;
    // The window closes first, so that the sounds are asked for as late as a player can: the
    // event loop ends as soon as this returns.
    QTimer::singleShot(0, frame, [frame, app] {
      frame->close();
      for (GameSound sound : kGameSounds) app->PlaySoundFile(sound);
    });
  }
  return -1;
}

}  // namespace vtrix::bench
