/*
 * Turns the indicator's text into a spoken phrase by laying it out in fixed cells: sign, mantissa,
 * exponent sign, exponent. "-1.5", six blanks and "-03" become "минус 1,5 умножить на 10 в степени
 * минус 3".
 */
#include "spoken_indicator.h"

#include <vector>

namespace {

constexpr int Cells = 12, ExpSignCell = 9;

struct TCell {
  QChar Glyph = QLatin1Char(' ');
  bool Point = false;
};

}  // namespace

QString SpokenIndicator(const QString& text) {
  if (text.contains(QStringLiteral("ЕГГОГ"))) return QStringLiteral("ошибка");
  // Without a lit point the indicator shows the step counter and program codes.
  if (!text.contains(QLatin1Char('.'))) return text.simplified();

  std::vector<TCell> cells;
  for (QChar c : text) {
    // A point joins the cell before it, so later characters keep their positions.
    if (c == QLatin1Char('.') && !cells.empty()) {
      cells.back().Point = true;
    } else {
      cells.push_back({c, false});
    }
  }
  // Pads short text with blanks and cuts long text, so every fixed index below exists.
  cells.resize(Cells);

  QString mantissa;
  for (int i = 1; i < ExpSignCell; ++i) {
    if (cells[size_t(i)].Glyph != QLatin1Char(' ')) mantissa += cells[size_t(i)].Glyph;
    if (cells[size_t(i)].Point) mantissa += QLatin1Char(',');
  }
  // A whole number ends in its point: "5." must not be read as "5,".
  if (mantissa.endsWith(QLatin1Char(','))) mantissa.chop(1);
  QString spoken = cells[0].Glyph == QLatin1Char('-') ? QStringLiteral("минус ") : QString();
  spoken += mantissa;

  QString exponent;
  for (int i = ExpSignCell + 1; i < Cells; ++i)
    if (cells[size_t(i)].Glyph.isDigit()) exponent += cells[size_t(i)].Glyph;
  if (!exponent.isEmpty()) {
    while (exponent.size() > 1 && exponent.startsWith(QLatin1Char('0'))) exponent.remove(0, 1);
    spoken += QStringLiteral(" умножить на 10 в степени ");
    if (cells[size_t(ExpSignCell)].Glyph == QLatin1Char('-')) spoken += QStringLiteral("минус ");
    spoken += exponent;
  }
  return spoken;
}
