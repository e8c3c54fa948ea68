/*
 * Carries Qt strings to the plain std::string functions of helptext and back, as UTF-8 in both
 * directions, so that the rules for sentences and tips stay in helptext and only conversion
 * happens here.
 */
#include "help_tips.h"

#include "help_text.h"

namespace helptips {

std::vector<std::string> Utf8Lines(const QStringList& lines) {
  std::vector<std::string> out;
  out.reserve(size_t(lines.size()));
  for (const QString& line : lines) out.push_back(line.toStdString());
  return out;
}

QString FirstSentence(const QString& text) {
  return QString::fromStdString(helptext::FirstSentence(text.toStdString()));
}

QString KeyTip(const QStringList& section) {
  return QString::fromStdString(helptext::KeyTip(Utf8Lines(section)));
}

QString ControlTip(const QStringList& section) {
  return QString::fromStdString(helptext::ControlTip(Utf8Lines(section)));
}

}  // namespace helptips
