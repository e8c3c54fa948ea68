// Files on disk: saving, reading back, failures that must not cost the old file, the preview.
#include <signal.h>
#include <sys/resource.h>

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include "files_test_util.h"
#include "program_file.h"

namespace {

class SaveTest : public ::testing::Test {
 protected:
  QTemporaryDir dir;
  QString Path(const QString& name) const { return dir.filePath(name); }
  void SetUp() override { ASSERT_TRUE(dir.isValid()); }
};

TEST_F(SaveTest, SavedFileReadsBackIntoAnotherMachine) {
  TCalcEngine e;
  for (int i = 0; i < TCalcEngine::ProgSize; ++i) e.Prog[i] = int16_t(255 - i);
  e.X1 = 0.5;
  e.X = 1234567;
  e.Y = -3.1415926;
  e.Z = 1e-5;
  e.T = 2.0 / 3.0;
  e.Reg[0] = 3.1415926;
  e.Reg[14] = -42;
  TSettings s;
  s.KeyNotation = 1;
  s.HexDisplay = 1;
  s.KeyMap[0] = {90, 8192 + 81};
  s.Speed = 0;
  s.AngleUnit = 2;
  const QStringList fileDescr = {QString::fromUtf8("Решение уравнения"), "", "v2"};
  const QStringList progDescr = {QString::fromUtf8("Шаг 1: ввод")};

  const TSaveResult saved = SaveProgramFile(Path("prog.qv"), e, fileDescr, progDescr, s);
  ASSERT_TRUE(saved.Ok) << saved.Error.toStdString();
  EXPECT_FALSE(saved.Existed);

  const auto read = ReadProgramFile(Path("prog.qv"));
  ASSERT_TRUE(read.has_value());
  TCalcEngine back;
  back.PC = 17;
  TSettings backSettings;
  ApplyToEngine(*read, back);
  ApplyOptions(*read, backSettings);

  for (int i = 0; i < TCalcEngine::ProgSize; ++i) EXPECT_EQ(back.Prog[i], e.Prog[i]) << i;
  // Six significant digits survive.
  EXPECT_EQ(back.X1, 0.5);
  EXPECT_EQ(back.X, 1234570);
  EXPECT_EQ(back.Y, -3.14159);
  EXPECT_EQ(back.Z, 1e-5);
  EXPECT_EQ(back.T, 0.666667);
  EXPECT_EQ(back.Reg[0], 3.14159);
  EXPECT_EQ(back.Reg[14], -42);
  EXPECT_EQ(back.PC, 17);
  EXPECT_EQ(read->FileDescr, fileDescr);
  EXPECT_EQ(read->ProgDescr, progDescr);
  EXPECT_EQ(backSettings.KeyNotation, 1);
  EXPECT_EQ(backSettings.HexDisplay, 1);
  EXPECT_EQ(backSettings.KeyMap, s.KeyMap);
  EXPECT_EQ(backSettings.Speed, 0);
  EXPECT_EQ(backSettings.AngleUnit, 2);

  // The file on disk is exactly what the writer formats.
  EXPECT_EQ(ReadBytes(Path("prog.qv")), FormatProgramFile(e, fileDescr, progDescr, s));
}

TEST_F(SaveTest, ReportsWhetherTheFileExistedAndReplacesIt) {
  TCalcEngine e;
  WriteBytes(Path("old.qv"), "old contents that are longer than nothing\r\n");
  e.Reg[1] = 9;
  const TSaveResult r = SaveProgramFile(Path("old.qv"), e, {}, {}, TSettings{});
  ASSERT_TRUE(r.Ok);
  EXPECT_TRUE(r.Existed);
  EXPECT_EQ(ReadBytes(Path("old.qv")), FormatProgramFile(e, {}, {}, TSettings{}));
  // No temporary file is left beside it.
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"old.qv"});
}

TEST_F(SaveTest, FolderOfThatNameIsNotReplaced) {
  ASSERT_TRUE(QDir(dir.path()).mkpath("taken.qv"));
  WriteBytes(Path("taken.qv/inside.txt"), "keep me");
  const TSaveResult r = SaveProgramFile(Path("taken.qv"), TCalcEngine{}, {}, {}, TSettings{});
  EXPECT_FALSE(r.Ok);
  EXPECT_FALSE(r.Error.isEmpty());
  EXPECT_TRUE(QFileInfo(Path("taken.qv")).isDir());
  EXPECT_EQ(ReadBytes(Path("taken.qv/inside.txt")), "keep me");
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{});
}

TEST_F(SaveTest, PathUnderARegularFileFails) {
  WriteBytes(Path("plain"), "abc");
  const TSaveResult r = SaveProgramFile(Path("plain/x.qv"), TCalcEngine{}, {}, {}, TSettings{});
  EXPECT_FALSE(r.Ok);
  EXPECT_EQ(ReadBytes(Path("plain")), "abc");
}

