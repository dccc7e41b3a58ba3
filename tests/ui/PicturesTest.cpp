// The bundled pictures: icons at both densities, the opening picture chosen so that it is never
// blown up, and the pictures decoded ahead at start-up handed over intact.
#include <QColor>
#include <QCoreApplication>
#include <QImage>
#include <QTranslator>

#include <cstdlib>

#include <gtest/gtest.h>

#include "Pictures.h"
#include "SplashWnd.h"

namespace vtrix_ui_test {
namespace {

using vtrix::ui::FittedPlace;
using vtrix::ui::OpeningPicture;
using vtrix::ui::ServesRoom;

TEST(Pictures, EveryIconIsThereAtEachDensity) {
  for (const char* name : {"new", "open", "save", "sound-on", "sound-off", "about"}) {
    SCOPED_TRACE(name);
    const QList<QSize> sizes = vtrix::ui::ToolIcon(QString::fromLatin1(name)).availableSizes();
    EXPECT_TRUE(sizes.contains(QSize(24, 24)));
    EXPECT_TRUE(sizes.contains(QSize(48, 48)));
  }
  const QList<QSize> program = vtrix::ui::ProgramIcon().availableSizes();
  for (const int size : {16, 32, 48, 64, 128, 256}) EXPECT_TRUE(program.contains(QSize(size, size))) << size;
  EXPECT_TRUE(vtrix::ui::ToolIcon(QStringLiteral("no-such-icon")).isNull());
}

TEST(Pictures, TheOpeningPictureIsNeverBlownUp) {
  // Designed at 240 x 268; bitmaps at 480 x 536 and 960 x 1072, the drawing for anything larger.
  struct Case {
    QSize room;
    QSize picture;   // empty: no picture
  };
  const Case cases[] = {
      {{420, 469}, {480, 536}},     // the default window at single density
      {{480, 536}, {480, 536}},
      {{100, 100}, {480, 536}},     // tiny: the smallest bitmap, for the window to scale down
      {{481, 600}, {960, 1072}},    // a pixel too wide for the small one
      {{840, 938}, {960, 1072}},    // the default window at double density
      {{960, 5000}, {960, 1072}},
      {{3000, 1000}, {960, 1072}},  // fits 895 x 1000: the big bitmap still serves
      {{2400, 2680}, {2400, 2680}}, // larger than every bitmap: drawn to fit exactly
      {{5000, 1340}, {1200, 1340}},
      {{0, 0}, {}},
      {{-4, 300}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.room.width() << "x" << c.room.height());
    const QImage picture = OpeningPicture(c.room);
    EXPECT_EQ(picture.isNull(), c.picture.isEmpty());
    if (picture.isNull()) continue;
    EXPECT_EQ(picture.size(), c.picture);
    // Somewhere in it there is more than black: the picture really was drawn.
    const QImage small = picture.scaled(8, 8);
    bool lit = false;
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 8; ++x) lit = lit || qGray(small.pixel(x, y)) > 40;
    EXPECT_TRUE(lit);
    const QRect place = FittedPlace(picture.size(), c.room);
    EXPECT_TRUE(QRect(QPoint(), c.room).contains(place));
    EXPECT_LE(place.width(), picture.width());
    EXPECT_LE(place.height(), picture.height());
  }
}

// Rows of two pictures of one size that differ, counted in the band [top, bottom) of the
// designed 268-unit height.
int RowsThatDiffer(const QImage& a, const QImage& b, int top, int bottom) {
  int rows = 0;
  for (int y = a.height() * top / 268; y < a.height() * bottom / 268; ++y) {
    for (int x = 0; x < a.width(); ++x) {
      const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
      if (std::abs(qGray(p) - qGray(q)) > 48) {
        ++rows;
        break;
      }
    }
  }
  return rows;
}

// A language that says only the About sheet's version line, its own way.
struct VersionLine : QTranslator {
  explicit VersionLine(QString said) : said(std::move(said)) {}
  bool isEmpty() const override { return false; }
  QString translate(const char* context, const char* text, const char*, int) const override {
    return qstrcmp(context, "CPageAboutGeneral") == 0 && qstrcmp(text, "Version 1.0") == 0 ? said
                                                                                          : QString();
  }
  QString said;
};

QImage OpeningPictureIn(QTranslator& language, QSize room) {
  QCoreApplication::installTranslator(&language);
  QImage picture = OpeningPicture(room).convertToFormat(QImage::Format_RGB32);
  QCoreApplication::removeTranslator(&language);
  return picture;
}

TEST(Pictures, InAnotherLanguageTheOpeningPictureSaysItsVersionInIt) {
  // Markup in the words is shown as text, never read as part of the drawing.
  VersionLine portuguese(QStringLiteral("Versão 1.0")), marked(QStringLiteral("<Ṽéŕšíóñ> & \"1.0\" ŀőŕéṁ"));
  for (const QSize room : {QSize(420, 469), QSize(840, 938), QSize(2400, 2680)}) {
    SCOPED_TRACE(testing::Message() << room.width() << "x" << room.height());
    const QImage english = OpeningPicture(room);
    const QImage one = OpeningPictureIn(portuguese, room), other = OpeningPictureIn(marked, room);
    ASSERT_FALSE(one.isNull());
    ASSERT_FALSE(other.isNull());
    // The same size as in English: never blown up in another language either.
    EXPECT_EQ(one.size(), english.size());
    ASSERT_EQ(other.size(), one.size());
    // One drawing, the title above the line alike; the line says what the language says.
    EXPECT_EQ(RowsThatDiffer(one, other, 0, 66), 0);
    EXPECT_GT(RowsThatDiffer(one, other, 74, 90), one.height() * 5 / 268);
  }
  // English again once the language is gone: the bitmap itself.
  EXPECT_EQ(OpeningPicture({420, 469}).size(), QSize(480, 536));
  EXPECT_NE(OpeningPictureIn(portuguese, {420, 469}), OpeningPicture({420, 469}));
}

TEST(Pictures, FittingKeepsTheShapeAndCentres) {
  struct Case {
    QSize picture, room;
    QRect place;
    bool serves;
  };
  const Case cases[] = {
      {{480, 536}, {420, 469}, {0, 0, 420, 469}, true},
      {{480, 536}, {420, 600}, {0, 65, 420, 469}, true},     // centred in a tall room
      {{480, 536}, {800, 469}, {190, 0, 420, 469}, true},    // and in a wide one
      {{480, 536}, {1000, 1000}, {260, 232, 480, 536}, false},   // too small: shown at its size
      {{480, 536}, {200, 200}, {10, 0, 179, 200}, false},    // would shimmer scaled this far
      {{960, 1072}, {480, 536}, {0, 0, 480, 536}, true},     // exactly half still serves
      {{}, {400, 400}, {}, false},
      {{480, 536}, {}, {}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.picture.width() << "x" << c.picture.height() << " in "
                                    << c.room.width() << "x" << c.room.height());
    EXPECT_EQ(FittedPlace(c.picture, c.room), c.place);
    EXPECT_EQ(ServesRoom(c.picture, c.room), c.serves);
  }
}

TEST(Pictures, WhatIsDecodedAheadIsHandedOverIntactAndThenReadAfresh) {
  const vtrix::ui::PicturePreload preload(1.0);
  const QImage ahead = OpeningPicture({420, 469});
  const QImage afresh = OpeningPicture({420, 469});
  ASSERT_FALSE(ahead.isNull());
  EXPECT_EQ(ahead, afresh);
  // Icons asked for twice, and one the start-up did not decode (48 pixels at single density).
  for (int i = 0; i < 2; ++i) {
    const QIcon icon = vtrix::ui::ToolIcon(QStringLiteral("save"));
    EXPECT_EQ(icon.availableSizes(), QList<QSize>({QSize(24, 24), QSize(48, 48)}));
    EXPECT_FALSE(icon.pixmap(24, 24).toImage().isNull());
  }
  EXPECT_EQ(vtrix::ui::ProgramIcon().availableSizes().size(), 6);
}

TEST(OpeningScreen, ShowsThePictureCentredOnBlackAndKeepsItAcrossSmallResizes) {
  CSplashWnd splash;
  splash.resize(420, 600);
  const QImage shot = splash.grab().toImage();
  const QSize room = splash.size() * splash.devicePixelRatioF();
  const QRect place = FittedPlace(splash.Picture().size(), room);
  ASSERT_FALSE(place.isEmpty());
  EXPECT_GT(place.top(), 0);                                  // bands above and below ...
  EXPECT_EQ(QColor(shot.pixel(2, 2)), QColor(Qt::black));    // ... that are black
  EXPECT_EQ(QColor(shot.pixel(shot.width() - 3, shot.height() - 3)), QColor(Qt::black));
  EXPECT_NE(QColor(shot.pixel(shot.width() / 2, place.top() + place.height() / 3)), QColor(Qt::black));

  const qint64 kept = splash.Picture().cacheKey();
  splash.resize(400, 560);   // a little smaller: the same picture serves
  EXPECT_EQ(splash.Picture().cacheKey(), kept);
  splash.resize(1000, 1200);   // larger than it: a larger one
  EXPECT_TRUE(ServesRoom(splash.Picture().size(), splash.size() * splash.devicePixelRatioF()));
  EXPECT_NE(splash.Picture().cacheKey(), kept);
  splash.resize(60, 60);   // tiny: scaled down once to the room
  EXPECT_TRUE(ServesRoom(splash.Picture().size(), splash.size() * splash.devicePixelRatioF()));
}

}  // namespace
}  // namespace vtrix_ui_test
