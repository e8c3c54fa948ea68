#include "program_file.h"

#include <errno.h>
#include <string.h>

#include <string>
#include <vector>

#include "cp1251.h"

namespace {

QStringList ToQt(const std::vector<std::string>& lines) {
  QStringList out;
  out.reserve(qsizetype(lines.size()));
  for (const std::string& line : lines) out << QString::fromStdString(line);
  return out;
}

std::vector<std::string> ToStd(const QStringList& lines) {
  std::vector<std::string> out;
  out.reserve(size_t(lines.size()));
  for (const QString& line : lines) out.push_back(line.toStdString());
  return out;
}

}  // namespace

QString TooLargeReason() {
  return QStringLiteral("%1 (more than %2 bytes)")
      .arg(QString::fromLocal8Bit(strerror(EFBIG)))
      .arg(MaxFileBytes);
}

TFileContents ParseProgramFile(const char* data, qsizetype size) {
  TFileContents f;
  static_cast<TProgramContents&>(f) = ParseProgramText(data, size_t(size));
  f.FileDescr = ToQt(f.TProgramContents::FileDescr);
  f.ProgDescr = ToQt(f.TProgramContents::ProgDescr);
  return f;
}

TReadResult ReadProgramFile(const QString& path) {
  TReadResult result;
  QByteArray bytes;
  // One byte past the bound tells a file that is too large from one that just fits.
  if (!ReadRegularFile(path, MaxFileBytes + 1, bytes, result.Error)) return result;
  if (bytes.size() > MaxFileBytes) {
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
  return QByteArray::fromStdString(
      FormatProgramText(engine, ToStd(fileDescr), ToStd(progDescr), settings));
}

TSaveResult SaveProgramFile(const QString& path, const TCalcEngine& engine,
                            const QStringList& fileDescr, const QStringList& progDescr,
                            const TSettings& settings) {
  return WriteProgramFile(path, FormatProgramFile(engine, fileDescr, progDescr, settings));
}

TSaveResult WriteProgramFile(const QString& path, const QByteArray& bytes) {
  if (bytes.size() > MaxFileBytes) {
    TSaveResult refused;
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
  QStringList lines = text.split(QLatin1Char('\n'));
  for (QString& line : lines) {
    if (line.endsWith(QLatin1Char('\r'))) line.chop(1);
  }
  return lines;
}

QString DescrTextFromLines(const QStringList& lines) { return lines.join(QLatin1Char('\n')); }

std::vector<std::string> DescrUtf8LinesFromText(const QString& text) {
  std::vector<std::string> out;
  for (const QString& line : DescrLinesFromText(text)) out.push_back(line.toStdString());
  return out;
}

QString DescrTextFromLines(const std::vector<std::string>& lines) {
  QStringList out;
  for (const std::string& line : lines) out << QString::fromStdString(line);
  return DescrTextFromLines(out);
}

bool IsSettingsFileName(const QString& path) {
  const qsizetype cut =
      std::max({path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')),
                path.lastIndexOf(QLatin1Char(':'))});
  return path.mid(cut + 1) == QLatin1String("QV27.qv");
}
