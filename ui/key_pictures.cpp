#include "key_pictures.h"

#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>
#include <deque>
#include <string>

#include "key_table.h"

namespace {

QRgb FaceInk(int tag) { return face::FaceInk(tag); }

bool IsArrow(QChar c) { return c == QChar(0x2190) || c == QChar(0x2192); }

// A printed name as picture text: superscripts become "^" runs, and on the standard pictures an
// arrow at either end of the name stands over the rest, as on the keys (ШГ→, ←°′).
std::string PictureText(const char* printed, bool standard) {
  QString name = QString::fromUtf8(printed);
  QString arrow;
  if (standard && name.size() > 1 && IsArrow(name.back())) {
    arrow = name.back();
    name.chop(1);
  } else if (standard && name.size() > 1 && IsArrow(name.front())) {
    arrow = name.front();
    name.remove(0, 1);
  }
  QString text;
  bool raised = false;
  for (const char32_t c : name.toUcs4()) {
    const char base = face::SuperscriptBase(c);
    const bool sup = base != 0;
    if (sup != raised) text += QLatin1Char('^');
    raised = sup;
    if (sup)
      text += QLatin1Char(base);
    else
      text += QString::fromUcs4(&c, 1);
  }
  if (!arrow.isEmpty()) text = arrow + QLatin1Char('\n') + text;
  return text.toStdString();
}

// The pictures, painted from the key table: faces, F legends, K legends, then the alternative
// notation's pictures. The table keeps the strings its definitions point into.
struct TPictureTable {
  std::deque<std::string> Strings;
  std::vector<TPictureDef> Defs;

  const char* Keep(std::string s) {
    Strings.push_back(std::move(s));
    return Strings.back().c_str();
  }

