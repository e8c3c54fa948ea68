// Tooltips made from the help file (help_text.h) for the window's Qt strings: the heading of a
// control's help section and the first sentence of each of its parts.
#pragma once

#include <QString>
#include <QStringList>
#include <string>
#include <vector>

namespace helptips {

// The key's heading, its own meaning and its F and K meanings, one line each; empty for an
// empty section.
QString KeyTip(const QStringList& section);

// The heading and the first sentence of the text under it.
QString ControlTip(const QStringList& section);

// The first sentence of a text (helptext::FirstSentence).
QString FirstSentence(const QString& text);

// The lines in UTF-8, for the plain help texts.
std::vector<std::string> Utf8Lines(const QStringList& lines);

}  // namespace helptips
