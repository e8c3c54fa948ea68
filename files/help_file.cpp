#include "help_file.h"

#include <QDir>
#include <QFileInfo>
#include <QStringDecoder>

bool THelpFile::Open(const QString& path) {
  Close();
  File.setFileName(path);
  // Directories open "successfully" on Linux; they are no help file.
  if (QFileInfo(path).isDir()) return false;
  return File.open(QIODevice::ReadOnly);
}

void THelpFile::Close() {
  if (File.isOpen()) File.close();
}

bool THelpFile::ReadPiece(QByteArray& piece) {
  piece.clear();
  char c;
  while (piece.size() < PieceLength && File.getChar(&c)) {
    if (c == '\r') {
      // CR LF is one line end; a lone CR is an ordinary character.
      char next;
      if (File.getChar(&next)) {
        if (next == '\n') {
          c = '\n';
        } else {
          File.ungetChar(next);
        }
      }
    }
    piece.append(c);
    if (c == '\n') break;
  }
  return !piece.isEmpty();
}

QStringList THelpFile::ReadSection(const QString& name) {
  QStringList lines;
  if (!File.isOpen()) return lines;
  ++Reads;
  if (!File.seek(0)) return lines;
  const QByteArray header = "[" + name.toLatin1() + "]\n";
  QByteArray piece;
  bool found = false;
  while (ReadPiece(piece)) {
    if (piece == header) {
      found = true;
      break;
    }
  }
  if (!found) return lines;
  while (ReadPiece(piece)) {
    if (piece.startsWith('[')) break;
    if (piece.endsWith('\n')) piece.chop(1);
    lines.append(Decode(piece));
  }
  return lines;
}

QStringList HelpFileCandidates(const QString& exePath) {
  const QFileInfo exe(exePath);
  const QString name = exe.completeBaseName() + ".hlp";
  const QDir dir = exe.absoluteDir();
  return {dir.filePath(name), QDir::cleanPath(dir.filePath("../share/qv27/" + name))};
}

QString FindHelpFile(const QString& exePath) {
  const QStringList candidates = HelpFileCandidates(exePath);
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
