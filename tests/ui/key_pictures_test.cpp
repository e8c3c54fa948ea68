// The key faces and legends: one table, every picture present by name, of its size and ink,
// on a transparent background, and placed on the face where its key wants it.
#include "key_pictures.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QLabel>
#include <QRegularExpression>
#include <set>

#include "ui_fixture.h"

namespace {

// Tags of the keys with an F legend, and of those that also have a K legend.
const std::set<int> kWithF = {1,  2,  3,  4,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15,
                              16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29};
const std::set<int> kWithK = {10, 11, 12, 15, 16, 17, 18, 22, 23, 24, 25, 26, 27, 28, 29};
const char* kAlternatives[] = {"M21", "M11", "M34", "M44", "Y03", "Y13",
                               "Y23", "B23", "B33", "B24", "B34"};

const TPictureDef* Find(const QString& name) {
  for (const TPictureDef& s : KeyPictureTable())
    if (name == QLatin1String(s.Name)) return &s;
  return nullptr;
}

// Opaque pixels whose colour is close to the ink.
int InkPixels(const QImage& img, QRgb ink) {
  int n = 0;
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x) {
      const QRgb p = img.pixel(x, y);
      if (qAlpha(p) > 200 && std::abs(qRed(p) - qRed(ink)) < 40 &&
          std::abs(qGreen(p) - qGreen(ink)) < 40 && std::abs(qBlue(p) - qBlue(ink)) < 40)
        ++n;
    }
  return n;
}

}  // namespace

TEST(KeyPictures, TableHoldsEveryFaceAndLegendOnce) {
  std::set<std::string> names;
  for (const TPictureDef& s : KeyPictureTable())
    EXPECT_TRUE(names.insert(s.Name).second) << "twice: " << s.Name;
  const TKeyPictures pics(1.0);
  for (int tag = 0; tag < 30; ++tag) {
    const int c = tag % 5, r = tag / 5;
    SCOPED_TRACE(tag);
    EXPECT_TRUE(pics.Exists(PictureName('M', c, r)));
    EXPECT_EQ(pics.Exists(PictureName('Y', c, r)), kWithF.count(tag) == 1);
    EXPECT_EQ(pics.Exists(PictureName('B', c, r)), kWithK.count(tag) == 1);
    EXPECT_FALSE(pics.Picture(PictureName('M', c, r)).isNull());
  }
  EXPECT_FALSE(pics.Exists(QStringLiteral("M50")));
  EXPECT_FALSE(pics.Exists(QStringLiteral("Y00")));
  EXPECT_TRUE(pics.Picture(QStringLiteral("Y00")).isNull());
  EXPECT_EQ(names.size(), 30u + kWithF.size() + kWithK.size() + std::size(kAlternatives));
}

TEST(KeyPictures, AlternativesMatchTheirStandardPicture) {
  for (const char* name : kAlternatives) {
    const TPictureDef* std_ = Find(QString::fromLatin1(name));
    const TPictureDef* alt = Find(QStringLiteral("A") + QString::fromLatin1(name));
    ASSERT_NE(std_, nullptr) << name;
    ASSERT_NE(alt, nullptr) << name;
    EXPECT_EQ(alt->Width, std_->Width) << name;
    EXPECT_EQ(alt->Height, std_->Height) << name;
    EXPECT_EQ(alt->Ink, std_->Ink) << name;
    EXPECT_STRNE(alt->Text, std_->Text) << name;
  }
}