// A write that runs out of room half way (the file-size limit stands in for a full disk; it
// holds for root too) leaves the old file byte for byte.
TEST_F(SaveTest, WriteFailingHalfWayKeepsTheOldFile) {
  const QByteArray old = FormatProgramFile(TCalcEngine{}, {"old"}, {}, TSettings{});
  WriteBytes(Path("full.qv"), old);
  QStringList big;
  for (int i = 0; i < 2000; ++i) big << QString(70, QLatin1Char('z'));

  struct rlimit saved;
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
  auto* previous = signal(SIGXFSZ, SIG_IGN);
  struct rlimit small = saved;
  small.rlim_cur = 8192;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  const TSaveResult r = SaveProgramFile(Path("full.qv"), TCalcEngine{}, big, {}, TSettings{});
  setrlimit(RLIMIT_FSIZE, &saved);
  signal(SIGXFSZ, previous);

  EXPECT_FALSE(r.Ok);
  EXPECT_TRUE(r.Existed);
  EXPECT_EQ(ReadBytes(Path("full.qv")), old);
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"full.qv"});
}

TEST_F(SaveTest, FilesThatCannotBeOpenedReadAsNothing) {
  ASSERT_TRUE(QDir(dir.path()).mkpath("folder.qv"));
  EXPECT_FALSE(ReadProgramFile(Path("missing.qv")).has_value());
  EXPECT_FALSE(ReadProgramFile(Path("folder.qv")).has_value());
  EXPECT_FALSE(ReadProgramFile(QString()).has_value());
  WriteBytes(Path("empty.qv"), "");
  const auto empty = ReadProgramFile(Path("empty.qv"));
  ASSERT_TRUE(empty.has_value());
  for (bool held : empty->Held) EXPECT_FALSE(held);
}

TEST_F(SaveTest, InputPastTheSizeCapIsNotRead) {
  QByteArray bytes = "[STACK]\r\n5\r\n[FILE_DESCR]\r\n";
  const QByteArray filler(1000, 'f');
  while (bytes.size() < MaxFileBytes) bytes += filler + "\r\n";
  bytes += "[REGISTERS]\r\n7\r\n";
  WriteBytes(Path("huge.qv"), bytes);
  const auto f = ReadProgramFile(Path("huge.qv"));
  ASSERT_TRUE(f.has_value());
  EXPECT_EQ(f->Stack[0], 5);
  EXPECT_FALSE(f->Held[secRegisters]);
  EXPECT_LE(f->FileDescr.size(), MaxDescrLines);
}

TEST_F(SaveTest, PreviewShowsTheFileDescriptionWithWholeLines) {
  const QString l100(100, QLatin1Char('w'));
  const QStringList descr = {QString::fromUtf8("Первая"), l100, ""};
  ASSERT_TRUE(SaveProgramFile(Path("p.qv"), TCalcEngine{}, descr, {"other"}, TSettings{}).Ok);
  EXPECT_EQ(ReadFileDescr(Path("p.qv")), QString::fromUtf8("Первая\n") + l100 + "\n\n");

  const struct {
    const char* name;
    QByteArray bytes;
    QString preview;
  } cases[] = {
      {"none.qv", Crlf({"[STACK]", "1"}), ""},
      {"empty-descr.qv", Crlf({"[FILE_DESCR]", "[PROGRAM]", "1"}), ""},
      {"lf.qv", "x\n[FILE_DESCR]\na\nb\n[STACK]\nc\n", "a\nb\n"},
      {"at-end.qv", "[FILE_DESCR]\r\nlast", "last\n"},
      {"two.qv", Crlf({"[FILE_DESCR]", "one", "[FILE_DESCR]", "two"}), "one\n"},
  };
  for (const auto& c : cases) {
    WriteBytes(Path(c.name), c.bytes);
    EXPECT_EQ(ReadFileDescr(Path(c.name)), c.preview) << c.name;
  }
  EXPECT_EQ(ReadFileDescr(Path("missing.qv")), QString());
  EXPECT_EQ(ReadFileDescr(dir.path()), QString());
}

TEST(ExtractFileDescr, PreviewIsBounded) {
  QByteArray bytes = "[FILE_DESCR]\r\n";
  const QByteArray line(100000, 'q');
  for (int i = 0; i < 30; ++i) bytes += line + "\r\n";
  const QString preview = ExtractFileDescr(bytes);
  EXPECT_LE(preview.size(), MaxPreviewBytes + 1);
  EXPECT_GE(preview.size(), MaxPreviewBytes);
}

TEST(IsSettingsFileName, ComparesTheNamePartExactly) {
  const struct {
    const char* path;
    bool settings;
  } cases[] = {
      {"QV27.qv", true},           {"/opt/qv27/QV27.qv", true},
      {"C:\\QV27\\QV27.qv", true}, {"c:QV27.qv", true},
      {"qv27.qv", false},          {"QV27.QV", false},
      {"/a/QV27.qv/x", false},     {"xQV27.qv", false},
      {"QV27.qv ", false},         {"", false},
  };
  for (const auto& c : cases) EXPECT_EQ(IsSettingsFileName(c.path), c.settings) << c.path;
}

TEST(DescrLines, TextAndLinesConvertBothWays) {
  const struct {
    QString text;
    QStringList lines;
  } cases[] = {
      {"", {}}, {"one", {"one"}}, {"a\nb", {"a", "b"}}, {"a\n", {"a", ""}}, {"\n\n", {"", "", ""}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(DescrLinesFromText(c.text), c.lines) << c.text.toStdString();
    EXPECT_EQ(DescrTextFromLines(c.lines), c.text) << c.text.toStdString();
  }
  EXPECT_EQ(DescrLinesFromText("a\r\nb"), (QStringList{"a", "b"}));
}

}  // namespace
