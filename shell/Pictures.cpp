#include "Pictures.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFile>
#include <QHash>
#include <QImageReader>
#include <QPixmap>
#include <QStringList>

#include <condition_variable>
#include <iterator>
#include <mutex>
#include <system_error>
#include <thread>

// The pictures are compiled into the library; a static library's resources are only linked in
// when referred to. Q_INIT_RESOURCE must be used outside any namespace.
static void InitResources() {
  static const bool done = [] {
    Q_INIT_RESOURCE(vantorix);
    return true;
  }();
  (void)done;
}

namespace vtrix::ui {

namespace {

const char* const kOpeningBitmaps[] = {":/images/opening-480.png", ":/images/opening-960.png"};
const char* const kOpeningDrawing = ":/images/opening.svg";

QString ToolIconPath(const QString& name, bool twice) {
  return QStringLiteral(":/icons/%1%2.png").arg(name, twice ? QStringLiteral("@2x") : QString());
}

QString ProgramIconPath(int size) { return QStringLiteral(":/icons/vantorix-%1.png").arg(size); }

constexpr int kProgramIconSizes[] = {16, 32, 48, 64, 128, 256};
const char* const kToolIcons[] = {"new", "open", "save", "sound-on", "sound-off", "about"};

// A reader told that the file is a PNG. Left to guess, a reader first loads every image format
// plugin there is (SVG, JPEG, GIF, ...) to ask whether it claims the file.
void ReadAsPng(QImageReader& reader) {
  reader.setFormat("png");
  reader.setAutoDetectImageFormat(false);
}

QImage DecodePng(const QString& path) {
  RegisterPictures();
  QImageReader reader(path);
  ReadAsPng(reader);
  return reader.read();
}

// The pictures a worker thread decodes at start-up, handed over one by one: the main thread
// waits only for the picture it needs, and only if the worker has not reached it yet. Each
// picture is handed out once and then dropped, so nothing stays held for nothing.
class Preloaded {
 public:
  ~Preloaded() { Stop(); }

  void Start(QStringList paths) {
    Stop();
    m_listed = paths;
    try {
      m_worker = std::thread([this, paths] { Decode(paths); });
    } catch (const std::system_error&) {
      m_listed.clear();   // no thread to be had: every picture is read when asked for
    }
  }

  QImage Take(const QString& path) {
    {
      std::unique_lock lock(m_mutex);
      if (m_listed.contains(path)) {
        m_cond.wait(lock, [&] { return m_done || m_ready.contains(path); });
        m_listed.removeOne(path);
        const auto found = m_ready.constFind(path);
        if (found != m_ready.constEnd()) {
          QImage image = *found;
          m_ready.erase(found);
          return image;
        }
      }
    }
    return DecodePng(path);
  }

  // No longer wanted: dropped now if decoded, and not kept when it is.
  void Discard(const QString& path) {
    const std::lock_guard lock(m_mutex);
    m_listed.removeOne(path);
    m_ready.remove(path);
  }

  // Waits for the worker and drops whatever was not taken.
  void Stop() {
    if (m_worker.joinable()) m_worker.join();
    m_listed.clear();
    m_ready.clear();
    m_done = false;
  }

  // How many pictures (the tool bar's icons) come before the plugins are loaded.
  static constexpr qsizetype kPluginsAfter = std::size(kToolIcons);

 private:
  // The worker: each picture in turn, handed over as soon as it is decoded.
  void Decode(const QStringList& paths) {
    for (qsizetype i = 0; i < paths.size(); ++i) {
      if (i == kPluginsAfter) WarmImagePlugins();
      QImage image = DecodePng(paths[i]);
      const std::lock_guard lock(m_mutex);
      if (m_listed.contains(paths[i])) m_ready.insert(paths[i], std::move(image));
      m_cond.notify_all();
    }
    if (paths.size() <= kPluginsAfter) WarmImagePlugins();
    const std::lock_guard lock(m_mutex);
    m_done = true;
    m_cond.notify_all();
  }

  // Qt's own icons (the menu bar's, the tool bar's) are read by asking every image format plugin
  // whether it claims the file; loading the plugins here keeps that off the main thread.
  static void WarmImagePlugins() { QImageReader::supportedImageFormats(); }