TEST(KeyPictures, SizesInksAndTransparentBackground) {
  for (qreal dpr : {1.0, 2.0}) {
    for (const TPictureDef& s : KeyPictureTable()) {
      SCOPED_TRACE(std::string(s.Name) + " at " + std::to_string(dpr));
      const char kind = s.Name[0] == 'A' ? s.Name[1] : s.Name[0];
      const QSize logical = kind == 'M' ? QSize(28, 18) : QSize(22, 12);
      EXPECT_EQ(QSize(s.Width, s.Height), logical);
      if (kind == 'Y') {
        EXPECT_EQ(s.Ink, ink::Yellow);
      }
      if (kind == 'B') {
        EXPECT_EQ(s.Ink, ink::Cyan);
      }
      const QPixmap pm = PaintKeyPicture(s, dpr);
      EXPECT_EQ(pm.deviceIndependentSize().toSize(), logical);
      EXPECT_EQ(pm.size(), logical * dpr);  // sharp on dense screens: painted at full resolution
      const QImage img = pm.toImage().convertToFormat(QImage::Format_ARGB32);
      // The background stays transparent: the face's corners, and much of every picture.
      if (kind == 'M') {
        for (QPoint corner : {QPoint(0, 0), QPoint(img.width() - 1, 0), QPoint(0, img.height() - 1),
                              QPoint(img.width() - 1, img.height() - 1)}) {
          EXPECT_EQ(qAlpha(img.pixel(corner)), 0);
        }
      }
      // A filled background would make the picture nearly opaque throughout.
      long alpha = 0;
      for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) alpha += qAlpha(img.pixel(x, y));
      EXPECT_LT(alpha / (img.width() * img.height()), 220);
      EXPECT_GE(InkPixels(img, s.Ink), 2 * dpr * dpr) << "no ink to see";
    }
  }
}

TEST(KeyPictures, FaceInksFollowTheKeyTable) {
  struct {
    const char* name;
    QRgb ink;
  } cases[] = {{"M00", ink::Yellow}, {"M01", ink::Cyan},   {"M10", ink::White},
               {"M41", ink::White},  {"M02", ink::Black},  {"M44", ink::Black},
               {"M45", ink::Red},    {"AM11", ink::White}, {"AM44", ink::Black}};
  for (const auto& c : cases) {
    const TPictureDef* s = Find(QString::fromLatin1(c.name));
    ASSERT_NE(s, nullptr) << c.name;
    EXPECT_EQ(s->Ink, c.ink) << c.name;
  }
}

TEST(KeyPictures, TextsAreTheKeyTableNamesWithArrowsAndSuperscripts) {
  // An arrow at either end of a standard name stands over the rest; "^" raises what follows.
  const struct {
    const char* name;
    const char* text;
  } cases[] = {{"M10", "→\nШГ"}, {"M20", "←\nШГ"},  {"M11", "П→X"},   {"M44", "В↑"},
               {"M15", "·"},     {"Y03", "sin^-1"}, {"Y05", "10^x"},  {"Y43", "x^2"},
               {"Y34", "x^y"},   {"Y04", "e^x"},    {"B23", "←\n°′"}, {"B34", "→\n°′″"},
               {"AM11", "ИП"},   {"AM44", "↑"},     {"AY23", "atg"},  {"AB24", "MC←"}};
  for (const auto& c : cases) {
    const TPictureDef* s = Find(QString::fromLatin1(c.name));
    ASSERT_NE(s, nullptr) << c.name;
    EXPECT_STREQ(s->Text, c.text) << c.name;
  }
}

TEST(KeyPictures, TitleButtonPicturesAreBlackGlyphs) {
  auto opaque = [](const QImage& img, int x, int y) { return qAlpha(img.pixel(x, y)) > 128; };
  const QImage bar = TitleButtonPicture(TTitleGlyph::Minimize, 1.0).toImage();
  const QImage menu = TitleButtonPicture(TTitleGlyph::Menu, 1.0).toImage();
  const QImage cross = TitleButtonPicture(TTitleGlyph::Close, 1.0).toImage();
  for (const QImage* img : {&bar, &menu, &cross}) EXPECT_EQ(img->size(), QSize(11, 11));
  for (int y = 0; y < 11; ++y) EXPECT_EQ(opaque(bar, 5, y), y >= 8) << "bar row " << y;
  EXPECT_TRUE(opaque(menu, 8, 5));   // the filled right part
  EXPECT_FALSE(opaque(menu, 3, 5));  // the empty left part inside the frame
  EXPECT_TRUE(opaque(menu, 0, 5));   // the frame
  EXPECT_TRUE(opaque(cross, 5, 5));
  EXPECT_TRUE(opaque(cross, 2, 2));
  EXPECT_FALSE(opaque(cross, 5, 1));
  EXPECT_EQ(qRed(bar.pixel(5, 9)), 0);
}

