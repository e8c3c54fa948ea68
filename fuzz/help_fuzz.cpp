// Any bytes as a help file, and the section named by their first line: the reader finds it
// within the file's pieces, and the texts the window and the page make of it (the face's
// spellings, reflowed paragraphs, the tooltips) stay UTF-8 and take only what the section holds.
#include <fcntl.h>
#include <unistd.h>

#include <QString>
#include <QStringList>
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "fuzz_check.h"
#include "help_file.h"
#include "help_text.h"

namespace {

std::string scratch;  // the help file on disk, rewritten for every input

size_t Count(const std::string& s, char c) {
  size_t n = 0;
  for (char x : s) n += x == c;
  return n;
}

void CheckTexts(const std::vector<std::string>& section) {
  for (const std::string& line : section) {
    FuzzCheck(IsUtf8(line), "decoded line is no UTF-8");
    const std::string face = helptext::FaceSpelling(line);
    FuzzCheck(IsUtf8(face), "face spelling breaks UTF-8");
    const std::string first = helptext::FirstSentence(face);
    FuzzCheck(face.compare(0, first.size(), first) == 0, "first sentence is no start of the text");
  }
  const std::string reflowed = helptext::Reflowed(section);
  FuzzCheck(IsUtf8(reflowed), "reflowed text is no UTF-8");
  FuzzCheck(Count(reflowed, '\n') < std::max<size_t>(section.size(), 1), "reflow adds lines");
  const std::string key = helptext::KeyTip(section);
  FuzzCheck(IsUtf8(key) && Count(key, '\n') <= 3, "key tip: heading, meaning, F and K at most");
  const std::string control = helptext::ControlTip(section);
  FuzzCheck(IsUtf8(control) && Count(control, '\n') <= 1, "control tip: heading and a sentence");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  const char* tmp = std::getenv("TMPDIR");
  std::string name = std::string(tmp && *tmp ? tmp : "/tmp") + "/help_fuzz.XXXXXX";
  const int fd = ::mkstemp(name.data());
  FuzzCheck(fd >= 0, "no scratch file");
  ::close(fd);
  scratch = name;
  std::atexit([] { ::unlink(scratch.c_str()); });
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  const size_t end = bytes.find('\n');
  const std::string name = bytes.substr(0, end == std::string::npos ? 0 : std::min<size_t>(end, 40));
  const std::string file = end == std::string::npos ? bytes : bytes.substr(end + 1);

  const int fd = ::open(scratch.c_str(), O_WRONLY | O_TRUNC);
  FuzzCheck(fd >= 0, "scratch file lost");
  FuzzCheck(::write(fd, file.data(), file.size()) == ssize_t(file.size()), "scratch write");
  ::close(fd);

  THelpFile help;
  FuzzCheck(help.Open(QString::fromStdString(scratch)), "a small regular file does not open");
  const QStringList lines = help.ReadSection(QString::fromLatin1(name.data(), qsizetype(name.size())));
  FuzzCheck(size_t(lines.size()) <= file.size(), "more lines than bytes");
  std::vector<std::string> section;
  for (const QString& line : lines) {
    FuzzCheck(line.size() <= THelpFile::PieceLength, "line longer than a piece");
    FuzzCheck(!line.startsWith(QLatin1Char('[')), "a header inside a section");
    section.push_back(line.toStdString());
  }
  CheckTexts(section);
  return 0;
}