  std::thread m_worker;
  std::mutex m_mutex;
  std::condition_variable m_cond;
  QStringList m_listed;            // asked of the worker and neither taken nor discarded
  QHash<QString, QImage> m_ready;  // decoded and not yet taken
  bool m_done = false;
};

Preloaded& Store() {
  static Preloaded store;
  return store;
}

void AddPng(QIcon& icon, const QString& path) {
  const QImage image = Store().Take(path);
  if (!image.isNull()) icon.addPixmap(QPixmap::fromImage(image));
}

}  // namespace

void RegisterPictures() { InitResources(); }

PicturePreload::PicturePreload(qreal devicePixelRatio) {
  RegisterPictures();
  // In the order the main window asks for them.
  QStringList paths;
  const bool twice = devicePixelRatio > 1.0;
  for (const char* name : kToolIcons) paths << ToolIconPath(QString::fromLatin1(name), twice);
  for (const int size : kProgramIconSizes) paths << ProgramIconPath(size);
  // The default window fits the smaller opening bitmap at single density.
  paths << QString::fromLatin1(kOpeningBitmaps[twice ? 1 : 0]);
  Store().Start(std::move(paths));
}

PicturePreload::~PicturePreload() { Store().Stop(); }

QIcon ToolIcon(const QString& name) {
  QIcon icon;
  AddPng(icon, ToolIconPath(name, false));
  AddPng(icon, ToolIconPath(name, true));
  return icon;
}

QIcon ProgramIcon() {
  QIcon icon;
  for (const int size : kProgramIconSizes) AddPng(icon, ProgramIconPath(size));
  return icon;
}

namespace {

// The drawing with its version line in the player's language, as the About sheet says it; empty
// in English, where the bitmaps (drawn from the same drawing) already say it.
QByteArray DrawingInLanguage() {
  const QString english = QStringLiteral("Version 1.0");
  const QString version = QCoreApplication::translate("CPageAboutGeneral", "Version 1.0");
  if (version == english) return {};
  QFile file(QString::fromLatin1(kOpeningDrawing));
  if (!file.open(QIODevice::ReadOnly)) return {};
  QByteArray drawing = file.readAll();
  const qsizetype line = drawing.indexOf("id=\"version\"");
  const qsizetype from = line < 0 ? -1 : drawing.indexOf('>', line);
  const qsizetype to = from < 0 ? -1 : drawing.indexOf("</text>", from);
  if (to < 0) return {};
  drawing.replace(from + 1, to - from - 1, version.toHtmlEscaped().toUtf8());
  return drawing;
}

QImage DrawAt(QImageReader& drawing, QSize size) {
  drawing.setScaledSize(size);
  return drawing.read();
}

QImage ChooseOpeningPicture(QSize room) {
  QByteArray inLanguage = DrawingInLanguage();
  QBuffer translated(&inLanguage);
  QImageReader drawing;
  if (inLanguage.isEmpty()) {
    drawing.setFileName(QString::fromLatin1(kOpeningDrawing));
  } else {
    translated.open(QIODevice::ReadOnly);
    drawing.setDevice(&translated);
  }
  drawing.setFormat("svg");
  // The smallest bitmap that needs no blowing up; it is drawn scaled down. In another language
  // the drawing is drawn at that bitmap's size instead, its words translated.
  for (const char* bitmap : kOpeningBitmaps) {
    const QString path = QString::fromLatin1(bitmap);
    QImageReader reader(path);
    ReadAsPng(reader);
    const QSize natural = reader.size();
    if (!natural.isValid()) continue;
    const QSize fitted = natural.scaled(room, Qt::KeepAspectRatio);
    if (fitted.isEmpty()) return {};
    if (fitted.width() > natural.width() || fitted.height() > natural.height()) continue;
    if (!inLanguage.isEmpty()) {
      const QImage picture = DrawAt(drawing, natural);
      if (!picture.isNull()) return picture;
    }
    const QImage picture = Store().Take(path);
    if (!picture.isNull()) return picture;
  }
  // Larger than every bitmap: the drawing itself, sharp at any size.
  const QSize natural = drawing.size();
  if (natural.isValid()) {
    const QSize fitted = natural.scaled(room, Qt::KeepAspectRatio);
    if (fitted.isEmpty()) return {};
    const QImage picture = DrawAt(drawing, fitted);
    if (!picture.isNull()) return picture;
  }
  // Without an SVG reader the largest bitmap is shown, smaller than the room but not blurred.
  return Store().Take(QString::fromLatin1(kOpeningBitmaps[std::size(kOpeningBitmaps) - 1]));
}

}  // namespace

QImage OpeningPicture(QSize room) {
  RegisterPictures();
  if (room.width() <= 0 || room.height() <= 0) return {};
  QImage picture = ChooseOpeningPicture(room);
  // A bitmap decoded ahead for another size is not kept for nothing.
  for (const char* bitmap : kOpeningBitmaps) Store().Discard(QString::fromLatin1(bitmap));
  return picture;
}

bool ServesRoom(QSize picture, QSize room) {
  if (picture.isEmpty() || room.isEmpty()) return false;
  const QSize fitted = picture.scaled(room, Qt::KeepAspectRatio);
  return fitted.width() <= picture.width() && fitted.height() <= picture.height() &&
         2 * fitted.width() >= picture.width() && 2 * fitted.height() >= picture.height();
}

QRect FittedPlace(QSize picture, QSize room) {
  if (picture.isEmpty() || room.isEmpty()) return {};
  const QSize fitted = picture.scaled(room, Qt::KeepAspectRatio).boundedTo(picture);
  return QRect(QPoint((room.width() - fitted.width()) / 2, (room.height() - fitted.height()) / 2),
               fitted);
}

}  // namespace vtrix::ui
