// The game file commands of the main screen: Open, Save and Save As. A game is written whole
// into memory first and then replaces the file in one step, so a failed save never leaves a
// half-written file; a game is read whole from the file before the document sees any of it.
//
// Saves do not go through QSaveFile: in Qt 6.4 its commit() reports success when the last
// buffered write failed (a small game on a full disk came out as an empty file and no word to
// the player), and it names such a failure "Unknown error". ReplaceFile checks every write down
// to the disk and gives the system's reason.
#include <QDir>

#include <string_view>

#include "GameLimits.h"
#include "Modal.h"
#include "SafeFile.h"
#include "SettingsProfile.h"
#include "UserFolders.h"
#include "VTrixDoc.h"
#include "VTrixView.h"

namespace {

// The file's name made absolute against the current folder, whose name keeps its bytes.
QString AbsoluteName(const QString& path) { return QDir::cleanPath(vtrix::AbsolutePath(path)); }

const QString& Untitled() {
  static const QString name = QStringLiteral("Vantorix");
  return name;
}

const char* const kLastFolderKey = "Files/lastFolder";

// what: a text with "%1" for the file's name.
QString FailureText(const QString& what, const QString& path, const QString& reason) {
  return what.arg(QDir::toNativeSeparators(path)) + QLatin1Char('\n') + reason;
}

}  // namespace

bool CVTrixView::OpenGameFile(const QString& path) {
  if (!m_pDoc) return false;
  // Only an ordinary file no larger than the largest game a save writes: a pipe, a device or a
  // huge file would otherwise hang the game or fill its memory before being refused.
  QByteArray bytes;
  QString reason;
  if (!vtrix::ReadRegularFile(path, static_cast<qint64>(kMaxSavedGameBytes), &bytes, &reason)) {
    vtrix::ui::ShowMessage(this, FailureText(tr("Cannot open the game \"%1\":"), path, reason));
    return false;
  }
  // Only a file that could be read puts the game in progress at stake.
  const bool atStake = GameAtStake();
  if (!MayLeaveGame()) return false;
  // The game was just saved over this very file: what opens is what was saved, not the
  // bytes read before.
  if (atStake && !GameAtStake() && m_strPathName == AbsoluteName(path))
    return OpenGameFile(path);

  switch (m_pSession->Open(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())))) {
    case OpenOutcome::Loaded:
      m_strPathName = AbsoluteName(path);
      RememberFolder(m_strPathName);
      break;
    case OpenOutcome::OtherVersion:
      // The new game that took the file's place is not the file's: it has no name yet, so
      // Save asks for one and a newer program's file is never overwritten.
      m_strPathName = Untitled();
      break;
    case OpenOutcome::Refused:
      // Explained by the game; the game in progress stays.
      return false;
  }
  // The new game of a file of another version has had its first day's event, and a chase
  // then can kill: that game ends as any other.
  ShowLoadedGame();
  return true;
}

bool CVTrixView::SaveGameFile(const QString& path) {
  if (!m_pDoc) return false;
  const std::string data = m_pSession->Save();
  if (data.empty()) {
    vtrix::ui::ShowMessage(this, FailureText(tr("Cannot save the game to \"%1\":"), path,
                                             tr("The game could not be written.")));
    return false;
  }

  QString reason;
  if (!vtrix::ReplaceFile(path, QByteArray(data.data(), static_cast<qsizetype>(data.size())),
                          &reason)) {
    vtrix::ui::ShowMessage(
        this, FailureText(tr("Cannot save the game to \"%1\":"), path,
                          reason + QLatin1Char('\n') + tr("The earlier file, if any, is unchanged.")));
    return false;
  }
  m_strPathName = AbsoluteName(path);
  RememberFolder(m_strPathName);
  m_pSession->Saved();
  ShowFileInTitle();
  return true;
}

QString CVTrixView::StartFolder() const {
  if (!m_strPathName.isEmpty() && m_strPathName != Untitled()) {
    const QString folder = QFileInfo(m_strPathName).absolutePath();
    if (QFileInfo(folder).isDir()) return folder;
  }
  QString last = m_strLastFolder;
  if (last.isEmpty()) {
    if (auto* settings = m_pDoc ? dynamic_cast<SettingsProfile*>(m_pDoc->GetProfile()) : nullptr)
      last = settings->Value(QLatin1String(kLastFolderKey)).toString();
  }
  if (!last.isEmpty() && QFileInfo(last).isDir()) return last;
  return QDir::homePath();
}

void CVTrixView::RememberFolder(const QString& path) {
  m_strLastFolder = QFileInfo(path).absolutePath();
}

void CVTrixView::StoreLastFolder(SettingsProfile& settings) const {
  if (!m_strLastFolder.isEmpty()) settings.SetValue(QLatin1String(kLastFolderKey), m_strLastFolder);
}

bool CVTrixView::KeepGameAt(const QString& path, QString* why) {
  if (!GameAtStake()) return true;
  const std::string data = m_pSession->Save();
  if (data.empty()) {
    if (why) *why = tr("The game could not be written.");
    return false;
  }
  return vtrix::ReplaceFile(path, QByteArray(data.data(), static_cast<qsizetype>(data.size())),
                            why, 0600);
}

bool CVTrixView::OpenRecoveredGame(const QString& path) {
  if (!OpenGameFile(path)) return false;
  m_strPathName = Untitled();
  m_pSession->MarkUnsaved();
  ShowFileInTitle();
  return true;
}

void CVTrixView::OnOpen() {
  if (!m_pDoc) return;
  const QString path = vtrix::ui::AskOpenFileName(this, tr("Open"), StartFolder());
  if (path.isEmpty()) return;
  OpenGameFile(path);
}

bool CVTrixView::OnSave() {
  if (!m_pDoc) return false;
  if (m_strPathName.isEmpty() || m_strPathName == Untitled()) return OnSaveAs();
  return SaveGameFile(m_strPathName);
}

bool CVTrixView::OnSaveAs() {
  if (!m_pDoc) return false;
  const QString path = vtrix::ui::AskSaveFileName(this, tr("Save As"), StartFolder());
  if (path.isEmpty()) return false;
  return SaveGameFile(path);
}
