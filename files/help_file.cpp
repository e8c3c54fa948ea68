#include "help_file.h"

#include <errno.h>
#include <string.h>
#include <sys/stat.h>

#include <QDir>
#include <QFileInfo>
#include <QStringDecoder>

bool THelpFile::Open(const QString& path) {
  QString error;
  return Open(path, error);
}

bool THelpFile::Open(const QString& path, QString& error) {
  Close();
  File.setFileName(path);
  struct stat st;
  // Look before opening: a pipe would wait for a writer; a folder opens "successfully".
  if (::stat(QFile::encodeName(path).constData(), &st) != 0) {
    error = QString::fromLocal8Bit(strerror(errno));
    return false;
  }
  if (S_ISDIR(st.st_mode)) {
    error = QString::fromLocal8Bit(strerror(EISDIR));
    return false;
  }
  if (!S_ISREG(st.st_mode)) {
    error = QStringLiteral("Not a regular file");
    return false;
  }
  if (st.st_size > MaxBytes) {
    error = QStringLiteral("%1 (more than %2 bytes)")
                .arg(QString::fromLocal8Bit(strerror(EFBIG)))
                .arg(MaxBytes);
    return false;
  }
  if (!File.open(QIODevice::ReadOnly)) {
    error = File.errorString();
    return false;
  }
  return true;
}

void THelpFile::Close() {
  if (File.isOpen()) File.close();
}

namespace {

// The next piece of at most PieceLength characters, the line end included (kept as '\n'; CR LF
// counts as one character, a lone CR is an ordinary one). False at the end.
bool NextPiece(const QByteArray& text, qsizetype& pos, QByteArray& piece) {
  piece.clear();
  const qsizetype end = text.size();
  while (piece.size() < THelpFile::PieceLength && pos < end) {
    char c = text[pos++];
    if (c == '\r' && pos < end && text[pos] == '\n') {
      c = '\n';
      ++pos;
    }
    piece.append(c);
    if (c == '\n') break;
  }
  return !piece.isEmpty();
}

}  // namespace

QStringList THelpFile::ReadSection(const QString& name) {
  QStringList lines;
  if (!File.isOpen()) return lines;
  ++Reads;
  if (!File.seek(0)) return lines;
  const QByteArray text = File.read(MaxBytes);
  const QByteArray header = "[" + name.toLatin1() + "]\n";
  qsizetype pos = 0;
  QByteArray piece;
  bool found = false;
  while (!found && NextPiece(text, pos, piece)) found = piece == header;
  if (!found) return lines;
  while (NextPiece(text, pos, piece)) {
    if (piece.startsWith('[')) break;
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
