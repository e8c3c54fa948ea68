/*
 * Checks how THelpFile opens a file and returns the lines of a named section, and how the path of
 * the help file is chosen. Files are written into a temporary folder by WriteFile, so the tests
 * need no shipped help file. A table of small files fixes the rules for headers, line ends and
 * long lines. Other tests follow one object through repeated requests, closing, refusals and
 * changes on disk after opening. The last ones check the order of candidate paths and which of
 * them is picked as files appear.
 */
#include "help_file.h"

#include <gtest/gtest.h>
#include <string.h>
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "print_qt.h"

namespace {

// Writes the bytes unchanged and replaces a file of the same name. The QFile closes as the
// function returns, so the contents are on disk before the caller uses the path. A folder inside
// the name must exist already, since opening a file creates none.
QString WriteFile(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes) {
  const QString path = dir.filePath(name);
  QFile f(path);
  EXPECT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(bytes);
  return path;
}

// One file and one request. An empty expected list stands both for a section that is not found and
// for one without lines.
struct SectionCase {
  const char* what;
  QByteArray file;
  QByteArray section;
  QStringList expected;
};

const QByteArray Long79(79, 'a');
// Two different letters show where the cut falls: 79 of the first, then 21 of the second.
const QByteArray Long100 = QByteArray(79, 'b') + QByteArray(21, 'c');

// The long-line cases follow from reading in pieces of at most 79 bytes, line end included. A line
// of 78 fits with its '\n'; a line of 79 fills the piece, and its '\n' is then read alone as an
// empty line. For the same reason a header with 77 letters, 79 with its brackets, is never seen
// together with its line end, while one with 76 letters is. A later piece counts as a line start,
// so a '[' there ends the section.
std::vector<SectionCase> SectionCases() {
  return {
      {"middle section", "intro\n[A]\na1\na2\n[B]\nb1\n[C]\nc1\n", "B", {"b1"}},
      {"first section, text before ignored",
       "[A] x\n[A]\none\n\nthree\n[B]\n",
       "A",
       {"one", "", "three"}},
      {"missing section", "[A]\na\n", "B", {}},
      {"header with trailing spaces", "[A]  \na\n", "A", {}},
      {"header in other letter case", "[a]\na\n", "A", {}},
      {"header with leading space", " [A]\na\n", "A", {}},
      {"text line starting with [ ends it", "[A]\na1\n[not a header\na2\n", "A", {"a1"}},
      {"empty section", "[A]\n[B]\nb\n", "A", {}},
      {"last section with final line end", "[A]\na\n[B]\nb1\nb2\n", "B", {"b1", "b2"}},
      {"last section without final line end", "[A]\na\n[B]\nb1\nb2", "B", {"b1", "b2"}},
      {"header on last line without line end", "[A]\na\n[B]", "B", {}},
      {"CR LF line ends", "[A]\r\na1\r\na2\r\n[B]\r\nb\r\n", "A", {"a1", "a2"}},
      {"lone CR stays in the text", "[A]\nx\ry\n", "A", {"x\ry"}},
      {"line of 79 characters gets an empty line",
       "[A]\n" + Long79 + "\nz\n",
       "A",
       {QString(Long79), "", "z"}},
      {"line of 78 characters is one piece",
       "[A]\n" + QByteArray(78, 'd') + "\nz\n",
       "A",
       {QString(QByteArray(78, 'd')), "z"}},
      {"line of 100 characters is two pieces",
       "[A]\n" + Long100 + "\n",
       "A",
       {QString(QByteArray(79, 'b')), QString(QByteArray(21, 'c'))}},
      {"piece of a long line starting with [ ends it",
       "[A]\n" + QByteArray(79, 'e') + "[rest\nafter\n",
       "A",
       {QString(QByteArray(79, 'e'))}},
      {"header of 79 characters with its line end is never found",
       "[" + QByteArray(77, 'N') + "]\ntext\n",
       QByteArray(77, 'N'),
       {}},
      {"header of 78 characters with its line end is found",
       "[" + QByteArray(76, 'N') + "]\ntext\n",
       QByteArray(76, 'N'),
       {"text"}},
      {"Windows-1251 text",
       "[A]\n\xcf\xf0\xe8\xe2\xe5\xf2 \xb8\xa8\n",
       "A",
       {QString::fromUtf8("Привет ёЁ")}},
  };
}

TEST(HelpFile, ReadsSectionsByTheirRules) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  int n = 0;
  for (const SectionCase& c : SectionCases()) {
    SCOPED_TRACE(c.what);
    // A file and a THelpFile of its own for each case, so nothing carries over from the one
    // before.
    const QString path = WriteFile(dir, QString("case%1.hlp").arg(n++), c.file);
    THelpFile help;
    ASSERT_TRUE(help.Open(path));
    EXPECT_EQ(help.ReadSection(QString::fromLatin1(c.section)), c.expected);
  }
}