TEST_F(WindowTest, LegendsStandAboveTheirKeys) {
  for (int tag = 0; tag < 30; ++tag) {
    const int c = tag % 5, r = tag / 5;
    SCOPED_TRACE(tag);
    QLabel* y = form->MainPanel()->YImages()[c][r];
    QLabel* b = form->MainPanel()->BImages()[c][r];
    ASSERT_EQ(y != nullptr, kWithF.count(tag) == 1);
    ASSERT_EQ(b != nullptr, kWithK.count(tag) == 1);
    if (!y) continue;
    // Two pixels above the key (at 100 + 40 r), using the gap up to the key above.
    EXPECT_EQ(y->size(), QSize(22, 12));
    EXPECT_EQ(y->pos(), QPoint(b ? 6 + 40 * c : 15 + 40 * c, 86 + 40 * r));
    if (b) {
      EXPECT_EQ(b->geometry(), QRect(24 + 40 * c, 86 + 40 * r, 22, 12));
    }
  }
}

TEST_F(WindowTest, KeysShowTheirFacePicture) {
  for (int tag = 0; tag < 30; ++tag) {
    const QImage shown = form->Key(tag)->Picture().toImage();
    const QImage wanted = form->Pictures().Picture(PictureName('M', tag % 5, tag / 5)).toImage();
    EXPECT_EQ(shown, wanted) << tag;
  }
}

TEST_F(WindowTest, KeyUnderTheMouseIsRingedAndAPressedKeySinks) {
  TKeyButton* key = form->Key(keys::D8);
  const QRgb highlight = form->palette().color(QPalette::Highlight).rgb();
  auto ringPixels = [&](const QImage& img) {
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
      for (int x = 0; x < img.width(); ++x)
        n += (img.pixel(x, y) & 0xFFFFFF) == (highlight & 0xFFFFFF);
    return n;
  };
  auto mean = [](const QImage& img) {
    long sum = 0;
    for (int y = 0; y < img.height(); ++y)
      for (int x = 0; x < img.width(); ++x) sum += qGray(img.pixel(x, y));
    return double(sum) / (img.width() * img.height());
  };
  const QImage plain = key->grab().toImage();
  key->setAttribute(Qt::WA_UnderMouse);
  const QImage hovered = key->grab().toImage();
  key->setAttribute(Qt::WA_UnderMouse, false);
  key->setDown(true);
  const QImage pressed = key->grab().toImage();
  key->setDown(false);
  EXPECT_EQ(ringPixels(plain), 0);
  EXPECT_GT(ringPixels(hovered), 2 * (key->width() + key->height()));  // all the way round
  EXPECT_LT(mean(pressed), mean(plain) - 10);                          // visibly darker
}

