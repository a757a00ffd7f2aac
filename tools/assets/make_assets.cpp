// Draws the program's pictures (tile faces, pause cover, icons) as 16-colour palette PNG files.
//
// Usage: make_assets <regular font file> <bold font file> <output folder>
//
// Glyphs come from the font files' unhinted outlines, so the pictures depend only on the
// fonts and on Qt's rasteriser, never on the machine's font configuration. Every pixel is
// mapped to one of a few colours of the 16-colour table with no dithering, and the files
// carry no time stamp, so running the tool again writes the same bytes.
#include <QGuiApplication>
#include <QImage>
#include <QImageWriter>
#include <QPainter>
#include <QPainterPath>
#include <QRawFont>

#include <array>
#include <cmath>
#include <cstdio>
#include <vector>

namespace tavrel {
namespace {

// The standard 16-colour table, in index order.
const std::array<QRgb, 16> kPalette = {
    qRgb(0, 0, 0),       qRgb(128, 0, 0),   qRgb(0, 128, 0),   qRgb(128, 128, 0),
    qRgb(0, 0, 128),     qRgb(128, 0, 128), qRgb(0, 128, 128), qRgb(128, 128, 128),
    qRgb(192, 192, 192), qRgb(255, 0, 0),   qRgb(0, 255, 0),   qRgb(255, 255, 0),
    qRgb(0, 0, 255),     qRgb(255, 0, 255), qRgb(0, 255, 255), qRgb(255, 255, 255),
};
constexpr uint8_t kBlack = 0, kOlive = 3, kGrey = 7, kSilver = 8, kYellow = 11, kWhite = 15;

constexpr int kFaceWidth = 40, kFaceHeight = 50;
constexpr double kFacePixelSize = 34;
constexpr int kCoverWidth = 640, kCoverHeight = 550;
constexpr double kCoverPixelSize = 160;

// The index among `allowed` whose colour lies nearest to `rgb` (first one wins a tie).
uint8_t Nearest(QRgb rgb, const std::vector<uint8_t>& allowed) {
  uint8_t best = allowed.front();
  int best_distance = -1;
  for (uint8_t index : allowed) {
    const QRgb c = kPalette[index];
    const int dr = qRed(rgb) - qRed(c), dg = qGreen(rgb) - qGreen(c), db = qBlue(rgb) - qBlue(c);
    const int distance = dr * dr + dg * dg + db * db;
    if (best_distance < 0 || distance < best_distance) {
      best = index;
      best_distance = distance;
    }
  }
  return best;
}

// A palette picture of the drawn RGB picture, every pixel the nearest allowed colour.
QImage Quantise(const QImage& drawn, const std::vector<uint8_t>& allowed) {
  const QImage rgb = drawn.convertToFormat(QImage::Format_RGB32);
  QImage out(rgb.size(), QImage::Format_Indexed8);
  out.setColorTable(QList<QRgb>(kPalette.begin(), kPalette.end()));
  for (int y = 0; y < rgb.height(); ++y) {
    const QRgb* in = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
    uchar* line = out.scanLine(y);
    for (int x = 0; x < rgb.width(); ++x) line[x] = Nearest(in[x], allowed);
  }
  return out;
}

// The outline of `text` set on a baseline at y = 0, starting at x = 0.
QPainterPath TextPath(const QRawFont& font, const QString& text) {
  const QList<quint32> glyphs = font.glyphIndexesForString(text);
  const QList<QPointF> advances = font.advancesForGlyphIndexes(glyphs);
  QPainterPath path;
  QPointF pen(0, 0);
  for (qsizetype i = 0; i < glyphs.size(); ++i) {
    path.addPath(font.pathForGlyph(glyphs[i]).translated(pen));
    pen += advances[i];
  }
  return path;
}

// The whole-pixel shift that puts the ink of `path` in the middle of a w x h picture.
QPointF CentringShift(const QPainterPath& path, int w, int h) {
  const QRectF ink = path.boundingRect();
  return QPointF(std::round((w - ink.width()) / 2 - ink.left()),
                 std::round((h - ink.height()) / 2 - ink.top()));
}

bool Save(const QImage& image, const QString& path) {
  QImageWriter writer(path, "png");
  if (!writer.write(image)) {
    std::fprintf(stderr, "cannot write %s: %s\n", qPrintable(path), qPrintable(writer.errorString()));
    return false;
  }
  return true;
}

// The whole-pixel baseline that centres the ink of the whole alphabet, from the top of the
// tallest ascender to the bottom of the deepest descender, in a face of height h.
qreal SharedBaseline(const QRawFont& font, int h) {
  QRectF all;
  for (char c = 'a'; c <= 'z'; ++c) all |= TextPath(font, QString(QChar(c))).boundingRect();
  return std::round((h - all.height()) / 2 - all.top());
}

// A white tile with a one-pixel black border and the black letter in its middle, set on the
// baseline all letters share so that a row of tiles reads like a line of text; the letter's
// soft edges become grey and silver.
QImage LetterFace(const QRawFont& font, QChar letter) {
  QImage drawn(kFaceWidth, kFaceHeight, QImage::Format_RGB32);
  drawn.fill(Qt::white);
  const QPainterPath glyph = TextPath(font, QString(letter));
  const QPointF shift(CentringShift(glyph, kFaceWidth, kFaceHeight).x(), SharedBaseline(font, kFaceHeight));
  QPainter painter(&drawn);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.fillPath(glyph.translated(shift), Qt::black);
  painter.end();
  QImage face = Quantise(drawn, {kBlack, kGrey, kSilver, kWhite});
  for (int x = 0; x < kFaceWidth; ++x) {
    face.setPixel(x, 0, kBlack);
    face.setPixel(x, kFaceHeight - 1, kBlack);
  }
  for (int y = 0; y < kFaceHeight; ++y) {
    face.setPixel(0, y, kBlack);
    face.setPixel(kFaceWidth - 1, y, kBlack);
  }
  return face;
}

QImage EmptyFace() {
  QImage face(kFaceWidth, kFaceHeight, QImage::Format_Indexed8);
  face.setColorTable(QList<QRgb>(kPalette.begin(), kPalette.end()));
  face.fill(kBlack);
  return face;
}

// The word Pause in yellow on black, its soft edges olive.
QImage PauseCover(const QRawFont& bold) {
  QImage drawn(kCoverWidth, kCoverHeight, QImage::Format_RGB32);
  drawn.fill(Qt::black);
  const QPainterPath word = TextPath(bold, QStringLiteral("Pause"));
  QPainter painter(&drawn);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.fillPath(word.translated(CentringShift(word, kCoverWidth, kCoverHeight)), QColor(kPalette[kYellow]));
  painter.end();
  return Quantise(drawn, {kBlack, kOlive, kYellow});
}

// Two matching letter tiles side by side, joined by a yellow link path that runs around
// below them with two bends, on black. It is drawn on a 32-unit grid scaled to the
// picture, so every size shows the same design. The maskable icon, which a launcher may cut to
// a circle, keeps the design inside the middle circle of 80% of its size: the design's corners
// lie 19.1 units from its centre, so it is drawn at 20/32 of the picture's size.
QImage Icon(const QRawFont& bold, int size, bool maskable = false) {
  QImage drawn(size, size, QImage::Format_RGB32);
  drawn.fill(Qt::black);
  QPainter painter(&drawn);
  painter.setRenderHint(QPainter::Antialiasing);
  if (maskable) {
    painter.translate(size / 2.0, size / 2.0);
    painter.scale(size / 32.0 * 20 / 32, size / 32.0 * 20 / 32);
    painter.translate(-16, -16);
  } else {
    painter.scale(size / 32.0, size / 32.0);
  }

  // Whole units everywhere, so that at 32 x 32 the edges fall on pixel boundaries.
  const QRectF tiles[2] = {QRectF(2, 3, 12, 17), QRectF(18, 3, 12, 17)};
  QPainterPath link;
  link.moveTo(8, tiles[0].bottom());
  link.lineTo(8, 27);
  link.lineTo(24, 27);
  link.lineTo(24, tiles[1].bottom());
  painter.strokePath(link, QPen(QColor(kPalette[kYellow]), 2, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));

  const QPainterPath letter = TextPath(bold, QStringLiteral("a"));
  const QRectF ink = letter.boundingRect();
  for (const QRectF& tile : tiles) {
    painter.fillRect(tile, QColor(kPalette[kWhite]));
    const QPointF shift = tile.center() - ink.center();
    painter.fillPath(letter.translated(std::round(shift.x()), std::round(shift.y())), QColor(kPalette[kBlack]));
  }
  painter.end();
  return Quantise(drawn, {kBlack, kOlive, kYellow, kGrey, kSilver, kWhite});
}

int Run(const QString& regular_file, const QString& bold_file, const QString& out) {
  const QRawFont regular(regular_file, kFacePixelSize, QFont::PreferNoHinting);
  const QRawFont bold(bold_file, kCoverPixelSize, QFont::PreferNoHinting);
  const QRawFont icon_font(bold_file, 16, QFont::PreferNoHinting);
  if (!regular.isValid() || !bold.isValid() || !icon_font.isValid()) {
    std::fprintf(stderr, "cannot load the font files\n");
    return 1;
  }
  bool ok = Save(EmptyFace(), out + "/face_empty.png");
  for (char c = 'a'; c <= 'z'; ++c)
    ok = Save(LetterFace(regular, QChar(c)), out + "/face_" + QChar(c) + ".png") && ok;
  ok = Save(PauseCover(bold), out + "/pause.png") && ok;
  for (int size : {32, 48, 64, 128, 192, 256, 512})
    ok = Save(Icon(icon_font, size), out + QString("/icon%1.png").arg(size)) && ok;
  ok = Save(Icon(icon_font, 512, true), out + "/icon512_maskable.png") && ok;
  return ok ? 0 : 1;
}

}  // namespace
}  // namespace tavrel

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  if (argc != 4) {
    std::fprintf(stderr, "usage: %s REGULAR.ttf BOLD.ttf OUTPUT_DIR\n", argv[0]);
    return 2;
  }
  return tavrel::Run(QString::fromLocal8Bit(argv[1]), QString::fromLocal8Bit(argv[2]),
                     QString::fromLocal8Bit(argv[3]));
}
