/*
 * Turns a picture kind and a key's place in the 5 by 6 grid into a picture name and fetches it,
 * preferring the alternative notation's own picture.
 */
#include "shown_pictures.h"

#include "calculator.h"

QPixmap TShownPictures::Picture(listing::GlyphKind kind, int column, int row) const {
  if (column < 0 || column >= 5 || row < 0 || row >= 6) return QPixmap();
  char letter = 'M';
  if (kind == listing::GlyphKind::FLegend) letter = 'Y';
  if (kind == listing::GlyphKind::KLegend) letter = 'B';
  if (kind == listing::GlyphKind::Letter) return QPixmap();
  const QString name = PictureName(letter, column, row);
  if (calc_.Core().LegendNotation() == 1) {
    // The alternative picture has the standard name with "A" in front.
    const QString alternative = QLatin1Char('A') + name;
    if (pictures_.Exists(alternative)) return pictures_.Picture(alternative);
  }
  return pictures_.Picture(name);
}
