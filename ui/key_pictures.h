// The pictures of the calculator face: key faces ("M" + column + row, 28 x 18), yellow F legends
// ("Y…", 22 x 9) and cyan K legends ("B…", 22 x 9), plus the "A"-prefixed pictures of the
// alternative key notation. They are painted once at start-up from the names of the key table,
// at the screen's device pixel ratio, on a transparent background, and kept by name.
#pragma once

#include <QHash>
#include <QPixmap>
#include <QRgb>
#include <QString>
#include <vector>

// One picture. Text markup: a leading "→\n" or "←\n" draws an arrow over the text below it;
// "^" switches between the base line and superscript.
struct TPictureDef {
  const char* Name;
  const char* Text;
  QRgb Ink;
  int Width;
  int Height;
};

namespace ink {
constexpr QRgb Black = 0x000000;
constexpr QRgb White = 0xFFFFFF;
constexpr QRgb Yellow = 0xFFFF00;
constexpr QRgb Cyan = 0x00FFFF;
constexpr QRgb Red = 0xFF0000;
}  // namespace ink

constexpr int FaceWidth = 28, FaceHeight = 18;
constexpr int LegendWidth = 22, LegendHeight = 9;

// Every picture, in the order faces, F legends, K legends (by Tag), then the alternatives.
const std::vector<TPictureDef>& KeyPictureTable();

// Paints one picture at the given device pixel ratio (its logical size stays Width x Height).
QPixmap PaintKeyPicture(const TPictureDef& pic, qreal dpr);

// "M" / "Y" / "B" + column + row, e.g. PictureName('M', 2, 1) is "M21".
QString PictureName(char kind, int column, int row);

class TKeyPictures {
 public:
  explicit TKeyPictures(qreal dpr = 1.0);
  bool Exists(const QString& name) const { return pictures_.contains(name); }
  // A null pixmap when no picture has that name.
  QPixmap Picture(const QString& name) const { return pictures_.value(name); }
  qreal DevicePixelRatio() const { return dpr_; }

 private:
  qreal dpr_;
  QHash<QString, QPixmap> pictures_;
};

// The 11 x 11 black pictures of the title strip's buttons.
enum class TTitleGlyph { Minimize, Menu, Close };
QPixmap TitleButtonPicture(TTitleGlyph glyph, qreal dpr);
