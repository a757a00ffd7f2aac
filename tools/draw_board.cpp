// Draws a hard board dealt from a fixed seed, with marks and a link, into a PNG file.
//
//   draw_board OUTPUT.png [REPOSITORY]
//
// With REPOSITORY the tile faces are read from REPOSITORY/assets/face_*.png; without it,
// plain synthetic faces (a white cell with a black border and a bar that differs by code).
#include <QColor>
#include <QImage>
#include <QString>
#include <QVector>

#include <cstdio>
#include <random>

#include "game/board.h"
#include "game/link.h"
#include "game/pair.h"
#include "view/board_view.h"

namespace tavrel {
namespace {

bool LoadFace(const QString& path, Canvas& face) {
  const QImage image = QImage(path).convertToFormat(QImage::Format_RGB32);
  if (image.isNull()) return false;
  face = Canvas(image.width(), image.height());
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) face.SetPixel(x, y, NearestPaletteIndex(image.pixel(x, y)));
  return true;
}

bool LoadFaces(const QString& repository, TileFaces& faces) {
  if (!LoadFace(repository + "/assets/face_empty.png", faces[0])) return false;
  for (int k = 1; k <= 26; ++k)
    if (!LoadFace(repository + QString("/assets/face_%1.png").arg(QChar('a' + k - 1)), faces[k])) return false;
  return true;
}

TileFaces SyntheticFaces() {
  TileFaces faces;
  faces[0] = Canvas(40, 50);
  for (int32_t k = 1; k <= 26; ++k) {
    faces[k] = Canvas(40, 50);
    for (int32_t y = 1; y < 49; ++y)
      for (int32_t x = 1; x < 39; ++x) faces[k].SetPixel(x, y, y >= 10 + k && y < 14 + k && x > 8 && x < 31 ? kBlack : kWhite);
  }
  return faces;
}

// The first pair of one kind whose link runs along the frame row above the tiles, so the
// picture shows a path through the margin; any linkable pair if there is none.
bool FindFramePair(GameState& s, int32_t& x1, int32_t& y1, int32_t& x2, int32_t& y2) {
  for (x1 = 1; x1 <= s.Cols; ++x1)
    for (y1 = 1; y1 <= s.Rows; ++y1)
      for (x2 = x1 + 1; x2 <= s.Cols; ++x2)
        for (y2 = 1; y2 <= s.Rows; ++y2)
          if (FindLink(s, x1, y1, x2, y2) && s.LinkKind == 3 && s.LinkY1 == 0) return true;
  return FindPair(s, x1, y1, x2, y2);
}

}  // namespace
}  // namespace tavrel

int main(int argc, char** argv) {
  using namespace tavrel;
  if (argc < 2 || argc > 3) {
    std::fprintf(stderr, "usage: %s OUTPUT.png [REPOSITORY]\n", argv[0]);
    return 2;
  }
  TileFaces faces;
  if (argc == 3) {
    if (!LoadFaces(QString::fromLocal8Bit(argv[2]), faces)) {
      std::fprintf(stderr, "cannot read the tile faces under %s/assets\n", argv[2]);
      return 1;
    }
  } else {
    faces = SyntheticFaces();
  }

  GameState s;
  ApplyPreset(s, kHard);
  SeededRandom random(20240601);
  DealBoard(s, random);

  Canvas canvas(640, 550);
  DrawBoard(canvas, s, faces);
  int32_t hx1 = 0, hy1 = 0, hx2 = 0, hy2 = 0;
  if (FindPair(s, hx1, hy1, hx2, hy2)) {  // a hint on the first pair the scan finds
    MarkCell(canvas, s, hx1, hy1, 2);
    MarkCell(canvas, s, hx2, hy2, 2);
  }
  int32_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  if (FindFramePair(s, x1, y1, x2, y2)) {  // the player's two presses and their link
    MarkCell(canvas, s, x1, y1, 1);
    MarkCell(canvas, s, x2, y2, 1);
    FindLink(s, x1, y1, x2, y2);
    DrawLink(canvas, s, x1, y1, x2, y2);
    std::printf("hint (%d,%d)-(%d,%d); link (%d,%d)-(%d,%d) kind %d via (%d,%d) (%d,%d)\n", hx1, hy1, hx2, hy2,
                x1, y1, x2, y2, s.LinkKind, s.LinkX1, s.LinkY1, s.LinkX2, s.LinkY2);
  }

  QImage image(canvas.Data(), canvas.Width(), canvas.Height(), canvas.Width(), QImage::Format_Indexed8);
  QVector<QRgb> table;
  for (uint32_t rgb : kPaletteRgb) table.append(0xFF000000u | rgb);
  image.setColorTable(table);
  if (!image.save(QString::fromLocal8Bit(argv[1]), "PNG")) {
    std::fprintf(stderr, "cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