  TPictureTable() {
    struct Kind {
      char letter;
      keys::Part part;
    };
    const Kind kinds[] = {
        {'M', keys::Part::Face}, {'Y', keys::Part::FLegend}, {'B', keys::Part::KLegend}};
    for (bool alternative : {false, true}) {
      for (const Kind& kind : kinds) {
        for (int tag = 0; tag < keys::Count; ++tag) {
          const keys::TName& name = keys::NameOf(tag, kind.part);
          if (!name.Standard || (alternative && !name.Alternative)) continue;
          const keys::TKey& key = keys::Key(tag);
          std::string picture = PictureName(kind.letter, key.Column, key.Row).toStdString();
          if (alternative) picture = "A" + picture;
          const char* printed = alternative ? name.Alternative : name.Standard;
          const bool face = kind.part == keys::Part::Face;
          const QRgb inkOf = face                               ? FaceInk(tag)
                             : kind.part == keys::Part::FLegend ? ink::Yellow
                                                                : ink::Cyan;
          Defs.push_back({Keep(picture), Keep(PictureText(printed, !alternative)), inkOf,
                          face ? FaceWidth : LegendWidth, face ? FaceHeight : LegendHeight});
        }
      }
    }
  }
};

// The halo each ink needs (face_table.h).
QColor HaloColor(QRgb ink) {
  const face::THalo halo = face::HaloOf(ink & 0xFFFFFFu);
  return halo.Width > 0 ? QColor::fromRgb(QRgb(0xFF000000u | halo.Color)) : QColor();
}
qreal HaloWidth(QRgb ink) { return face::HaloOf(ink & 0xFFFFFFu).Width; }

// Faces are bold; the small legends are set regular and spaced a little, so that their letters
// do not run into one blot inside the halo.
QFont InkFont(qreal pixelSize, bool bold) {
  QFont f(QStringLiteral("DejaVu Sans"));
  f.setPixelSize(std::max(1, qRound(pixelSize)));
  f.setBold(bold);
  if (!bold) f.setLetterSpacing(QFont::AbsoluteSpacing, pixelSize * 0.08);
  f.setHintingPreference(QFont::PreferNoHinting);
  return f;
}

// The text as one outline: base-line runs at the full size, "^" runs smaller and raised.
QPainterPath TextPath(const QString& text, qreal size, bool bold) {
  QPainterPath path;
  qreal x = 0;
  bool sup = false;
  for (const QString& run : text.split(QLatin1Char('^'))) {
    if (!run.isEmpty()) {
      // Faces raise their exponents above the letters. A legend has 7 pixels of height at
      // 100 %: its exponent stands level with the tops of the letters instead, so that the
      // letters keep the whole height and the exponent still reads as raised (it ends well
      // above the base line).
      const QFont f = InkFont(sup ? size * (bold ? 0.72 : 0.66) : size, bold);
      qreal y = 0;
      if (sup && bold) y = -size * 0.42;
      if (sup && !bold)
        y = -(QFontMetricsF(InkFont(size, bold)).capHeight() - QFontMetricsF(f).capHeight());
      // The minus sign is wider than the hyphen the exponent is written with.
      QString t = run;
      if (sup) t.replace(QLatin1Char('-'), QChar(0x2212));
      path.addText(x, y, f, t);
      x = path.boundingRect().right() + size * 0.06;
    }
    sup = !sup;
  }
  return path;
}

// Fits the outline into the box and centres it there: first narrowed (down to 70 % of its
// width, which keeps letters apart), then shrunk as a whole; never enlarged beyond `maxScale`.
QPainterPath FitInto(const QPainterPath& path, const QRectF& box, qreal maxScale = 1.0,
                     qreal narrowest = 0.7) {
  const QRectF b = path.boundingRect();
  if (b.isEmpty()) return path;
  qreal sy = std::min(maxScale, box.height() / b.height());
  qreal sx = sy;
  if (b.width() * sx > box.width()) sx = std::max(sy * narrowest, box.width() / b.width());
  if (b.width() * sx > box.width()) {
    const qreal shrink = box.width() / (b.width() * sx);
    sx *= shrink;
    sy *= shrink;
  }
  QTransform t;
  t.translate(box.center().x(), box.center().y());
  t.scale(sx, sy);
  t.translate(-b.center().x(), -b.center().y());
  return t.map(path);
}

// Moves the outline so that its top left corner falls on a whole device pixel: straight stems
// then land on pixel columns at 100 % rather than straddling two.
QPainterPath SnapToPixels(const QPainterPath& path, qreal scale) {
  const QPointF tl = path.boundingRect().topLeft() * scale;
  const QPointF d((std::round(tl.x()) - tl.x()) / scale, (std::round(tl.y()) - tl.y()) / scale);
  return path.translated(d);
}

QPainterPath ArrowPath(bool right, qreal x0, qreal x1, qreal y, qreal head) {
  QPainterPath p;
  p.moveTo(x0, y);
  p.lineTo(x1, y);
  const qreal tip = right ? x1 : x0;
  const qreal back = right ? -head : head;
  p.moveTo(tip + back, y - head);
  p.lineTo(tip, y);
  p.lineTo(tip + back, y + head);
  return p;
}

// The marks alone, or with the arrow before them.
QPainterPath AngleLegend(bool right, const QString& marks, const QRectF& box, bool withArrow) {
  const qreal h = box.height();
  const qreal ring = h * (withArrow ? 0.72 : 0.85);  // ring diameter, between the stroke's centres
  const qreal tick = h * 0.3;                        // horizontal run of a tick
  const qreal gap = h * 0.26;
  const qreal arrow = h * 1.0;
  const qreal head = h * 0.4;
  qreal width = withArrow ? arrow + gap : 0;
  for (QChar c : marks)
    width += (c == QChar(0x00B0) ? ring : c == QChar(0x2033) ? 2 * tick + gap : tick) + gap;
  width -= gap;
  qreal x = 0;
  QPainterPath p;
  if (withArrow) {
    p = ArrowPath(right, x, x + arrow, h * 0.6, head);
    x += arrow + gap;
  }
  const qreal top = 0;
  for (QChar c : marks) {
    if (c == QChar(0x00B0)) {
      p.addEllipse(QRectF(x, top, ring, ring));
      x += ring + gap;
      continue;
    }
    const int ticks = c == QChar(0x2033) ? 2 : 1;
    for (int i = 0; i < ticks; ++i) {
      p.moveTo(x + tick, top);
      p.lineTo(x, top + ring + h * 0.08);
      x += tick + gap;
    }
  }
  // Narrowed to the box when it is wider, and centred there.
  const qreal sx = std::min(1.0, box.width() / width);
  QTransform t;
  t.translate(box.center().x() - width * sx / 2, box.top());
  t.scale(sx, 1.0);
  return t.map(p);
}

// The →°′ … ←°′″ legends as strokes: the arrow, a ring for the degree and slanted ticks for the
// minutes and seconds, as tall as the box allows. Set as text they leave the marks two pixels
// tall at 100 % and the arrow headless.
QPainterPath AngleLegend(bool right, const QString& marks, const QRectF& box) {
  // In a tall box the arrow runs over the marks, which then take the rest of the height:
  // side by side, the marks of ←°′″ would be squeezed to slivers.
  if (box.height() >= 9 && marks.size() >= 3) {
    const qreal head = 1.5, top = box.top() + 2 * head + 0.5;
    QPainterPath marksPath =
        AngleLegend(right, marks, QRectF(box.left(), top, box.width(), box.bottom() - top), false);
    const QRectF m = marksPath.boundingRect();
    marksPath.addPath(ArrowPath(right, m.left(), m.right(), box.top() + head, head));
    return marksPath;
  }
  // Side by side, no taller than they fit across (the wider they get, the more they are
  // squeezed).
  const qreal h = std::min<qreal>(box.height(), 8.0);
  return AngleLegend(right, marks, QRectF(box.left(), box.center().y() - h / 2, box.width(), h),
                     true);
}

// The width a legend's text takes at the full height of its box, unsqueezed; an angle legend
// (drawn with strokes) takes all the room it has.
qreal NaturalWidth(const TPictureDef& pic, qreal boxWidth) {
  const QString text = QString::fromUtf8(pic.Text);
  if (text.contains(QLatin1Char('\n'))) return boxWidth;
  const qreal inset = HaloColor(pic.Ink).isValid() ? HaloWidth(pic.Ink) : 0.0;
  const QRectF b = TextPath(text, 10, false).boundingRect();
  if (b.isEmpty()) return 0;
  return b.width() * std::min(1.0, (pic.Height - 2 * inset) / b.height());
}

// How far the boundary between a key's F and K legends moves right (towards the K legend)
// for this pair: the one that would be squeezed takes the other's spare room, as far as the
// pictures reach (cos⁻¹ beside ЗН, max beside tg). The same for both of a pair.
qreal SpanShift(const TPictureDef& pic) {
  const QString name = QString::fromLatin1(pic.Name);
  const bool alternative = name.startsWith(QLatin1Char('A'));
  const QString base = alternative ? name.mid(1) : name;
  if (base.size() != 3) return 0;
  const QString yName = QLatin1Char('Y') + base.mid(1), bName = QLatin1Char('B') + base.mid(1);
  // The two shown together: this notation's where it has its own, else the standard one.
  const TPictureDef* f = nullptr;
  const TPictureDef* k = nullptr;
  for (const TPictureDef& d : KeyPictureTable()) {
    const QString n = QString::fromLatin1(d.Name);
    if (n == yName && !f) f = &d;
    if (n == bName && !k) k = &d;
    if (alternative && n == QLatin1Char('A') + yName) f = &d;
    if (alternative && n == QLatin1Char('A') + bName) k = &d;
  }
  if (!f || !k) return 0;
  const qreal fRoom = LeftSpanInk[1] - LeftSpanInk[0], kRoom = RightSpanInk[1] - RightSpanInk[0];
  const qreal fWidth = NaturalWidth(*f, fRoom), kWidth = NaturalWidth(*k, kRoom);
  // Within the pictures: the F legend's ink up to its halo at the picture's edge, the K
  // legend's from its halo.
  const qreal maxRight = LegendWidth - HaloWidth(f->Ink) - LeftSpanInk[1];
  const qreal maxLeft = RightSpanInk[0] - HaloWidth(k->Ink);
  // The giver keeps a pixel of its spare room (the margins of its box).
  if (fWidth > fRoom && kWidth + 1 < kRoom)
    return std::min({fWidth - fRoom, kRoom - kWidth - 1, maxRight});
  if (kWidth > kRoom && fWidth + 1 < fRoom)
    return -std::min({kWidth - kRoom, fRoom - fWidth - 1, maxLeft});
  return 0;
}

void PaintInk(QPainter& p, const QPainterPath& fill, const QPainterPath& strokes, qreal strokeWidth,
              const QColor& ink, const QColor& halo, qreal haloWidth) {
  if (halo.isValid()) {
    const QPen rim(halo, 2 * haloWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.strokePath(fill, rim);
    p.fillPath(fill, halo);
    p.strokePath(strokes, QPen(halo, strokeWidth + 2 * haloWidth, Qt::SolidLine, Qt::RoundCap,
                               Qt::RoundJoin));
  }
  p.fillPath(fill, ink);
  // A hairline of ink thickens thin strokes (the minus, the rule of ÷) so that they stay solid.
  p.strokePath(fill, QPen(ink, 0.45));
  p.strokePath(strokes, QPen(ink, strokeWidth, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
}

}  // namespace

const std::vector<TPictureDef>& KeyPictureTable() {
  static const TPictureTable table;
  return table.Defs;
}

QString PictureName(char kind, int column, int row) {
  return QString(QLatin1Char(kind)) + QString::number(column) + QString::number(row);
}

QPixmap PaintKeyPicture(const TPictureDef& pic, qreal dpr, qreal zoom, TInkSpan span) {
  QPixmap pm(QSize(qCeil(pic.Width * zoom * dpr), qCeil(pic.Height * zoom * dpr)));
  pm.setDevicePixelRatio(dpr);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  p.scale(zoom, zoom);  // drawn in the pixels of the 100 % picture, at the zoomed resolution
  const qreal scale = zoom * dpr;

  const bool face = pic.Height == FaceHeight;
  const QString all = QString::fromUtf8(pic.Text);
  QString text = all;
  int arrow = 0;  // -1 left, +1 right
  if (all.size() > 2 && all.at(1) == QLatin1Char('\n')) {
    arrow = all.at(0) == QChar(0x2192) ? 1 : -1;
    text = all.mid(2);
  }
  const QColor inkColor = QColor::fromRgb(pic.Ink);
  const QColor halo = HaloColor(pic.Ink);
  const qreal inset = halo.isValid() ? HaloWidth(pic.Ink) : 0.0;

  // The ink's box: the picture less its halo, and for a legend beside another legend of the
  // same key only its own side, so that the two keep a gap between them; the boundary moves
  // towards the one that needs less room.
  QRectF box(inset, inset, pic.Width - 2 * inset, pic.Height - 2 * inset);
  // Half a pixel is kept on either side of a moved boundary and at the giver's outer edge, so
  // that the gaps to the neighbours survive rounding at every zoom.
  const qreal shift = span == TInkSpan::Whole ? 0.0 : SpanShift(pic);
  const qreal margin = shift != 0 ? 0.5 : 0.0;
  if (span == TInkSpan::Left)
    box.setCoords(LeftSpanInk[0] + (shift < 0 ? margin : 0), box.top(),
                  LeftSpanInk[1] + shift - (shift > 0 ? margin : 0), box.bottom());
  if (span == TInkSpan::Right)
    box.setCoords(RightSpanInk[0] + shift + (shift < 0 ? margin : 0), box.top(),
                  RightSpanInk[1] - (shift > 0 ? margin : 0), box.bottom());

  QPainterPath fill, strokes;
  qreal strokeWidth = 1.0;
  if (arrow && !face) {
    // A legend: the arrow and the angle marks drawn as strokes, their centres half a pixel
    // inside the box.
    strokes = AngleLegend(arrow > 0, text, box.adjusted(0.5, 0.5, -0.5, -0.5));
  } else {
    // Faces use a larger type than the legends; an arrow line takes the top third.
    // Single signs (digits, operators) are set larger, as on the real keys.
    const qreal size = face ? (arrow ? 11 : text.size() == 1 ? 15 : 13) : 10;
    QRectF textBox = box;
    if (arrow) textBox.setTop(box.top() + box.height() * 0.38);
    // A legend with an exponent (sin⁻¹ in half a key's width) is narrowed further rather than
    // shrunk below 7 pixels.
    const bool exponent = text.contains(QLatin1Char('^'));
    fill = SnapToPixels(
        FitInto(TextPath(text, size, face), textBox, 1.0, !face && exponent ? 0.58 : 0.7), scale);
    if (arrow) {
      const QRectF tb = fill.boundingRect();
      strokes = ArrowPath(arrow > 0, tb.left(), tb.right(), box.top() + 2.0, 2.5);
      strokeWidth = 1.2;
    }
  }
  PaintInk(p, fill, strokes, strokeWidth, inkColor, halo, inset);
  p.end();
  return pm;
}

TInkSpan LegendSpan(const QString& name, const std::vector<TPictureDef>& table) {
  // "Y23" / "AY23" stands beside "B23", and "B23" / "AB23" beside "Y23".
  const QString base = name.startsWith(QLatin1Char('A')) ? name.mid(1) : name;
  if (base.size() != 3 || (base[0] != QLatin1Char('Y') && base[0] != QLatin1Char('B')))
    return TInkSpan::Whole;
  const bool f = base[0] == QLatin1Char('Y');
  const QString partner = QString(QLatin1Char(f ? 'B' : 'Y')) + base.mid(1);
  for (const TPictureDef& pic : table)
    if (partner == QLatin1String(pic.Name)) return f ? TInkSpan::Left : TInkSpan::Right;
  return TInkSpan::Whole;
}

TKeyPictures::TKeyPictures(qreal dpr, qreal zoom) { Repaint(dpr, zoom); }

void TKeyPictures::Repaint(qreal dpr, qreal zoom) {
  dpr_ = dpr;
  zoom_ = zoom;
  const std::vector<TPictureDef>& table = KeyPictureTable();
  pictures_.clear();
  for (const TPictureDef& pic : table) {
    const QString name = QString::fromLatin1(pic.Name);
    pictures_.insert(name, PaintKeyPicture(pic, dpr, zoom, LegendSpan(name, table)));
  }
}

QPixmap TitleButtonPicture(TTitleGlyph glyph, qreal dpr, qreal zoom) {
  QPixmap pm(QSize(qCeil(11 * zoom * dpr), qCeil(11 * zoom * dpr)));
  pm.setDevicePixelRatio(dpr);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.scale(zoom, zoom);
  const QColor black(Qt::black);
  switch (glyph) {
    case TTitleGlyph::Minimize:  // a bar three pixels thick across the bottom
      p.fillRect(QRectF(1, 8, 9, 3), black);
      break;
    case TTitleGlyph::Menu:  // a framed rectangle whose right part is filled
      p.setPen(QPen(black, 1));
      p.drawRect(QRectF(0.5, 1.5, 10, 8));
      p.fillRect(QRectF(6, 2, 5, 8), black);
      break;
    case TTitleGlyph::Close:  // a diagonal cross
      p.setRenderHint(QPainter::Antialiasing);
      p.setPen(QPen(black, 1.6, Qt::SolidLine, Qt::SquareCap));
      p.drawLine(QPointF(1.5, 1.5), QPointF(9.5, 9.5));
      p.drawLine(QPointF(9.5, 1.5), QPointF(1.5, 9.5));
      break;
  }
  p.end();
  return pm;
}
