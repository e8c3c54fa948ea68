/*
 * Reading runs from a bounded read through a check of the size to the parser; saving runs from the
 * formatter through the same check to the safe write, so one bound holds in both directions. The
 * other functions turn descriptions from Qt strings into UTF-8 lines and back, or cut a long one
 * for a view. An empty text stands for no lines at all, and a '\n' at the end of a Qt text means
 * that one more, empty line follows.
 */
#include "program_file.h"

#include <errno.h>
#include <string.h>

#include <algorithm>
#include <string>
#include <vector>

#include "cp1251.h"

QString TooLargeReason() {
  // strerror gives the system's words in the locale's encoding, hence fromLocal8Bit. The part in
  // brackets also covers a file that is small enough itself but would pass the bound once saved.
  return QStringLiteral("%1 (more than %2 bytes, or so many when saved)")
      .arg(QString::fromLocal8Bit(strerror(EFBIG)))
      .arg(MaxFileBytes);
}

TFileContents ParseProgramFile(const char* data, qsizetype size) {
  return ParseProgramText(data, size_t(size));
}

TReadResult ReadProgramFile(const QString& path) {
  TReadResult result;
  QByteArray bytes;
  // One byte past the bound tells a file that is too large from one that just fits.
  if (!ReadRegularFile(path, MaxFileBytes + 1, bytes, result.Error)) return result;
  // Status still has its default, CannotOpen, when this check refuses the file, so only Error
  // tells a file that is too large from one that could not be opened.
  if (!WithinProgramBound(bytes.constData(), size_t(bytes.size()))) {
    result.Error = TooLargeReason();
    return result;
  }
  result.Contents = ParseProgramFile(bytes);
  result.Status = result.Contents.IsProgramFile() ? TReadStatus::Ok : TReadStatus::NotProgram;
  return result;
}

QByteArray FormatValue(double value) { return QByteArray::fromStdString(ProgramValueText(value)); }

QByteArray FormatProgramFile(const TCalcEngine& engine, const QStringList& fileDescr,
                             const QStringList& progDescr, const TSettings& settings) {
  return QByteArray::fromStdString(FormatProgramText(engine, DescrFromQtLines(fileDescr),
                                                     DescrFromQtLines(progDescr), settings));
}

TSaveResult SaveProgramFile(const QString& path, const TCalcEngine& engine,
                            const QStringList& fileDescr, const QStringList& progDescr,
                            const TSettings& settings) {
  return WriteProgramFile(path, FormatProgramFile(engine, fileDescr, progDescr, settings));
}

TSaveResult WriteProgramFile(const QString& path, const QByteArray& bytes) {
  if (!WithinProgramBound(bytes.constData(), size_t(bytes.size()))) {
    TSaveResult refused;
    // WriteFileSafely is not reached on this path, so whether a file already stands there has to
    // be filled in here.
    refused.Existed = IsRegularFile(path);
    refused.Error = TooLargeReason();
    return refused;
  }
  return WriteFileSafely(path, bytes);
}

QString ExtractFileDescr(const char* data, qsizetype size) {
  // Whole lines here: the preview shows a long line as one line.
  const std::string bytes = ExtractFileDescrBytes(data, size_t(size), size_t(MaxPreviewBytes));
  return DecodeCp1251(bytes.data(), qsizetype(bytes.size()));
}

QString ReadFileDescr(const QString& path) {
  QByteArray bytes;
  QString error;
  if (!ReadRegularFile(path, MaxFileBytes, bytes, error)) return {};
  return ExtractFileDescr(bytes);
}

QStringList DescrLinesFromText(const QString& text) {
  if (text.isEmpty()) return {};
  // A text that ends in '\n' gives a last empty line: "a\r\nb\n" becomes "a", "b" and "", and
  // joining them gives "a\nb\n".
  QStringList lines = text.split(QLatin1Char('\n'));
  for (QString& line : lines) {
    if (line.endsWith(QLatin1Char('\r'))) line.chop(1);
  }
  return lines;
}

