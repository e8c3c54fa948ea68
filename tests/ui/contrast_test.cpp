// Every ink stands out from what lies right behind it, measured on the pixels the window shows:
// key faces, F and K legends on the face, the same pictures in the program listing (plain and
// selected lines) and in the key list, and the title strip's state badges.
#include <gtest/gtest.h>

#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QStyleOptionViewItem>
#include <QTabWidget>
#include <QToolButton>
#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

#include "badge_label.h"
#include "key_map_editor.h"
#include "key_pictures.h"
#include "machine_access.h"
#include "settings_tab.h"
#include "ui_fixture.h"

using namespace keys;

namespace {

double Channel(int v) {
  const double c = v / 255.0;
  return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

// Relative luminance and contrast ratio as the accessibility guidelines define them.
double Luminance(QRgb c) {
  return 0.2126 * Channel(qRed(c)) + 0.7152 * Channel(qGreen(c)) + 0.0722 * Channel(qBlue(c));
}
double Contrast(QRgb a, QRgb b) {
  const double la = Luminance(a), lb = Luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

bool IsInk(QRgb p, QRgb ink) {
  return std::abs(qRed(p) - qRed(ink)) < 48 && std::abs(qGreen(p) - qGreen(ink)) < 48 &&
         std::abs(qBlue(p) - qBlue(ink)) < 48;
}

// Where the ink is in a rendered image: marked from the pictures themselves (their solid ink
// pixels where they were drawn), since a white ink cannot be told from a white key by colour.
class TInkMask {
 public:
  explicit TInkMask(const QImage& img)
      : size_(img.size()), marks_(size_t(img.width() * img.height())) {}
  // The picture drawn with its top left corner at `at` (device pixels).
  void MarkPicture(const QPixmap& picture, QPoint at, QRgb ink) {
    const QImage p = picture.toImage().convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < p.height(); ++y)
      for (int x = 0; x < p.width(); ++x) {
        const QRgb c = p.pixel(x, y);
        if (qAlpha(c) >= 230 && IsInk(c, ink)) Mark(at + QPoint(x, y));
      }
  }
  // Every pixel of the ink's colour in the area (inks that differ from all around them).
  void MarkColour(const QImage& img, const QRect& area, QRgb ink) {
    const QRect r = area & img.rect();
    for (int y = r.top(); y <= r.bottom(); ++y)
      for (int x = r.left(); x <= r.right(); ++x)
        if (IsInk(img.pixel(x, y), ink)) Mark(QPoint(x, y));
  }
  bool operator()(QPoint p) const {
    return QRect(QPoint(0, 0), size_).contains(p) && marks_[Index(p)];
  }
  QSize Size() const { return size_; }

 private:
  void Mark(QPoint p) {
    if (QRect(QPoint(0, 0), size_).contains(p)) marks_[Index(p)] = 1;
  }
  size_t Index(QPoint p) const { return size_t(p.y() * size_.width() + p.x()); }
  QSize size_;
  std::vector<uint8_t> marks_;
};

// For every ink pixel, what it is set against: the pixel nearby (within 2.5 picture pixels at
// 100 %, as far at the zoom) that differs most from the ink, among those that are not ink
// themselves. For ink in a dark halo that is the
// halo; for ink on a plate, the plate; for ink straight on the grey face, the face.
struct TInkSample {
  std::vector<double> Contrasts;
  void Add(const TInkSample& o) {
    Contrasts.insert(Contrasts.end(), o.Contrasts.begin(), o.Contrasts.end());
  }
  // The contrast that this share of the ink's pixels reaches at least.
  double Reached(double share) {
    if (Contrasts.empty()) return 0;
    std::sort(Contrasts.begin(), Contrasts.end());
    return Contrasts[size_t((1.0 - share) * double(Contrasts.size() - 1))];
  }
};

TInkSample Sample(const QImage& img, const TInkMask& mask, QRgb ink, qreal zoom) {
  TInkSample s;
  const int reach = qCeil(2.5 * zoom) - 1;
  for (int y = 0; y < img.height(); ++y) {
    for (int x = 0; x < img.width(); ++x) {
      // Ink pixels the window drew in the ink's colour (not hidden under something else).
      if (!mask(QPoint(x, y)) || !IsInk(img.pixel(x, y), ink)) continue;
      double best = 1.0;
      for (int dy = -reach; dy <= reach; ++dy)
        for (int dx = -reach; dx <= reach; ++dx) {
          const QPoint n(x + dx, y + dy);
          if (!img.rect().contains(n) || mask(n)) continue;
          best = std::max(best, Contrast(img.pixel(n), ink));
        }
      s.Contrasts.push_back(best);
    }
  }
  return s;
}

const char* InkName(QRgb ink) {
  switch (ink) {
    case ink::Black:
      return "black";
    case ink::White:
      return "white";
    case ink::Yellow:
      return "yellow";
    case ink::Cyan:
      return "cyan";
    case ink::Red:
      return "red";
    default:
      return "other";
  }
}

QRgb InkOf(const QString& name) {
  for (const TPictureDef& d : KeyPictureTable())
    if (name == QLatin1String(d.Name)) return d.Ink;
  return 0;
}

// Nearly every ink pixel stands at 3:1 or more against what it is set against.
void ExpectLegible(std::map<QRgb, TInkSample>& byInk, const std::string& where) {
  for (auto& [ink, sample] : byInk) {
    SCOPED_TRACE(where + ", " + InkName(ink) + " ink");
    ASSERT_GT(sample.Contrasts.size(), 10u) << "no ink found";
    const double most = sample.Reached(0.95);
    std::printf("  %-32s %-6s ink: 95 %% of its pixels at %.1f:1 or more, median %.1f:1\n",
                where.c_str(), InkName(ink), most, sample.Reached(0.5));
    EXPECT_GE(most, 3.0);
  }
}

class ContrastTest : public WindowTest, public ::testing::WithParamInterface<double> {
 protected:
  void BeforeStart() override { TMachineAccess::Settings(*calc).KeyNotation = 0; }
  void ApplyScale() {
    form->SetZoom(GetParam());
    QApplication::processEvents();
  }
  std::string Where(const char* what) const {
    return std::string(what) + " at " + std::to_string(int(GetParam() * 100)) + " %";
  }
  QImage Grab(QWidget* w) const {
    return w->grab().toImage().convertToFormat(QImage::Format_RGB32);
  }
  // A widget's rectangle in the window's grab, in device pixels (the same as logical ones on
  // the offscreen platform).
  QRect InWindow(QWidget* w, const QImage& img) const {
    const qreal dpr = img.devicePixelRatio();
    const QRect r(w->mapTo(form.get(), QPoint(0, 0)), w->size());
    return QRect(QPoint(qFloor(r.left() * dpr), qFloor(r.top() * dpr)),
                 QSize(qCeil(r.width() * dpr), qCeil(r.height() * dpr)));
  }
};

TEST_P(ContrastTest, KeyFacesAndLegendsOnTheFace) {
  ApplyScale();
  const QImage img = Grab(form.get());
  std::map<QRgb, TInkSample> faces, legends;
  for (int tag = 0; tag < 30; ++tag) {
    const int c = tag % 5, r = tag / 5;
    TKeyButton* key = form->Key(tag);
    const QPixmap face = key->Picture();
    const QSizeF logical = face.deviceIndependentSize();
    const QPoint at =
        InWindow(key, img).topLeft() + QPoint(qRound((key->width() - logical.width()) / 2),
                                              qRound((key->height() - logical.height()) / 2));
    const QRgb faceInk = InkOf(PictureName('M', c, r));
    TInkMask mask(img);
    mask.MarkPicture(face, at, faceInk);
    faces[faceInk].Add(Sample(img, mask, faceInk, GetParam()));
    for (auto [label, ink] : {std::pair(form->MainPanel()->YImages()[c][r], ink::Yellow),
                              std::pair(form->MainPanel()->BImages()[c][r], ink::Cyan)}) {
      if (!label) continue;
      TInkMask legend(img);
      legend.MarkPicture(label->pixmap(), InWindow(label, img).topLeft(), ink);
      legends[ink].Add(Sample(img, legend, ink, GetParam()));
    }
  }
  ExpectLegible(faces, Where("key faces"));
  ExpectLegible(legends, Where("legends on the face"));
}

// Columns of the face where a legend shows anything, its halo included.
std::vector<int> InkedColumns(QLabel* legend, QWidget* face) {
  const QImage p = legend->pixmap().toImage().convertToFormat(QImage::Format_ARGB32);
  const qreal dpr = p.devicePixelRatio();
  std::vector<int> cols;
  for (int x = 0; x < p.width(); ++x)
    for (int y = 0; y < p.height(); ++y)
      if (qAlpha(p.pixel(x, y)) >= 40) {
        cols.push_back(legend->mapTo(face, QPoint(0, 0)).x() + qFloor(x / dpr));
        break;
      }
  return cols;
}

TEST_P(ContrastTest, LegendsKeepAGapBetweenThem) {
  ApplyScale();
  const int gap = qFloor(2 * GetParam());
  TCalculatorFace* face = form->MainPanel();
  for (int r = 0; r < 6; ++r) {
    for (int c = 0; c < 5; ++c) {
      SCOPED_TRACE("key " + std::to_string(c + 5 * r));
      QLabel* f = face->YImages()[c][r];
      QLabel* k = face->BImages()[c][r];
      if (!f || !k) continue;
      const std::vector<int> fc = InkedColumns(f, face), kc = InkedColumns(k, face);
      ASSERT_FALSE(fc.empty());
      ASSERT_FALSE(kc.empty());
      // Between the F and the K legend of the key.
      EXPECT_GE(kc.front() - fc.back() - 1, gap);
      // Between the K legend and the next key's F legend.
      if (c + 1 < 5 && face->YImages()[c + 1][r]) {
        const std::vector<int> next = InkedColumns(face->YImages()[c + 1][r], face);
        EXPECT_GE(next.front() - kc.back() - 1, gap);
      }
    }
  }
}

TEST_P(ContrastTest, PicturesInTheListingPlainAndSelected) {
  ApplyScale();
  form->UpPanel()->MenuButton()->click();
  form->MenuPages()->setCurrentWidget(form->MemoTab());
  // Lines that show every ink: a black digit; white П→X and register 3; F with its yellow
  // legend sin; K with its cyan legend ЗН; red СХ.
  const int16_t codes[] = {0x07, 0x63, 0x1C, 0x32, 0x0D};
  for (int i = 0; i < 5; ++i) engine->Prog[i] = codes[i];
  TProgramListing* list = form->MemoTab()->ProgList();
  const qreal z = GetParam();
  for (bool selected : {false, true}) {
    std::map<QRgb, TInkSample> inks;
    for (int line = 0; line < 5; ++line) {
      list->SelectStep(selected ? line : -1);
      list->RepaintAll();
      QApplication::processEvents();
      const QImage img = Grab(list->viewport());
      const QRect rect = list->visualItemRect(list->item(line));
      const listing::LineGlyphs glyphs = listing::GlyphsForLine(engine->Prog, line);
      for (int i = 0; i < glyphs.count; ++i) {
        const listing::Glyph& g = glyphs.items[i];
        const QPixmap pic = form->Shown().Picture(g.kind, g.column, g.row);
        const char kind = g.kind == listing::GlyphKind::Face      ? 'M'
                          : g.kind == listing::GlyphKind::FLegend ? 'Y'
                                                                  : 'B';
        const QRgb ink = InkOf(PictureName(kind, g.column, g.row));
        TInkMask mask(img);
        mask.MarkPicture(pic, rect.topLeft() + QPoint(qRound(g.x * z), qRound(g.y * z)), ink);
        inks[ink].Add(Sample(img, mask, ink, GetParam()));
      }
    }
    ExpectLegible(inks, Where(selected ? "selected listing line" : "listing line"));
  }
}

TEST_P(ContrastTest, FacesInTheKeyList) {
  ApplyScale();
  TKeysComboBox* list = form->OpsTab()->KeysGroup()->KeysComboBox;
  auto* delegate = static_cast<TKeysComboDelegate*>(list->itemDelegate());
  const qreal z = GetParam();
  for (bool selected : {false, true}) {
    std::map<QRgb, TInkSample> inks;
    for (int tag = 0; tag < 30; ++tag) {
      QImage img(QSize(qCeil(40 * z), qCeil(24 * z)), QImage::Format_RGB32);
      img.fill(Qt::white);
      QPainter p(&img);
      QStyleOptionViewItem opt;
      opt.rect = img.rect();
      opt.palette = list->palette();
      opt.state = selected ? QStyle::State_Selected : QStyle::State_None;
      delegate->paint(&p, opt, list->model()->index(tag, 0));
      p.end();
      const QRgb ink = InkOf(PictureName('M', tag % 5, tag / 5));
      TInkMask mask(img);
      mask.MarkPicture(form->Shown().Face(tag), QPoint(0, 0), ink);
      inks[ink].Add(Sample(img, mask, ink, GetParam()));
    }
    ExpectLegible(inks, Where(selected ? "selected key list entry" : "key list entry"));
  }
}

TEST_P(ContrastTest, StateBadgesInTheTitleStrip) {
  ApplyScale();
  struct {
    std::vector<int> keys;
    QWidget* label;
    QRgb ink;
    const char* what;
  } cases[] = {
      {{F}, form->UpPanel()->FKLabel(), 0x000000, "F badge"},
      {{F, D1, K}, form->UpPanel()->FKLabel(), 0x000000, "K badge"},
      {{Clear, F, Exponent}, form->UpPanel()->PRGLabel(), 0xFFFFFF, "ПРГ badge"},
  };
  for (const auto& c : cases) {
    for (int tag : c.keys) Click(tag);
    if (c.label == form->UpPanel()->PRGLabel()) {
      ASSERT_EQ(engine->ProgMode, 1);
    }
    QApplication::processEvents();
    ASSERT_TRUE(c.label->isVisible()) << c.what;
    std::map<QRgb, TInkSample> inks;
    const QImage img = Grab(c.label);
    TInkMask mask(img);
    // The text inside the plate (the plate's rounded corners show the strip behind them).
    const qreal dpr = img.devicePixelRatio();
    const QRect text = c.label->rect().adjusted(3, 2, -3, -2);
    mask.MarkColour(img, QRect(text.topLeft() * dpr, text.size() * dpr), c.ink);
    inks[c.ink] = Sample(img, mask, c.ink, GetParam());
    ExpectLegible(inks, Where(c.what));
  }
}

INSTANTIATE_TEST_SUITE_P(Zoom, ContrastTest, ::testing::Values(1.0, 2.0),
                         [](const ::testing::TestParamInfo<double>& i) {
                           return std::to_string(int(i.param * 100)) + "pct";
                         });

}  // namespace