// B, then A, then B again: a section that lies before the last one read must still be found, and
// asking twice gives the same lines.
TEST(HelpFile, EveryRequestReadsFromTheStart) {
  QTemporaryDir dir;
  const QString path = WriteFile(dir, "h.hlp", "[A]\na\n[B]\nb\n");
  THelpFile help;
  ASSERT_TRUE(help.Open(path));
  EXPECT_EQ(help.ReadSection("B"), QStringList{"b"});
  EXPECT_EQ(help.ReadSection("A"), QStringList{"a"});
  EXPECT_EQ(help.ReadSection("B"), QStringList{"b"});
  // The repeated request for B counts too.
  EXPECT_EQ(help.ReadCount(), 3);
}

// Without an open file ReadSection returns an empty list, so a caller need not check IsOpen first.
// The same object can be opened after failed attempts, and Close puts it back to giving nothing.
TEST(HelpFile, NoFileGivesNothing) {
  QTemporaryDir dir;
  THelpFile help;
  EXPECT_FALSE(help.Open(dir.filePath("missing.hlp")));
  EXPECT_FALSE(help.IsOpen());
  EXPECT_TRUE(help.ReadSection("A").isEmpty());
  EXPECT_FALSE(help.Open(dir.path())) << "a folder is no help file";

  const QString path = WriteFile(dir, "h.hlp", "[A]\na\n");
  ASSERT_TRUE(help.Open(path));
  help.Close();
  EXPECT_TRUE(help.ReadSection("A").isEmpty());
}

// Each refusal says why; a pipe is refused without waiting for a writer.
TEST(HelpFile, RefusalsSayWhy) {
  QTemporaryDir dir;
  // Opening a pipe for reading normally blocks until a writer comes, so a plain open would hang
  // the test here.
  ASSERT_TRUE(::mkfifo(QFile::encodeName(dir.filePath("pipe.hlp")).constData(), 0644) == 0);
  // The header line takes 4 bytes, so this file is exactly MaxBytes long and the next one is a
  // single byte longer: the bound itself is still accepted.
  const QString fits =
      WriteFile(dir, "fits.hlp", "[A]\n" + QByteArray(THelpFile::MaxBytes - 4, 'a'));
  const QString large =
      WriteFile(dir, "large.hlp", "[A]\n" + QByteArray(THelpFile::MaxBytes - 3, 'a'));
  const struct {
    QString path;
    QString error;  // empty: opened
  } cases[] = {
      {dir.filePath("missing.hlp"), QString::fromLocal8Bit(strerror(ENOENT))},
      {dir.path(), QString::fromLocal8Bit(strerror(EISDIR))},
      {dir.filePath("pipe.hlp"), "Not a regular file"},
      {large, QString::fromLocal8Bit(strerror(EFBIG)) + " (more than 1048576 bytes)"},
      {fits, QString()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path.toStdString());
    THelpFile help;
    QString error;
    // The result, the error text and IsOpen must agree: success leaves the error empty, a refusal
    // leaves the object closed.
    EXPECT_EQ(help.Open(c.path, error), c.error.isEmpty());
    EXPECT_EQ(error, c.error);
    EXPECT_EQ(help.IsOpen(), c.error.isEmpty());
  }
}

// The file is read once: headers with CR LF count, the first of two headers of a name wins, a
// section stops after MaxSectionLines lines, and a file changed on disk is not read again.
TEST(HelpFile, SectionsComeFromWhatWasRead) {
  QTemporaryDir dir;
  QByteArray many = "[MANY]\n";
  // The lines are numbered from 0, so the last one kept is MaxSectionLines - 1 and five are left
  // over.
  for (int i = 0; i < THelpFile::MaxSectionLines + 5; ++i) many += QByteArray::number(i) + "\n";
  const QString path =
      WriteFile(dir, "h.hlp", "[A]\r\na\r\n[B]\nfirst\n[B]\nsecond\n" + many + "[END]\nend\n");
  THelpFile help;
  ASSERT_TRUE(help.Open(path));
  EXPECT_EQ(help.ReadSection("A"), QStringList{"a"});
  EXPECT_EQ(help.ReadSection("B"), QStringList{"first"});
  const QStringList lines = help.ReadSection("MANY");
  ASSERT_EQ(lines.size(), THelpFile::MaxSectionLines);
  EXPECT_EQ(lines.last(), QString::number(THelpFile::MaxSectionLines - 1));
  // The limit cuts only the long section: its surplus lines are skipped and the section after it
  // is still found.
  EXPECT_EQ(help.ReadSection("END"), QStringList{"end"});
  WriteFile(dir, "h.hlp", "[A]\nchanged\n");
  EXPECT_EQ(help.ReadSection("A"), QStringList{"a"});
}

