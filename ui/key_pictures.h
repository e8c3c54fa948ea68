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

#include "face_table.h"

// One picture. Text markup: a leading "→\n" or "←\n" draws an arrow over the text below it;
// "^" switches between the base line and superscript.
struct TPictureDef {
  const char* Name;
  const char* Text;
  QRgb Ink;
  int Width;
  int Height;
};

namespace ink = face::ink;

constexpr int FaceWidth = 28, FaceHeight = 18;
// Legends are 12 high, their ink 10 (letters of 7 pixels and more at 100 %); they end two
// pixels above their key and use the gap up to the key above.
constexpr int LegendWidth = face::LegendWidth, LegendHeight = face::LegendHeight;
constexpr int LegendBottomAboveKey = face::LegendBottomAboveKey;

// Every picture, in the order faces, F legends, K legends (by Tag), then the alternatives.
const std::vector<TPictureDef>& KeyPictureTable();

// Where a legend's ink may go inside its picture. An F and a K legend of one key overlap by
// four pixels (22 wide at 6 and 24 from the key's column start) and the K legend ends where the
// next key's F legend begins: side by side, the F legend inks only its left part and the K
// legend its right part, so that two pixels of bare face stay between their halos, and between
// the K legend and the next key's F legend.
enum class TInkSpan { Whole, Left, Right };
using face::LeftSpanInk;   // the F legend's ink, from and to
using face::RightSpanInk;  // the K legend's ink

// The side a legend's ink keeps to: Left for an F legend whose key has a K legend, Right for
// that K legend, Whole otherwise (faces, lone F legends).
TInkSpan LegendSpan(const QString& name, const std::vector<TPictureDef>& table);

// Paints one picture at the given zoom and device pixel ratio: its logical size is
// Width x Height times the zoom, painted at full resolution. Light inks get a dark halo, red a
// light one, so that every ink stands out from what lies behind it.
QPixmap PaintKeyPicture(const TPictureDef& pic, qreal dpr, qreal zoom = 1.0,
                        TInkSpan span = TInkSpan::Whole);

// "M" / "Y" / "B" + column + row, e.g. PictureName('M', 2, 1) is "M21".
QString PictureName(char kind, int column, int row);

class TKeyPictures {
 public:
  explicit TKeyPictures(qreal dpr = 1.0, qreal zoom = 1.0);
  // Paints every picture again for another zoom or device pixel ratio.
  void Repaint(qreal dpr, qreal zoom);
  bool Exists(const QString& name) const { return pictures_.contains(name); }
  // A null pixmap when no picture has that name.
  QPixmap Picture(const QString& name) const { return pictures_.value(name); }
  qreal DevicePixelRatio() const { return dpr_; }
  qreal Zoom() const { return zoom_; }

 private:
  qreal dpr_ = 1.0;
  qreal zoom_ = 1.0;
  QHash<QString, QPixmap> pictures_;
};

// The 11 x 11 black pictures of the title strip's buttons.
enum class TTitleGlyph { Minimize, Menu, Close };
QPixmap TitleButtonPicture(TTitleGlyph glyph, qreal dpr, qreal zoom = 1.0);
