#include "key_pictures.h"

#include <QFont>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

namespace {

constexpr int W = FaceWidth, H = FaceHeight, LW = LegendWidth, LH = LegendHeight;

// clang-format off
const std::vector<TPictureDef> kTable = {
    // Key faces.
    {"M00", "F", ink::Yellow, W, H},        {"M10", "→\nШГ", ink::White, W, H},
    {"M20", "←\nШГ", ink::White, W, H},     {"M30", "В/О", ink::White, W, H},
    {"M40", "С/П", ink::White, W, H},
    {"M01", "K", ink::Cyan, W, H},          {"M11", "П→X", ink::White, W, H},
    {"M21", "X→П", ink::White, W, H},       {"M31", "БП", ink::White, W, H},
    {"M41", "ПП", ink::White, W, H},
    {"M02", "7", ink::Black, W, H},         {"M12", "8", ink::Black, W, H},
    {"M22", "9", ink::Black, W, H},         {"M32", "−", ink::Black, W, H},
    {"M42", "÷", ink::Black, W, H},
    {"M03", "4", ink::Black, W, H},         {"M13", "5", ink::Black, W, H},
    {"M23", "6", ink::Black, W, H},         {"M33", "+", ink::Black, W, H},
    {"M43", "×", ink::Black, W, H},
    {"M04", "1", ink::Black, W, H},         {"M14", "2", ink::Black, W, H},
    {"M24", "3", ink::Black, W, H},         {"M34", "↔", ink::Black, W, H},
    {"M44", "В↑", ink::Black, W, H},
    {"M05", "0", ink::Black, W, H},         {"M15", "·", ink::Black, W, H},
    {"M25", "/−/", ink::Black, W, H},       {"M35", "ВП", ink::Black, W, H},
    {"M45", "СХ", ink::Red, W, H},
    // F legends.
    {"Y10", "x<0", ink::Yellow, LW, LH},    {"Y20", "x=0", ink::Yellow, LW, LH},
    {"Y30", "x≥0", ink::Yellow, LW, LH},    {"Y40", "x≠0", ink::Yellow, LW, LH},
    {"Y11", "L0", ink::Yellow, LW, LH},     {"Y21", "L1", ink::Yellow, LW, LH},
    {"Y31", "L2", ink::Yellow, LW, LH},     {"Y41", "L3", ink::Yellow, LW, LH},
    {"Y02", "sin", ink::Yellow, LW, LH},    {"Y12", "cos", ink::Yellow, LW, LH},
    {"Y22", "tg", ink::Yellow, LW, LH},     {"Y32", "√", ink::Yellow, LW, LH},
    {"Y42", "1/x", ink::Yellow, LW, LH},
    {"Y03", "sin^-1", ink::Yellow, LW, LH}, {"Y13", "cos^-1", ink::Yellow, LW, LH},
    {"Y23", "tg^-1", ink::Yellow, LW, LH},  {"Y33", "π", ink::Yellow, LW, LH},
    {"Y43", "x^2", ink::Yellow, LW, LH},
    {"Y04", "e^x", ink::Yellow, LW, LH},    {"Y14", "lg", ink::Yellow, LW, LH},
    {"Y24", "ln", ink::Yellow, LW, LH},     {"Y34", "x^y", ink::Yellow, LW, LH},
    {"Y44", "Bx", ink::Yellow, LW, LH},
    {"Y05", "10^x", ink::Yellow, LW, LH},   {"Y15", "⟳", ink::Yellow, LW, LH},
    {"Y25", "АВТ", ink::Yellow, LW, LH},    {"Y35", "ПРГ", ink::Yellow, LW, LH},
    {"Y45", "CF", ink::Yellow, LW, LH},
    // K legends.
    {"B02", "[x]", ink::Cyan, LW, LH},      {"B12", "{x}", ink::Cyan, LW, LH},
    {"B22", "max", ink::Cyan, LW, LH},
    {"B03", "|x|", ink::Cyan, LW, LH},      {"B13", "ЗН", ink::Cyan, LW, LH},
    {"B23", "←\n°′", ink::Cyan, LW, LH},    {"B33", "→\n°′", ink::Cyan, LW, LH},
    {"B24", "←\n°′″", ink::Cyan, LW, LH},   {"B34", "→\n°′″", ink::Cyan, LW, LH},
    {"B44", "СЧ", ink::Cyan, LW, LH},
    {"B05", "НОП", ink::Cyan, LW, LH},      {"B15", "∧", ink::Cyan, LW, LH},
    {"B25", "∨", ink::Cyan, LW, LH},        {"B35", "⊕", ink::Cyan, LW, LH},
    {"B45", "ИНВ", ink::Cyan, LW, LH},
    // The alternative key notation.
    {"AM21", "П", ink::White, W, H},        {"AM11", "ИП", ink::White, W, H},
    {"AM34", "XY", ink::Black, W, H},       {"AM44", "↑", ink::Black, W, H},
    {"AY03", "asin", ink::Yellow, LW, LH},  {"AY13", "acos", ink::Yellow, LW, LH},
    {"AY23", "atg", ink::Yellow, LW, LH},
    {"AB23", "M←", ink::Cyan, LW, LH},      {"AB33", "M→", ink::Cyan, LW, LH},
    {"AB24", "MC←", ink::Cyan, LW, LH},     {"AB34", "MC→", ink::Cyan, LW, LH},
};
// clang-format on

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

const std::vector<TPictureDef>& KeyPictureTable() { return kTable; }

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
  for (const TPictureDef& pic : kTable)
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
