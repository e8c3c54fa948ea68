// The Cyrillic words a text in any language keeps: the legends the calculator prints (on its
// keys and above them, on its switches, the indicator's ЕГГОГ) and the books' K prefix before
// a key's legend (КИП2, КБП4, Кx<0). Any other Cyrillic word in a translation is Russian left
// untranslated.
#pragma once

#include <QRegularExpression>
#include <QSet>
#include <QString>
#include <QStringList>

#include "key_table.h"

inline const QRegularExpression& CyrillicWord() {
  static const QRegularExpression word(QString::fromUtf8("[А-Яа-яЁё]+"));
  return word;
}

inline QSet<QString> PrintedCyrillicWords() {
  QSet<QString> words;
  const auto add = [&](std::string_view spelling) {
    const QString text = QString::fromUtf8(spelling.data(), qsizetype(spelling.size()));
    for (const QRegularExpressionMatch& m : CyrillicWord().globalMatch(text))
      words.insert(m.captured());
  };
  for (int tag = 0; tag < keys::Count; ++tag)
    for (keys::Part part : {keys::Part::Face, keys::Part::FLegend, keys::Part::KLegend})
      keys::ForEachSpelling(keys::NameOf(tag, part), add);
  // The power switch, the angle switch and the indicator's error.
  for (const char* printed : {"Вкл", "Р", "ГРД", "Г", "ЕГГОГ"}) add(printed);
  const QSet<QString> legends = words;
  words.insert(QString::fromUtf8("К"));
  for (const QString& legend : legends) words.insert(QString::fromUtf8("К") + legend);
  return words;
}

// The Cyrillic words of `text` that are none of the printed ones, each once.
inline QStringList UnprintedCyrillicWords(const QString& text) {
  static const QSet<QString> printed = PrintedCyrillicWords();
  QStringList out;
  for (const QRegularExpressionMatch& m : CyrillicWord().globalMatch(text))
    if (!printed.contains(m.captured()) && !out.contains(m.captured())) out << m.captured();
  return out;
}

// The numbers of `text` (digit sequences, with the hex digits of codes such as 5C and A0),
// sorted: a translation keeps every number it was given.
inline QStringList Numbers(const QString& text) {
  static const QRegularExpression digits(QStringLiteral("[0-9A-F]*[0-9][0-9A-F]*"));
  QStringList out;
  for (const QRegularExpressionMatch& m : digits.globalMatch(text)) out << m.captured();
  out.sort();
  return out;
}
