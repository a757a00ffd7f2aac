// Loads the embedded tile faces, pause cover and icon.
#include "ui/tile_faces.h"

#include <QString>

namespace tavrel {
namespace {

Canvas LoadFace(const QString& name) {
  // Colours are matched, not palette slots copied, so the order of a file's colour table
  // does not matter. Our files are palette pictures: their few colours are matched once
  // each; any other picture is matched pixel by pixel.
  QImage image(QStringLiteral(":/assets/face_%1.png").arg(name));
  Canvas face(image.width(), image.height());
  if (image.format() == QImage::Format_Indexed8) {
    uint8_t index[256] = {};
    const QList<QRgb> table = image.colorTable();
    for (qsizetype i = 0; i < table.size() && i < 256; ++i) index[i] = NearestPaletteIndex(table[i]);
    for (int y = 0; y < image.height(); ++y) {
      const uchar* line = image.constScanLine(y);
      for (int x = 0; x < image.width(); ++x) face.SetPixel(x, y, index[line[x]]);
    }
    return face;
  }
  image = image.convertToFormat(QImage::Format_RGB32);
  for (int y = 0; y < image.height(); ++y) {
    const QRgb* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    for (int x = 0; x < image.width(); ++x) face.SetPixel(x, y, NearestPaletteIndex(line[x]));
  }
  return face;
}

}  // namespace

TileFaces LoadTileFaces() {
  TileFaces faces;
  faces[0] = LoadFace(QStringLiteral("empty"));
  for (int k = 1; k <= 26; ++k) faces[k] = LoadFace(QString(QChar('a' + k - 1)));
  return faces;
}

QImage PauseCoverImage() { return QImage(QStringLiteral(":/assets/pause.png")); }

QIcon ProgramIcon() {
  QIcon icon;
  // The sizes a title bar and a task switcher use; the installed desktop entry brings the
  // larger ones, and decoding them here would only slow the start.
  for (int size : {32, 48, 64})
    icon.addFile(QStringLiteral(":/assets/icon%1.png").arg(size), QSize(size, size));
  return icon;
}

}  // namespace tavrel
