// Checks the embedded pictures: tile faces, pause cover and icon.
#include "ui/tile_faces.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QSet>

#include <algorithm>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

namespace tavrel {
namespace {

// Judges the pictures by their pixels: helpers reduce a Canvas to its set of one-byte colours or
// to a copy of its bytes, and the tests assert on borders, margins, ink and distinctness. The
// faces are loaded once, shared by the face tests and indexed by tile code, 0 for the empty cell
// and 1 to 26 for a to z. The pause cover and the icon are Qt images, so their colours are
// compared as RGB values with the alpha forced to opaque.
std::set<uint8_t> ColoursOf(const Canvas& c) {
  std::set<uint8_t> colours;
  for (int32_t y = 0; y < c.Height(); ++y)
    for (int32_t x = 0; x < c.Width(); ++x) colours.insert(c.Pixel(x, y));
  return colours;
}

// Takes Width() * Height() bytes in one run, so it relies on rows without padding: 2000 bytes for
// a 40 by 50 face. A vector has an ordering, which lets whole pictures go into a std::set.
std::vector<uint8_t> PixelsOf(const Canvas& c) {
  return std::vector<uint8_t>(c.Data(), c.Data() + c.Width() * c.Height());
}

class TileFacesTest : public ::testing::Test {
 protected:
  // Runs once before the first test of the suite, when no fixture object exists yet, hence the
  // static pointer.
  static void SetUpTestSuite() { faces_ = new TileFaces(LoadTileFaces()); }
  static void TearDownTestSuite() { delete faces_; }
  static TileFaces* faces_;
};
TileFaces* TileFacesTest::faces_ = nullptr;

TEST_F(TileFacesTest, EveryFaceIsOneCellBig) {
  for (int k = 0; k <= 26; ++k) {
    EXPECT_EQ((*faces_)[k].Width(), 40) << "code " << k;
    EXPECT_EQ((*faces_)[k].Height(), 50) << "code " << k;
  }
}

TEST_F(TileFacesTest, EmptyFaceIsSolidBlack) {
  EXPECT_EQ(ColoursOf((*faces_)[0]), std::set<uint8_t>{kBlack});
}

TEST_F(TileFacesTest, LetterFacesHaveABlackBorderOnWhite) {
  // Starts at 1 because face 0 is solid black and has no white ring.
  for (int k = 1; k <= 26; ++k) {
    const Canvas& face = (*faces_)[k];
    SCOPED_TRACE(testing::Message() << "letter " << char('a' + k - 1));
    for (int32_t x = 0; x < 40; ++x) {
      EXPECT_EQ(face.Pixel(x, 0), kBlack) << "top, x " << x;
      EXPECT_EQ(face.Pixel(x, 49), kBlack) << "bottom, x " << x;
    }
    for (int32_t y = 0; y < 50; ++y) {
      EXPECT_EQ(face.Pixel(0, y), kBlack) << "left, y " << y;
      EXPECT_EQ(face.Pixel(39, y), kBlack) << "right, y " << y;
    }
    // Just inside the border the tile is white: the letter keeps clear of the edges.
    for (int32_t x = 1; x < 39; ++x) {
      EXPECT_EQ(face.Pixel(x, 1), kWhite) << "x " << x;
      EXPECT_EQ(face.Pixel(x, 48), kWhite) << "x " << x;
    }
  }
}

TEST_F(TileFacesTest, LettersAreBlackWithGreyAndSilverEdgesOnly) {
  const std::set<uint8_t> allowed = {kBlack, kGrey, kSilver, kWhite};
  std::set<int> baselines;
  // Starts past the opposite ends, so the first letter's bounds replace both values.
  int alphabetTop = 50, alphabetBottom = -1;
  for (int k = 1; k <= 26; ++k) {
    const Canvas& face = (*faces_)[k];
    SCOPED_TRACE(testing::Message() << "letter " << char('a' + k - 1));
    for (uint8_t colour : ColoursOf(face)) EXPECT_TRUE(allowed.count(colour)) << int(colour);
    int ink = 0, white = 0;
    // The bounds start inverted and shrink onto the letter. A letter from column 10 to 29 has left
    // - 1 = 9 white columns before it and 38 - 29 = 9 after it, a difference of 0.
    int left = 40, right = -1, top = 50, bottom = -1;
    // Leaves out the border, whose black would stretch every letter's bounds to the full tile.
    for (int32_t y = 1; y < 49; ++y)
      for (int32_t x = 1; x < 39; ++x) {
        if (face.Pixel(x, y) == kWhite) {
          ++white;
          continue;
        }
        // Grey and silver edge pixels widen the bounds but don't count as ink.
        if (face.Pixel(x, y) == kBlack) ++ink;
        left = std::min(left, x), right = std::max(right, x);
        top = std::min(top, y), bottom = std::max(bottom, y);
      }
    EXPECT_GT(ink, 20);
    EXPECT_GT(white, 38 * 48 / 2);  // a white tile, not a black one
    // Centred across: the margins on either side differ by a few pixels at most.
    EXPECT_LE(std::abs((left - 1) - (38 - right)), 3);
    alphabetTop = std::min(alphabetTop, top), alphabetBottom = std::max(alphabetBottom, bottom);
    // Only letters that end on the baseline take part; g or p would reach below it.
    if (std::string("acemnorsuvwxz").find(char('a' + k - 1)) != std::string::npos) baselines.insert(bottom);
  }
  // The letters stand on one baseline, and the alphabet as a whole is centred down the tile.
  EXPECT_LE(*baselines.rbegin() - *baselines.begin(), 1);
  // Measured over all letters together, since tall letters and those with tails are off centre on
  // their own.
  EXPECT_LE(std::abs((alphabetTop - 1) - (48 - alphabetBottom)), 3);
}

TEST_F(TileFacesTest, EveryLetterLooksDifferent) {
  std::set<std::vector<uint8_t>> seen;
  // The set drops equal pictures, so two identical faces would leave fewer than 27. The empty face
  // counts as well.
  for (int k = 0; k <= 26; ++k) seen.insert(PixelsOf((*faces_)[k]));
  EXPECT_EQ(seen.size(), 27u);
}

TEST(PauseCoverTest, IsTheBoardSizeAndYellowOnBlack) {
  const QImage cover = PauseCoverImage();
  ASSERT_EQ(cover.size(), QSize(640, 550));
  const QSet<QRgb> allowed = {qRgb(0, 0, 0), qRgb(128, 128, 0), qRgb(255, 255, 0)};
  int yellow = 0, black = 0, stray = 0;
  for (int y = 0; y < cover.height(); ++y)
    for (int x = 0; x < cover.width(); ++x) {
      const QRgb c = cover.pixel(x, y) | 0xFF000000u;
      yellow += c == qRgb(255, 255, 0);
      black += c == qRgb(0, 0, 0);
      stray += !allowed.contains(c);
    }
  EXPECT_EQ(stray, 0);
  EXPECT_GT(yellow, 5000);  // a large word
  EXPECT_GT(black, yellow);
  // The word stands clear of the edges: the corners are black.
  for (QPoint p : {QPoint(0, 0), QPoint(639, 0), QPoint(0, 549), QPoint(639, 549)})
    EXPECT_EQ(cover.pixel(p) | 0xFF000000u, qRgb(0, 0, 0));
}

TEST(ProgramIconTest, HasThe32PixelSizeAndLargerOnes) {
  const QIcon icon = ProgramIcon();
  const QList<QSize> sizes = icon.availableSizes();
  EXPECT_TRUE(sizes.contains(QSize(32, 32)));
  EXPECT_TRUE(sizes.contains(QSize(64, 64)));
  const QImage small = icon.pixmap(QSize(32, 32)).toImage();
  EXPECT_EQ(small.size(), QSize(32, 32));
  const QImage file(QStringLiteral(":/assets/icon32.png"));
  // An image that failed to load is null and 0 by 0; stopping here keeps the loops from reading
  // pixels outside it.
  ASSERT_EQ(file.size(), QSize(32, 32));
  QSet<QRgb> colours;
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) colours.insert(file.pixel(x, y) | 0xFF000000u);
  EXPECT_GT(colours.size(), 2);  // a picture, not a blank square
  for (QRgb c : colours)
    EXPECT_TRUE(std::count(std::begin(kPaletteRgb), std::end(kPaletteRgb), c & 0xFFFFFFu))
        << "colour " << std::hex << c << " is not in the 16-colour table";
}

}  // namespace
}  // namespace tavrel

int main(int argc, char** argv) {
  // Has to exist before the icon test makes a QPixmap.
  QGuiApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
