#include "help_tips.h"

namespace helptips {

namespace {

bool StartsMeaning(const QString& line, QChar shift) {
  return line.size() > 2 && line.at(0) == shift && line.at(1) == QLatin1Char(' ');
}

// The lines from `from` up to the next line that begins a shifted meaning, joined by spaces.
QString Part(const QStringList& lines, int from) {
  QStringList part;
  for (int i = from; i < lines.size(); ++i) {
    if (i > from && (StartsMeaning(lines[i], QLatin1Char('F')) ||
                     StartsMeaning(lines[i], QLatin1Char('K'))))
      break;
    part << lines[i].trimmed();
  }
  return part.join(QLatin1Char(' ')).trimmed();
}

}  // namespace

QString FirstSentence(const QString& text) {
  for (int i = 0; i < text.size(); ++i) {
    // A full stop standing alone between spaces is the point key ("0 . 5"), not an end.
    if (text.at(i) != QLatin1Char('.') || i == 0 || text.at(i - 1) == QLatin1Char(' ')) continue;
    if (i + 1 == text.size() || text.at(i + 1) == QLatin1Char(' ')) return text.left(i + 1);
  }
  return text;
}

QString KeyTip(const QStringList& section) {
  if (section.isEmpty()) return QString();
  QStringList tip{section.first().trimmed()};
  if (section.size() > 1) tip << FirstSentence(Part(section, 1));
  for (QChar shift : {QLatin1Char('F'), QLatin1Char('K')}) {
    for (int i = 1; i < section.size(); ++i) {
      if (!StartsMeaning(section[i], shift)) continue;
      tip << FirstSentence(Part(section, i));
      break;
    }
  }
  tip.removeAll(QString());
  return tip.join(QLatin1Char('\n'));
}

QString ControlTip(const QStringList& section) {
  if (section.isEmpty()) return QString();
  QStringList rest = section.mid(1);
  for (QString& line : rest) line = line.trimmed();
  const QString first = FirstSentence(rest.join(QLatin1Char(' ')).trimmed());
  return first.isEmpty() ? section.first().trimmed()
                         : section.first().trimmed() + QLatin1Char('\n') + first;
}

}  // namespace helptips
