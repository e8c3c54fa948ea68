// File names as the system keeps them: strings of bytes, usually but not always UTF-8.
//
// Qt's own conversion turns every byte that is not part of valid UTF-8 into U+FFFD, so a name
// read from a folder or the command line can come back as the name of another file (or of
// none). These two functions convert without loss: valid UTF-8 decodes as usual, and each byte
// outside it becomes one lone code unit U+DC80..U+DCFF that encoding turns back into that byte.
// A name that is valid UTF-8 converts exactly as Qt converts it.
#pragma once

#include <QByteArray>
#include <QString>

QString DecodeFileName(const QByteArray& bytes);
QByteArray EncodeFileName(const QString& name);

// The name made absolute against the current folder and cleaned ("." and ".." resolved as
// text), without the lossy conversion QFileInfo makes of a relative name.
QString AbsoluteFileName(const QString& name);
