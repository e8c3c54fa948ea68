#include "help_file.h"

#include <errno.h>
#include <string.h>

#include <QDir>
#include <QFileInfo>
#include <QStringDecoder>

#include "file_access.h"

namespace {

// The next piece of at most PieceLength characters, the line end included (CR LF counts as one
// character, a lone CR is an ordinary one): its bytes are text[start, start + length). False at
// the end.
bool NextPiece(const QByteArray& text, qsizetype& pos, qsizetype& start, qsizetype& length) {
  const qsizetype end = text.size();
  start = pos;
  int chars = 0;
  while (chars < THelpFile::PieceLength && pos < end) {
    const char c = text[pos++];
    ++chars;
    if (c == '\n') break;
    if (c == '\r' && pos < end && text[pos] == '\n') {
      ++pos;
      break;
    }
  }
  length = pos - start;
  return length > 0;
}

// The piece as the reader takes it: a CR LF line end as '\n'.
QByteArray PieceText(const QByteArray& text, qsizetype start, qsizetype length) {
  QByteArray piece = text.mid(start, length);
  if (piece.endsWith("\r\n")) piece.remove(piece.size() - 2, 1);
  return piece;
}

}  // namespace

bool THelpFile::Open(const QString& path) {
  QString error;
  return Open(path, error);
}

bool THelpFile::Open(const QString& path, QString& error) {
  Close();
  name_ = path;
  QByteArray bytes;
  // Only a regular file, read within the bound: one byte more tells a file that is too large.
  if (!ReadRegularFile(path, MaxBytes + 1, bytes, error)) return false;
  if (bytes.size() > MaxBytes) {
    error = QStringLiteral("%1 (more than %2 bytes)")
                .arg(QString::fromLocal8Bit(strerror(EFBIG)))
                .arg(MaxBytes);
    return false;
  }
  text_ = bytes;
  // Every header at once, so that a section is found without going through the file again.
  qsizetype pos = 0, start = 0, length = 0;
  while (NextPiece(text_, pos, start, length)) {
    if (text_[start] != '[' || text_[start + length - 1] != '\n') continue;
    const QByteArray header = PieceText(text_, start, length);
    if (!sections_.contains(header)) sections_.insert(header, pos);  // the first one counts
  }
  open_ = true;
  return true;
}

void THelpFile::Close() {
  open_ = false;
  text_.clear();
  sections_.clear();
}

QStringList THelpFile::ReadSection(const QString& name) {
  QStringList lines;
  if (!open_) return lines;
  ++Reads;
  const auto found = sections_.constFind("[" + name.toLatin1() + "]\n");
  if (found == sections_.constEnd()) return lines;
  qsizetype pos = *found, start = 0, length = 0;
  while (lines.size() < MaxSectionLines && NextPiece(text_, pos, start, length)) {
    if (text_[start] == '[') break;
    QByteArray piece = PieceText(text_, start, length);
    if (piece.endsWith('\n')) piece.chop(1);
    lines.append(Decode(piece));
  }
  return lines;
}

QStringList HelpFileCandidates(const QString& exePath, TLanguage language) {
  const QFileInfo exe(exePath);
  const QDir dir = exe.absoluteDir();
  QStringList out;
  const auto add = [&](const QString& name) {
    out << dir.filePath(name) << QDir::cleanPath(dir.filePath("../share/qv27/" + name));
  };
  if (language != TLanguage::Russian)
    add(exe.completeBaseName() + '.' + QLatin1String(LanguageCode(language)) + ".hlp");
  add(exe.completeBaseName() + ".hlp");
  return out;
}

QString FindHelpFile(const QString& exePath, TLanguage language) {
  const QStringList candidates = HelpFileCandidates(exePath, language);
  for (const QString& path : candidates) {
    if (QFileInfo(path).isFile()) return path;
  }
  return candidates.first();
}

QString THelpFile::Decode(const QByteArray& bytes) {
  QStringDecoder decoder("windows-1251");
  if (!decoder.isValid()) return QString::fromLatin1(bytes);
  return decoder.decode(bytes);
}
