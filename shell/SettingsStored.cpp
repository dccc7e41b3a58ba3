#include "SettingsStored.h"

#include <QDir>

#include <optional>

#include "GameHost.h"
#include "HighScores.h"
#include "Modal.h"
#include "Session.h"
#include "SettingsProfile.h"
#include "VTrixDoc.h"

namespace vtrix::ui {

namespace {

// The document's host for a second ranking of the same result: the name was asked already.
class NameAlreadyAsked : public GameHost {
 public:
  explicit NameAlreadyAsked(GameHost& host) : m_host(host) {}
  void AppendLog(const std::string& text) override { m_host.AppendLog(text); }
  std::string LogText() const override { return m_host.LogText(); }
  void SetLogText(const std::string& text) override { m_host.SetLogText(text); }
  void UpdateViews() override { m_host.UpdateViews(); }
  void ShowMessage(const std::string& text) override { m_host.ShowMessage(text); }
  bool AskYesNo(const std::string& question) override { return m_host.AskYesNo(question); }
  ChaseChoice ChooseInChase(const ChaseView& chase) override { return m_host.ChooseInChase(chase); }
  void ShowChase(const ChaseView& chase) override { m_host.ShowChase(chase); }
  bool AskPlayerName(std::string&, const std::string&) override { return false; }
  void PlaySound(const std::string& relativePath) override { m_host.PlaySound(relativePath); }

 private:
  GameHost& m_host;
};

}  // namespace

void TellSettingsNotStored(Profile* profile, QWidget* parent, const QString& whatIsLost) {
  auto* settings = dynamic_cast<SettingsProfile*>(profile);
  if (settings == nullptr) return;
  if (settings->ReadOnly()) {
    if (settings->ReadOnlyTold()) return;
    settings->SetReadOnlyTold();
  }
  ShowMessage(parent, QStringLiteral("The settings file \"%1\" cannot be written.\n%2")
                          .arg(QDir::toNativeSeparators(settings->FileName()), whatIsLost));
}

bool ConfirmSettingsStored(Profile* profile, QWidget* parent, const QString& whatIsLost) {
  auto* settings = dynamic_cast<SettingsProfile*>(profile);
  if (settings == nullptr || settings->Sync()) return true;
  TellSettingsNotStored(profile, parent, whatIsLost);
  return false;
}

GameEnd RankHighScoreStored(CVTrixDoc& doc, bool* stored) {
  *stored = true;
  auto* settings = dynamic_cast<SettingsProfile*>(doc.GetProfile());
  if (settings == nullptr) return RecordGameEnd(doc);

  // First against the table as it is now, for the rank the name is asked with. The slots it
  // wrote are undone: under the lock the table may have moved on.
  settings->Reload();
  const SettingsProfile::Changes before = settings->PendingChanges();
  const GameEnd asked = RecordGameEnd(doc);
  if (asked.rank == 0) return asked;
  settings->SetPendingChanges(before);

  GameEnd result;
  GameHost* host = doc.Host();
  std::optional<NameAlreadyAsked> quiet;
  if (host != nullptr) doc.SetHost(&quiet.emplace(*host));
  *stored = settings->Transact([&] { result = RecordGameEnd(doc); });
  doc.SetHost(host);
  if (result.rank == 0) *stored = true;   // nothing of this game's needed storing
  return result;
}

std::string RecordHighScoreStored(CVTrixDoc& doc, bool* stored) {
  return RankHighScoreStored(doc, stored).message;
}

}  // namespace vtrix::ui