QString DescrTextFromLines(const QStringList& lines) { return lines.join(QLatin1Char('\n')); }

TDescrLines DescrUtf8LinesFromText(const QString& text) {
  if (text.isEmpty()) return {};
  std::string utf8 = text.toStdString();
  // Ends the last line, which the memo's text leaves open. "a\n" becomes "a\n\n", the lines "a"
  // and "", just as split counts them in DescrLinesFromText.
  utf8 += '\n';
  // A CR that ends a line goes, as DescrLinesFromText drops it.
  size_t kept = 0;
  // Compacts in place: kept never passes i, so the bytes still to be looked at are unchanged. Only
  // the CR right before a '\n' goes: "a\r\r\n" keeps its first CR.
  for (size_t i = 0; i < utf8.size(); ++i)
    if (!(utf8[i] == '\r' && i + 1 < utf8.size() && utf8[i + 1] == '\n')) utf8[kept++] = utf8[i];
  utf8.resize(kept);
  return TDescrLines::FromText(std::move(utf8));
}

QString DescrTextFromLines(const TDescrLines& lines) {
  const std::string& text = lines.Text();
  // Leaves off the '\n' that ends the last line, undoing what DescrUtf8LinesFromText adds. A
  // single empty line gives an empty text, which converts back to no lines.
  return QString::fromUtf8(text.data(), qsizetype(text.size()) - (text.empty() ? 0 : 1));
}

QStringList DescrQtLines(const TDescrLines& lines) {
  QStringList out;
  out.reserve(qsizetype(lines.size()));
  for (std::string_view line : lines) out << QString::fromUtf8(line.data(), qsizetype(line.size()));
  return out;
}

TDescrLines DescrFromQtLines(const QStringList& lines) {
  TDescrLines out;
  // A '\n' inside a Qt string starts another line here, so the result can hold more lines than the
  // list.
  for (const QString& line : lines) out.push_back(line.toStdString());
  return out;
}

namespace {

// The length of the start of `text` that a view shows: at most MaxShownLines lines and
// MaxShownBytes bytes, cut at a line end where there is one.
template <typename Char>
qsizetype ShownLength(const Char* text, qsizetype size, qsizetype maxUnits) {
  const qsizetype limit = std::min(size, maxUnits);
  int lines = 0;
  // The '\n' that reaches the line limit is itself left out of the length, so the shown text does
  // not end in an empty line.
  for (qsizetype i = 0; i < limit; ++i)
    if (text[i] == Char('\n') && ++lines == MaxShownLines) return i;
  return limit;
}

}  // namespace

TDescrView DescrView(const TDescrLines& lines) {
  const std::string& text = lines.Text();
  const qsizetype size = qsizetype(text.size()) - (text.empty() ? 0 : 1);  // the last '\n'
  // The byte limit can fall inside a character. With "я" (D1 8F) across the cut, the byte at shown
  // is 8F, so the loop below steps back to D1 and the character is left out whole.
  qsizetype shown = ShownLength(text.data(), size, MaxShownBytes);
  // Never half a character.
  while (shown < size && shown > 0 && (static_cast<unsigned char>(text[size_t(shown)]) & 0xC0) == 0x80)
    --shown;
  return {QString::fromUtf8(text.data(), shown), shown == size};
}

TDescrView DescrView(const QString& text) {
  // The preview is Windows-1251: a character there is a byte in the file.
  const qsizetype shown = ShownLength(text.constData(), text.size(), MaxShownBytes);
  return {text.left(shown), shown == text.size()};
}

bool IsSettingsFileName(const QString& path) {
  // lastIndexOf gives -1 for a separator that is absent, so a bare name has cut -1 and is compared
  // from its start. The comparison minds case.
  const qsizetype cut =
      std::max({path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')),
                path.lastIndexOf(QLatin1Char(':'))});
  return path.mid(cut + 1) == QLatin1String("QV27.qv");
}
