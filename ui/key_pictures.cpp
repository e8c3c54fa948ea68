#include "key_pictures.h"

#include <QFont>
#include <QHash>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>
#include <deque>
#include <string>

#include "key_table.h"

namespace {

// Face inks: F yellow, K cyan, the other keys of the two top rows white, СХ red, the rest
// black. Legends are yellow (F) and cyan (K) throughout.
QRgb FaceInk(int tag) {
  if (tag == keys::F) return ink::Yellow;
  if (tag == keys::K) return ink::Cyan;
  if (tag == keys::Clear) return ink::Red;
  return keys::Key(tag).Row <= 1 ? ink::White : ink::Black;
}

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
  static const QHash<QChar, QChar> kSuperscripts = {{QChar(0x207B), QLatin1Char('-')},
                                                    {QChar(0x00B9), QLatin1Char('1')},
                                                    {QChar(0x00B2), QLatin1Char('2')},
                                                    {QChar(0x02E3), QLatin1Char('x')},
                                                    {QChar(0x02B8), QLatin1Char('y')}};
  QString text;
  bool raised = false;
  for (QChar c : name) {
    const bool sup = kSuperscripts.contains(c);
    if (sup != raised) text += QLatin1Char('^');
    raised = sup;
    text += sup ? kSuperscripts.value(c) : c;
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

// Light inks get a thin dark rim so that they read on the grey face.
bool NeedsRim(QRgb ink) { return qGray(ink) > 160; }

QFont InkFont(qreal pixelSize) {
  QFont f(QStringLiteral("DejaVu Sans"));
  f.setPixelSize(std::max(1, qRound(pixelSize)));
  f.setBold(true);
  f.setHintingPreference(QFont::PreferNoHinting);
  return f;
}

// The text as one outline: base-line runs at the full size, "^" runs smaller and raised.
QPainterPath TextPath(const QString& text, qreal size) {
  QPainterPath path;
  qreal x = 0;
  bool sup = false;
  for (const QString& run : text.split(QLatin1Char('^'))) {
    if (!run.isEmpty()) {
      const QFont f = InkFont(sup ? size * 0.72 : size);
      const qreal y = sup ? -size * 0.42 : 0;
      path.addText(x, y, f, run);
      x = path.boundingRect().right() + size * 0.06;
    }
    sup = !sup;
  }
  return path;
}

// Scales the outline down to fit the box (or up too, when asked) and centres it there.
QPainterPath FitInto(const QPainterPath& path, const QRectF& box, bool grow) {
  const QRectF b = path.boundingRect();
  if (b.isEmpty()) return path;
  qreal s = std::min(box.width() / b.width(), box.height() / b.height());
  if (!grow) s = std::min(s, 1.0);
  QTransform t;
  t.translate(box.center().x(), box.center().y());
  t.scale(s, s);
  t.translate(-b.center().x(), -b.center().y());
  return t.map(path);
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

}  // namespace

const std::vector<TPictureDef>& KeyPictureTable() {
  static const TPictureTable table;
  return table.Defs;
}

QString PictureName(char kind, int column, int row) {
  return QString(QLatin1Char(kind)) + QString::number(column) + QString::number(row);
}

QPixmap PaintKeyPicture(const TPictureDef& pic, qreal dpr) {
  QPixmap pm(QSize(qCeil(pic.Width * dpr), qCeil(pic.Height * dpr)));
  pm.setDevicePixelRatio(dpr);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);

  const bool face = pic.Height == FaceHeight;
  const QString all = QString::fromUtf8(pic.Text);
  QString text = all;
  int arrow = 0;  // -1 left, +1 right
  if (all.size() > 2 && all.at(1) == QLatin1Char('\n')) {
    arrow = all.at(0) == QChar(0x2192) ? 1 : -1;
    text = all.mid(2);
  }
  const QRectF whole(0.5, 0.5, pic.Width - 1.0, pic.Height - 1.0);
  // Faces use a larger type than the legends; an arrow line takes the top third.
  // Single signs (digits, operators) are set larger, as on the real keys.
  const qreal size = face ? (arrow ? 11 : text.size() == 1 ? 15 : 13) : (arrow ? 8 : 9.5);
  QRectF textBox = whole;
  if (arrow) textBox.setTop(whole.top() + whole.height() * (face ? 0.38 : 0.30));
  // The angle marks under an arrow are small high glyphs: let them fill their box.
  QPainterPath path = FitInto(TextPath(text, size), textBox, arrow != 0 && !face);

  QPainterPath lines;
  if (arrow) {
    const QRectF tb = path.boundingRect();
    const qreal y = face ? 3.0 : 1.5;
    const qreal head = face ? 2.5 : 1.5;
    lines = ArrowPath(arrow > 0, tb.left(), tb.right(), y, head);
  }

  const QColor inkColor = QColor::fromRgb(pic.Ink);
  if (NeedsRim(pic.Ink)) {
    // A thin dark rim plus a shadow one pixel down and right.
    const QColor rim(0x30, 0x30, 0x30, 170);
    const QColor shadow(0x20, 0x20, 0x20, 230);
    p.strokePath(path, QPen(rim, 1.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.fillPath(path.translated(0.8, 0.8), shadow);
    if (arrow) {
      p.strokePath(lines, QPen(rim, face ? 2.2 : 2.0, Qt::SolidLine, Qt::RoundCap));
      p.strokePath(lines.translated(0.8, 0.8), QPen(shadow, 1.0));
    }
  }
  p.fillPath(path, inkColor);
  // A hairline of ink thickens thin strokes (the minus, the rule of ÷) so that they stay solid.
  p.strokePath(path, QPen(inkColor, 0.5));
  if (arrow) p.strokePath(lines, QPen(inkColor, face ? 1.2 : 1.0, Qt::SolidLine, Qt::RoundCap));
  p.end();
  return pm;
}

TKeyPictures::TKeyPictures(qreal dpr) : dpr_(dpr) {
  for (const TPictureDef& pic : KeyPictureTable())
    pictures_.insert(QString::fromLatin1(pic.Name), PaintKeyPicture(pic, dpr));
}

QPixmap TitleButtonPicture(TTitleGlyph glyph, qreal dpr) {
  QPixmap pm(QSize(qCeil(11 * dpr), qCeil(11 * dpr)));
  pm.setDevicePixelRatio(dpr);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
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
