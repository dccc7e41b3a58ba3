#pragma once
// The program's bundled pictures. Icons and the opening picture come from bitmaps rendered ahead
// of time (resources/make-images.sh): decoding a PNG is far cheaper than drawing an SVG, and the
// start-up decodes them on a second thread while the main window is being built.
#include <QIcon>
#include <QImage>
#include <QSize>
#include <QString>

namespace vtrix::ui {

// Makes the bundled pictures (the ":/icons/..." and ":/images/..." files) available; a static
// library's resources are only linked in when something refers to them. Every function here
// calls it, and so must any other code that reads those files; repeated calls do nothing.
void RegisterPictures();

// Decodes, on a worker thread, the pictures the main window shows first: its icons and the
// opening picture for screens of the given pixel density. Make it once the application object
// exists, and let it end before that does: it waits for the worker and drops what was not
// asked for. Without one, every picture is simply read when it is asked for.
class PicturePreload {
 public:
  explicit PicturePreload(qreal devicePixelRatio);
  ~PicturePreload();
  PicturePreload(const PicturePreload&) = delete;
  PicturePreload& operator=(const PicturePreload&) = delete;
};

// A tool bar icon by its name ("new", "open", ...): 24 pixels, and 48 for high-density screens.
QIcon ToolIcon(const QString& name);

// The program's own icon at the sizes a window manager and a dialog ask for.
QIcon ProgramIcon();

// The opening picture for a room of `room` device pixels, to be drawn fitted into it keeping its
// shape: the smallest pre-rendered bitmap at least as large as that (drawn scaled down), or,
// for a room larger than every bitmap, the SVG drawn at exactly the fitted size. Null when the
// room is empty or no picture can be read.
QImage OpeningPicture(QSize room);

// True when a picture of `picture`'s size can be drawn fitted into `room` by scaling it down by
// at most half: no blowing up, and not so far down that a plain filtered drawing would shimmer.
bool ServesRoom(QSize picture, QSize room);

// Where a picture of `picture`'s shape is drawn in a `room`-sized window: as large as fits,
// centred, never larger than the picture allows (see OpeningPicture). Both in device pixels.
QRect FittedPlace(QSize picture, QSize room);

}  // namespace vtrix::ui
