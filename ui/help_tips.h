// Tooltips made from the help file: the heading of a control's help section and the first
// sentence of each of its parts. A key's section has a heading ("Клавиша «7»"), its own meaning,
// and its F and K meanings on lines that begin with "F " and "K ", each with its code.
#pragma once

#include <QString>
#include <QStringList>

namespace helptips {

// The key's heading, its own meaning and its F and K meanings, one line each; empty for an
// empty section.
QString KeyTip(const QStringList& section);

// The heading and the first sentence of the text under it.
QString ControlTip(const QStringList& section);

// The first sentence of a text: up to a full stop after a word that ends the text or stands
// before a space (so that "0.5", "«.»" and the key in "0 . 5" do not end it), or the whole text.
QString FirstSentence(const QString& text);

}  // namespace helptips