namespace {

// The rows and columns where a picture painted at 100 % shows its ink (its colour, nearly
// opaque), as a screenshot of the face shows them.
struct TInkRows {
  QRect box;                // of all the ink
  std::vector<int> top;     // per column: first inked row, -1 for none
  std::vector<int> bottom;  // per column: last inked row
};

TInkRows InkOf(const QString& name) {
  const auto& table = KeyPictureTable();
  const TPictureDef* def = nullptr;
  for (const TPictureDef& d : table)
    if (name == QLatin1String(d.Name)) def = &d;
  EXPECT_NE(def, nullptr) << name.toStdString();
  TInkRows ink;
  if (!def) return ink;
  const QImage img = PaintKeyPicture(*def, 1.0, 1.0, LegendSpan(name, table))
                         .toImage()
                         .convertToFormat(QImage::Format_ARGB32);
  const QColor want = QColor::fromRgb(def->Ink);
  ink.top.assign(size_t(img.width()), -1);
  ink.bottom.assign(size_t(img.width()), -1);
  for (int x = 0; x < img.width(); ++x)
    for (int y = 0; y < img.height(); ++y) {
      const QColor c = img.pixelColor(x, y);
      const bool inked = c.alpha() > 200 && std::abs(c.red() - want.red()) < 90 &&
                         std::abs(c.green() - want.green()) < 90 &&
                         std::abs(c.blue() - want.blue()) < 90;
      if (!inked) continue;
      ink.box |= QRect(x, y, 1, 1);
      if (ink.top[size_t(x)] < 0) ink.top[size_t(x)] = y;
      ink.bottom[size_t(x)] = y;
    }
  return ink;
}

TEST(KeyPictures, LegendsAreLegibleAtOneHundredPercent) {
  // Every legend's ink is at least 6 pixels tall (words of small letters only, such as "max",
  // have no taller letter), and 7 where a letter rises above the small ones.
  for (const TPictureDef& d : KeyPictureTable()) {
    const QString name = QString::fromLatin1(d.Name);
    if (d.Height == FaceHeight) continue;
    SCOPED_TRACE(name.toStdString());
    const TInkRows ink = InkOf(name);
    // (acos, four small letters in half a key's width, keeps 5.)
    EXPECT_GE(ink.box.height(), name == QLatin1String("AY13") ? 5 : 6);
    const QString text = QString::fromUtf8(d.Text);
    if (text.contains(QRegularExpression(QStringLiteral("[A-Zbdfhiklt0-9А-Я\\[{|√/]")))) {
      EXPECT_GE(ink.box.height(), 7) << d.Text;
    }
  }
  // Exponents read as raised: their last column of ink ends at least two rows above the
  // letters' base line (sin⁻¹ … x², eˣ, xʸ, 10ˣ).
  for (const char* name : {"Y03", "Y13", "Y23", "Y43", "Y04", "Y34", "Y05"}) {
    SCOPED_TRACE(name);
    const TInkRows ink = InkOf(QLatin1String(name));
    const int base = ink.box.bottom();
    int right = ink.box.right();
    while (right > 0 && ink.bottom[size_t(right)] < 0) --right;
    EXPECT_LE(ink.bottom[size_t(right)], base - 2);
  }
  // ←°′″ and →°′″: the arrow over the marks, which span most of the legend's width and stand
  // at least 4 rows tall under it.
  for (const char* name : {"B24", "B34"}) {
    SCOPED_TRACE(name);
    const TInkRows ink = InkOf(QLatin1String(name));
    EXPECT_GE(ink.box.height(), 8);
    EXPECT_GE(ink.box.width(), 12);
    int marks = 0;  // columns whose ink reaches the bottom rows
    for (int x = ink.box.left(); x <= ink.box.right(); ++x)
      if (ink.bottom[size_t(x)] >= ink.box.bottom() - 1 &&
          ink.top[size_t(x)] <= ink.box.bottom() - 3)
        ++marks;
    EXPECT_GE(marks, 5);
  }
}

// A legend beside a K legend that needs less room takes some of it: cos⁻¹ (beside ЗН) and the
// alternative acos were shrunk to 5 rows where sin⁻¹ and asin keep 7 and more; they keep 6 now,
// and stay as wide as the sine ones.
TEST(KeyPictures, CosineLegendsAreSetLikeTheSineOnes) {
  for (const auto& [sine, cosine] : {std::pair{"Y03", "Y13"}, std::pair{"AY03", "AY13"}}) {
    SCOPED_TRACE(cosine);
    const TInkRows s = InkOf(QLatin1String(sine)), c = InkOf(QLatin1String(cosine));
    EXPECT_GE(c.box.height(), 6);
    EXPECT_GE(c.box.width(), s.box.width() - 2);
  }
}

}  // namespace
