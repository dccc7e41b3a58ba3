// A small helper of the install check:
//   vtrix_install_probe mime FILE   prints the MIME type the desktop gives FILE
//   vtrix_install_probe save FILE   writes a saved game: day 7 of 30 in Brooklyn
#include <QCoreApplication>
#include <QMimeDatabase>
#include <QTextStream>

#include <fstream>
#include <sstream>

#include "Archive.h"
#include "HeadlessHost.h"
#include "VTrixDoc.h"

namespace {

int WriteSavedGame(const QString& path) {
  CVTrixDoc doc;
  HeadlessHost host;
  doc.SetHost(&host);
  host.SetLogText("Written by the install check.\r\n");
  doc.m_nDay = 7;
  doc.m_nLocation = 5;  // Brooklyn
  doc.m_nCash = 12345;
  doc.StoreNetWorth();
  doc.m_nDrugPrice[2] = 800;
  doc.m_nDrugPrice[7] = 1500;
  std::ostringstream bytes;
  CArchive archive(bytes);
  if (!doc.SerializeGame(archive)) return 1;
  std::ofstream out(path.toStdString(), std::ios::binary);
  out << bytes.str();
  return out ? 0 : 1;
}

}  // namespace

int main(int argc, char* argv[]) {
  QCoreApplication app(argc, argv);
  const QStringList args = app.arguments();
  if (args.size() == 3 && args[1] == QStringLiteral("mime")) {
    QTextStream(stdout) << QMimeDatabase().mimeTypeForFile(args[2]).name() << '\n';
    return 0;
  }
  if (args.size() == 3 && args[1] == QStringLiteral("save")) return WriteSavedGame(args[2]);
  QTextStream(stderr) << "usage: vtrix_install_probe mime|save FILE\n";
  return 2;
}