// A file that grows past the bound after it was opened is read no further than the bound.
TEST(HelpFile, GrownFileIsReadOnlyToTheBound) {
  QTemporaryDir dir;
  const QString path = WriteFile(dir, "h.hlp", "[A]\na\n");
  THelpFile help;
  // The file has 6 bytes at this point, so it passes the size check on opening; it grows before
  // the first section is asked for.
  ASSERT_TRUE(help.Open(path));
  QFile grow(path);
  ASSERT_TRUE(grow.open(QIODevice::Append));
  grow.write("[C]\n" + QByteArray(THelpFile::MaxBytes, 'c'));
  grow.write("[B]\nb\n");
  // Closing flushes the appended bytes, so that the reads below meet the grown file.
  grow.close();
  EXPECT_EQ(help.ReadSection("A"), QStringList{"a"});
  EXPECT_TRUE(help.ReadSection("B").isEmpty());
}

// The first candidate is the executable's path with its extension replaced, the second lies in
// share/qv27 next to the executable's folder.
TEST(HelpFile, CandidatesBesideTheExecutableThenInstalledData) {
  EXPECT_EQ(HelpFileCandidates("/opt/q/bin/qv27"),
            (QStringList{"/opt/q/bin/qv27.hlp", "/opt/q/share/qv27/qv27.hlp"}));
  // Only the last extension is replaced.
  EXPECT_EQ(HelpFileCandidates("/a/b/calc.v2.exe").first(), "/a/b/calc.v2.hlp");
}

// The installed file is written first, to show that it is used only until one appears beside the
// executable. The executable itself is never created; its path is enough.
TEST(HelpFile, FindPrefersTheFileBesideTheExecutable) {
  QTemporaryDir dir;
  ASSERT_TRUE(QDir(dir.path()).mkpath("bin"));
  ASSERT_TRUE(QDir(dir.path()).mkpath("share/qv27"));
  const QString exe = dir.filePath("bin/qv27");
  const QString beside = dir.filePath("bin/qv27.hlp");
  const QString installed = dir.filePath("share/qv27/qv27.hlp");

  // The result can name a file that does not exist, so finding a path does not mean that Open will
  // succeed.
  EXPECT_EQ(FindHelpFile(exe), beside) << "none exists: the first candidate";
  WriteFile(dir, "share/qv27/qv27.hlp", "[A]\n");
  EXPECT_EQ(FindHelpFile(exe), installed);
  WriteFile(dir, "bin/qv27.hlp", "[A]\n");
  EXPECT_EQ(FindHelpFile(exe), beside);
}

// Another language's help file is qv27.<code>.hlp, looked for first in both places; the
// Russian one while the language has none.
TEST(HelpFile, TheLanguagesFileFirstThenTheRussianOne) {
  // Both English names come before both plain ones, so an installed English file ranks above a
  // Russian one beside the executable.
  EXPECT_EQ(HelpFileCandidates("/opt/q/bin/qv27", TLanguage::English),
            (QStringList{"/opt/q/bin/qv27.en.hlp", "/opt/q/share/qv27/qv27.en.hlp",
                         "/opt/q/bin/qv27.hlp", "/opt/q/share/qv27/qv27.hlp"}));
  QTemporaryDir dir;
  ASSERT_TRUE(QDir(dir.path()).mkpath("bin"));
  const QString exe = dir.filePath("bin/qv27");
  WriteFile(dir, "bin/qv27.hlp", "[A]\n");
  EXPECT_EQ(FindHelpFile(exe, TLanguage::English), dir.filePath("bin/qv27.hlp"));
  WriteFile(dir, "bin/qv27.en.hlp", "[A]\n");
  EXPECT_EQ(FindHelpFile(exe, TLanguage::English), dir.filePath("bin/qv27.en.hlp"));
  // The English file does not affect a request for Russian, though it lies in the same folder.
  EXPECT_EQ(FindHelpFile(exe, TLanguage::Russian), dir.filePath("bin/qv27.hlp"));
  // The current language by default.
  const TLanguageScope english(TLanguage::English);
  EXPECT_EQ(FindHelpFile(exe), dir.filePath("bin/qv27.en.hlp"));
}

}  // namespace
