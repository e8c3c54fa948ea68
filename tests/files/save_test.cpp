// Files on disk: saving, reading back, failures that must not cost the old file, the preview.
#include <fcntl.h>
#include <signal.h>
#include <string.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <chrono>
#include <future>

#include "child_process.h"
#include "file_access.h"
#include "file_names.h"
#include "files_test_util.h"
#include "program_file.h"
#include "small_filesystem.h"

namespace {

// Reads on another thread: a read that waits for a writer at the other end of a pipe fails the
// test, and a writer that comes and goes then ends the wait.
TReadResult ReadWithoutWaiting(const QString& path) {
  // The lambda holds its own copy of the path. std::launch::async forces a real thread; a deferred
  // task would run inside get() and could never time out.
  auto pending = std::async(std::launch::async, [path] { return ReadProgramFile(path); });
  if (pending.wait_for(std::chrono::seconds(10)) == std::future_status::timeout) {
    ADD_FAILURE() << path.toStdString() << ": the read waits";
    // O_NONBLOCK keeps this thread from hanging too: opening a pipe for writing fails at once when
    // nobody has it open for reading. If the reader is there, the open lets it go on and the close
    // gives it end of file, so get() below can return.
    const int fd = ::open(EncodeFileName(path).constData(), O_WRONLY | O_NONBLOCK);
    if (fd >= 0) ::close(fd);
  }
  return pending.get();
}

// Each test works in a folder of its own, removed with the fixture, so the tests can compare whole
// folder listings and notice any stray file.
class SaveTest : public ::testing::Test {
 protected:
  QTemporaryDir dir;
  QString Path(const QString& name) const { return dir.filePath(name); }
  void SetUp() override { ASSERT_TRUE(dir.isValid()); }
};

TEST_F(SaveTest, SavedFileReadsBackIntoAnotherMachine) {
  TCalcEngine e;
  // The values fall from 255 at cell 0 to 254 at cell 1 and so on, so a listing that came back
  // shifted or reversed would not compare equal.
  for (int i = 0; i < TCalcEngine::ProgSize; ++i) e.Prog[i] = int16_t(255 - i);
  e.X1 = 0.5;
  e.X = 1234567;
  e.Y = -3.1415926;
  e.Z = 1e-5;
  // Two thirds has no finite decimal form, and the check below compares doubles exactly, so the
  // writer must put out enough digits to restore the same double.
  e.T = 2.0 / 3.0;
  e.Reg[0] = 3.1415926;
  e.Reg[14] = -42;
  TSettings s;
  s.KeyNotation = 1;
  s.HexDisplay = 1;
  s.KeyMap[0] = {90, 8192 + 81};
  s.Speed = 0;
  s.AngleUnit = 2;
  // Text outside ASCII and an empty line between two others: neither the encoding nor the line
  // count may change on the way through the file.
  const QStringList fileDescr = {QString::fromUtf8("Решение уравнения"), "", "v2"};
  const QStringList progDescr = {QString::fromUtf8("Шаг 1: ввод")};

  const TSaveResult saved = SaveProgramFile(Path("prog.qv"), e, fileDescr, progDescr, s);
  ASSERT_TRUE(saved.Ok) << saved.Error.toStdString();
  EXPECT_FALSE(saved.Existed);

  const TReadResult read = ReadProgramFile(Path("prog.qv"));
  ASSERT_EQ(read.Status, TReadStatus::Ok) << read.Error.toStdString();
  TCalcEngine back;
  // Set before the contents are applied and compared afterwards: loading a file must leave it as
  // it was.
  back.PC = 17;
  TSettings backSettings;
  // What was read is applied in two independent steps, one for the machine and one for the
  // settings.
  ApplyToEngine(read.Contents, back);
  ApplyOptions(read.Contents, backSettings);

  for (int i = 0; i < TCalcEngine::ProgSize; ++i) EXPECT_EQ(back.Prog[i], e.Prog[i]) << i;
  // Every digit survives.
  EXPECT_EQ(back.X1, 0.5);
  EXPECT_EQ(back.X, 1234567);
  EXPECT_EQ(back.Y, -3.1415926);
  EXPECT_EQ(back.Z, 1e-5);
  EXPECT_EQ(back.T, 2.0 / 3.0);
  EXPECT_EQ(back.Reg[0], 3.1415926);
  EXPECT_EQ(back.Reg[14], -42);
  EXPECT_EQ(back.PC, 17);
  EXPECT_EQ(DescrQtLines(read.Contents.FileDescr), fileDescr);
  EXPECT_EQ(DescrQtLines(read.Contents.ProgDescr), progDescr);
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
  // Comparing the whole file also shows that no tail of the old contents remains after the new
  // ones.
  EXPECT_EQ(ReadBytes(Path("old.qv")), FormatProgramFile(e, {}, {}, TSettings{}));
  // No temporary file is left beside it.
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"old.qv"});
}

TEST_F(SaveTest, FolderOfThatNameIsNotReplaced) {
  ASSERT_TRUE(QDir(dir.path()).mkpath("taken.qv"));
  // A file inside shows that the folder was neither emptied nor swapped for a new one.
  WriteBytes(Path("taken.qv/inside.txt"), "keep me");
  const TSaveResult r = SaveProgramFile(Path("taken.qv"), TCalcEngine{}, {}, {}, TSettings{});
  EXPECT_FALSE(r.Ok);
  EXPECT_FALSE(r.Error.isEmpty());
  EXPECT_TRUE(QFileInfo(Path("taken.qv")).isDir());
  EXPECT_EQ(ReadBytes(Path("taken.qv/inside.txt")), "keep me");
  // QDir::Files leaves folders out, so an empty list means that no temporary file stayed beside
  // taken.qv.
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{});
}

TEST_F(SaveTest, PathUnderARegularFileFails) {
  WriteBytes(Path("plain"), "abc");
  // A regular file cannot have entries below it, so there is no folder to put the new file in; the
  // file in the way must survive the attempt.
  const TSaveResult r = SaveProgramFile(Path("plain/x.qv"), TCalcEngine{}, {}, {}, TSettings{});
  EXPECT_FALSE(r.Ok);
  EXPECT_EQ(ReadBytes(Path("plain")), "abc");
}

// A write that runs out of room (the file-size limit stands in for a full disk; it holds for
// root too) leaves the old file byte for byte, at the first byte, half way or at the last byte.
TEST_F(SaveTest, WriteFailingAnywhereKeepsTheOldFile) {
  const QByteArray old = FormatProgramFile(TCalcEngine{}, {"old"}, {}, TSettings{});
  QStringList big;
  // 2000 lines of 70 characters make 140,000 bytes before line ends, so a limit of 8192 falls well
  // inside the description.
  for (int i = 0; i < 2000; ++i) big << QString(70, QLatin1Char('z'));
  // The exact size of the file about to be written; a limit one byte below it lets everything
  // through but the last byte.
  const qint64 size = FormatProgramFile(TCalcEngine{}, big, {}, TSettings{}).size();

  for (const rlim_t limit : {rlim_t(0), rlim_t(8192), rlim_t(size - 1)}) {
    SCOPED_TRACE(limit);
    // Written anew in each round, and before the limit is lowered, because the limit would hold
    // for this write as well.
    WriteBytes(Path("full.qv"), old);
    struct rlimit saved;
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    // The default action of SIGXFSZ ends the process. With the signal ignored, a write past the
    // limit returns EFBIG instead.
    auto* previous = signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = saved;
    // Only the soft limit is lowered. The hard limit stays as it was, so even an ordinary user may
    // raise the soft one again afterwards.
    small.rlim_cur = limit;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const TSaveResult r = SaveProgramFile(Path("full.qv"), TCalcEngine{}, big, {}, TSettings{});
    // The limit is lifted before the signal gets its old action back, and both before the checks,
    // so that test output and the next round's WriteBytes run under normal conditions.
    setrlimit(RLIMIT_FSIZE, &saved);
    signal(SIGXFSZ, previous);

    EXPECT_FALSE(r.Ok);
    EXPECT_TRUE(r.Existed);
    EXPECT_EQ(r.Error, QString::fromLocal8Bit(strerror(EFBIG)));
    EXPECT_EQ(ReadBytes(Path("full.qv")), old);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"full.qv"});
  }
}

// A real full disk: a tmpfs of 64 KiB filled up, with no room at all or with two pages left so
// that the write fails half way.
TEST_F(SaveTest, FullDiskKeepsTheOldFileAndSaysWhy) {
  // A local of the test body, so it is destroyed, and the file system unmounted, before the
  // fixture removes the folder that holds the mount point.
  TSmallFilesystem disk(Path("small"), 64);
  if (!disk.Mounted()) GTEST_SKIP() << disk.Why().toStdString();
  TCalcEngine e;
  e.Reg[0] = 3.1415926;
  const QString target = disk.Path("prog.qv");
  // Saved while there is still room: these bytes are what the failing saves below must leave in
  // place.
  ASSERT_TRUE(SaveProgramFile(target, e, {"old"}, {}, TSettings{}).Ok);
  const QByteArray old = ReadBytes(target);
  QStringList big;
  // 400 lines of 70 characters and a CR LF make 28,800 bytes: too much for the 8192 freed below,
  // yet small enough for the 64 KiB once the filler is gone.
  for (int i = 0; i < 400; ++i) big << QString(70, QLatin1Char('n'));

  for (const qint64 room : {0, 8192}) {
    SCOPED_TRACE(room);
    // Fill() truncates the filler and writes it again, so the second round starts from a full disk
    // whatever the first one did. Free(0) then changes nothing, and Free(8192) gives back two
    // blocks of 4096.
    ASSERT_TRUE(disk.Fill());
    ASSERT_TRUE(disk.Free(room));
    const TSaveResult r = SaveProgramFile(target, TCalcEngine{}, big, {}, TSettings{});
    EXPECT_FALSE(r.Ok);
    EXPECT_EQ(r.Error, QString::fromLocal8Bit(strerror(ENOSPC)));
    EXPECT_EQ(ReadBytes(target), old);
    EXPECT_EQ(QDir(disk.Path("")).entryList(QDir::Files | QDir::Hidden),
              (QStringList{"filler", "prog.qv"}));
    // A new file is not left behind half written either.
    EXPECT_FALSE(SaveProgramFile(disk.Path("new.qv"), TCalcEngine{}, big, {}, TSettings{}).Ok);
    EXPECT_FALSE(QFileInfo::exists(disk.Path("new.qv")));
  }

  // With room again the same save goes through.
  ASSERT_TRUE(disk.Free(64 * 1024));
  ASSERT_TRUE(SaveProgramFile(target, TCalcEngine{}, big, {}, TSettings{}).Ok);
  EXPECT_EQ(ReadBytes(target), FormatProgramFile(TCalcEngine{}, big, {}, TSettings{}));
}

TEST_F(SaveTest, SaveKeepsPermissionsAndWritesThroughALink) {
  WriteBytes(Path("real.qv"), "old");
  // 0640 differs from the 0644 that the common umask of 022 would give a new file, so a mode that
  // was not carried over shows up.
  ASSERT_EQ(::chmod(QFile::encodeName(Path("real.qv")).constData(), 0640), 0);
  ASSERT_TRUE(QFile::link(Path("real.qv"), Path("link.qv")));
  const TSaveResult r = SaveProgramFile(Path("link.qv"), TCalcEngine{}, {"new"}, {}, TSettings{});
  ASSERT_TRUE(r.Ok) << r.Error.toStdString();
  EXPECT_TRUE(QFileInfo(Path("link.qv")).isSymLink());
  EXPECT_EQ(ReadBytes(Path("real.qv")), FormatProgramFile(TCalcEngine{}, {"new"}, {}, TSettings{}));
  struct stat st;
  // stat on the target, not on the link: the mode must survive on the file that was replaced.
  ASSERT_EQ(::stat(QFile::encodeName(Path("real.qv")).constData(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0640u);

  // A new file gets what the umask leaves of read and write for everybody.
  const mode_t mask = ::umask(027);
  // Read and write for everybody is 0666; without the bits of 027 that leaves 0640. The umask
  // belongs to the whole process, so it is put back before a failed check can leave the test.
  const TSaveResult fresh = SaveProgramFile(Path("new.qv"), TCalcEngine{}, {}, {}, TSettings{});
  ::umask(mask);
  ASSERT_TRUE(fresh.Ok);
  ASSERT_EQ(::stat(QFile::encodeName(Path("new.qv")).constData(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0640u);
}

// Renaming over a pipe or a device would destroy it.
TEST_F(SaveTest, SaveOntoAPipeIsRefused) {
  ASSERT_EQ(::mkfifo(QFile::encodeName(Path("pipe.qv")).constData(), 0644), 0);
  const TSaveResult r = SaveProgramFile(Path("pipe.qv"), TCalcEngine{}, {}, {}, TSettings{});
  EXPECT_FALSE(r.Ok);
  // Existed tells that something stood at that name, even when the save was refused.
  EXPECT_TRUE(r.Existed);
  EXPECT_EQ(r.Error, "Not a regular file");
  struct stat st;
  // lstat looks at the entry itself, so a link put in the pipe's place would not pass for it.
  ASSERT_EQ(::lstat(QFile::encodeName(Path("pipe.qv")).constData(), &st), 0);
  EXPECT_TRUE(S_ISFIFO(st.st_mode));
  // QDir::System is needed here: without it the listing leaves pipes out, and the test could not
  // see that this one is still there.
  EXPECT_EQ(QDir(dir.path())
                .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
            QStringList{"pipe.qv"});
}

TEST_F(SaveTest, FilesThatCannotBeOpenedAreToldFromOtherFiles) {
  ASSERT_TRUE(QDir(dir.path()).mkpath("folder.qv"));
  ASSERT_EQ(::mkfifo(QFile::encodeName(Path("pipe.qv")).constData(), 0644), 0);
  WriteBytes(Path("prog.qv"), "[STACK]\r\n5\r\n");
  // One link to a pipe and one to a program file: the kind of the target decides, not the fact
  // that the path is a link.
  ASSERT_TRUE(QFile::link(Path("pipe.qv"), Path("to-pipe.qv")));
  ASSERT_TRUE(QFile::link(Path("prog.qv"), Path("to-prog.qv")));
  // A device node of the test's own (the null device's numbers), or a second pipe without root.
  if (!MakeCharDevice(Path("device.qv"), 1, 3)) {
    // The pipe takes the device's name, so the row for device.qv expects the same error with or
    // without root.
    ASSERT_TRUE(MakeFifo(Path("device.qv")));
  }
  const QString notRegular = "Not a regular file";
  // The empty path is expected to fail like a missing file, with ENOENT, and not to stand for the
  // current folder.
  const struct {
    QString path;
    TReadStatus status;
    QString error;  // the system's reason
  } cases[] = {
      {Path("missing.qv"), TReadStatus::CannotOpen, QString::fromLocal8Bit(strerror(ENOENT))},
      {Path("folder.qv"), TReadStatus::CannotOpen, QString::fromLocal8Bit(strerror(EISDIR))},
      {Path("pipe.qv"), TReadStatus::CannotOpen, notRegular},
      {Path("to-pipe.qv"), TReadStatus::CannotOpen, notRegular},
      {Path("device.qv"), TReadStatus::CannotOpen, notRegular},
      {QString(), TReadStatus::CannotOpen, QString::fromLocal8Bit(strerror(ENOENT))},
      {Path("prog.qv"), TReadStatus::Ok, QString()},
      {Path("to-prog.qv"), TReadStatus::Ok, QString()},
  };
  for (const auto& c : cases) {
    const TReadResult r = ReadWithoutWaiting(c.path);
    EXPECT_EQ(r.Status, c.status) << c.path.toStdString();
    EXPECT_EQ(r.Error, c.error) << c.path.toStdString();
    // Empty for every row: the paths that cannot be read give no text, and prog.qv has a [STACK]
    // section but no description.
    EXPECT_EQ(ReadFileDescr(c.path), QString()) << c.path.toStdString();
  }
  EXPECT_EQ(ReadWithoutWaiting(Path("to-prog.qv")).Contents.Stack[0], 5);
}

// Only a file with a section header is a program file; one with a header is read as it stands.
TEST_F(SaveTest, FilesWithoutAHeaderAreNoProgramFiles) {
  QByteArray noise;
  // The same bytes on every run: 13, then 252, and so on. As 7919 is odd, any 256 steps in a row
  // give each byte value once, so NUL bytes and line ends are among them.
  for (int i = 0; i < 4096; ++i) noise += char((i * 7919 + 13) % 256);
  // A header must match to the letter: lower case, a space before or after, or a missing bracket
  // makes it ordinary text. It may come after other text, though, and may end the file without a
  // line end.
  const struct {
    const char* name;
    QByteArray bytes;
    TReadStatus status;
  } cases[] = {
      {"empty", "", TReadStatus::NotProgram},
      {"passwd", "root:x:0:0:root:/root:/bin/bash\nbin:x:1:1::/:/usr/sbin/nologin\n",
       TReadStatus::NotProgram},
      {"noise", noise, TReadStatus::NotProgram},
      {"near-headers", Crlf({"[stack]", "[STACK] ", " [OPTIONS]", "[PROGRAM"}),
       TReadStatus::NotProgram},
      {"header-last", "some text\n[OPTIONS]", TReadStatus::Ok},
      {"header-only", "[FILE_DESCR]\r\n", TReadStatus::Ok},
  };
  for (const auto& c : cases) {
    WriteBytes(Path(c.name), c.bytes);
    const TReadResult r = ReadProgramFile(Path(c.name));
    EXPECT_EQ(r.Status, c.status) << c.name;
    // The error text stays empty for NotProgram as well: the file could be read, so there is no
    // system reason, and the status alone tells the two outcomes apart.
    EXPECT_EQ(r.Error, QString()) << c.name;
  }
}

// A name that is not UTF-8 names the same file all the way: written, listed, read back.
TEST_F(SaveTest, NameThatIsNotUtf8RoundTrips) {
  // 0xff and 0xfe cannot occur in UTF-8 at all, and 0xd0 starts a two-byte character that the dot
  // does not complete. A decoder that put a replacement character for them would lose the name.
  const QByteArray raw = QFile::encodeName(dir.path()) + "/prog-\xff\xfe-\xd0.qv";
  const QString name = DecodeFileName(raw);
  TCalcEngine e;
  e.Reg[2] = 0.1;
  ASSERT_TRUE(SaveProgramFile(name, e, {}, {}, TSettings{}).Ok);
  struct stat st;
  EXPECT_EQ(::stat(raw.constData(), &st), 0) << "the file has exactly the bytes asked for";
  const TReadResult r = ReadProgramFile(name);
  ASSERT_EQ(r.Status, TReadStatus::Ok) << r.Error.toStdString();
  EXPECT_EQ(r.Contents.Reg[2], 0.1);
  const QStringList listed = FolderFiles(dir.path(), ".qv");
  ASSERT_EQ(listed.size(), 1);
  // The listed name has to encode back to the raw bytes, or a file picked from the list could not
  // be opened.
  EXPECT_EQ(EncodeFileName(dir.path() + '/' + listed[0]), raw);
  ::unlink(raw.constData());  // QTemporaryDir cannot name it to remove it
}

// One rule both ways: a description of 20,000 lines is written and read back whole; a file
// past the bound is neither written nor read as its start.
TEST_F(SaveTest, DescriptionsAreKeptWholeOrRefusedBothWays) {
  QStringList longDescr;
  for (int i = 0; i < 20000; ++i) longDescr << QString::number(i);
  ASSERT_TRUE(SaveProgramFile(Path("long.qv"), TCalcEngine{}, {}, longDescr, TSettings{}).Ok);
  const TReadResult back = ReadProgramFile(Path("long.qv"));
  ASSERT_EQ(back.Status, TReadStatus::Ok);
  EXPECT_EQ(DescrQtLines(back.Contents.ProgDescr), longDescr);

  QStringList huge;
  // A line takes 72 bytes with its CR LF. Taking the 33558528 of the message below as the bound, i
  // runs from 0 to 466090, and the 466,091 lines come to 33,558,552 bytes, too many even before
  // the other sections are added.
  for (int i = 0; i * 72 <= MaxFileBytes; ++i) huge << QString(70, QLatin1Char('h'));
  WriteBytes(Path("kept.qv"), "old");
  const TSaveResult refused =
      SaveProgramFile(Path("kept.qv"), TCalcEngine{}, huge, {}, TSettings{});
  EXPECT_FALSE(refused.Ok);
  EXPECT_TRUE(refused.Existed);
  EXPECT_EQ(refused.Error, TooLargeReason());
  EXPECT_EQ(ReadBytes(Path("kept.qv")), "old");

  // One section stands before the filler and one after it. A reader that stopped at the bound
  // would return the 5 and silently lose the 7, so the whole file has to be refused.
  QByteArray bytes = "[STACK]\r\n5\r\n[FILE_DESCR]\r\n";
  const QByteArray filler(1000, 'f');
  while (bytes.size() <= MaxFileBytes) bytes += filler + "\r\n";
  bytes += "[REGISTERS]\r\n7\r\n";
  WriteBytes(Path("huge.qv"), bytes);
  const TReadResult read = ReadProgramFile(Path("huge.qv"));
  EXPECT_EQ(read.Status, TReadStatus::CannotOpen);
  EXPECT_EQ(read.Error, TooLargeReason());
  // The check above compares the reason with the function that makes it; this one pins the actual
  // wording and number.
  EXPECT_EQ(read.Error.toStdString(),
            std::string(strerror(EFBIG)) + " (more than 33558528 bytes, or so many when saved)");
}

// LF-only lines grow to CR LF when saved: a file of 16 MiB of them, which reads, saves too
// (twice as large), and the saved file reads back with the same descriptions.
TEST_F(SaveTest, AnyFileReadCanBeSavedAndReadBack) {
  // The header and its LF are 13 bytes, so the file has exactly AlwaysReadBytes bytes, and each LF
  // after the header is an empty description line.
  WriteBytes(Path("lf.qv"), "[PROG_DESCR]\n" + QByteArray(qsizetype(AlwaysReadBytes) - 13, '\n'));
  const TReadResult read = ReadProgramFile(Path("lf.qv"));
  ASSERT_EQ(read.Status, TReadStatus::Ok) << read.Error.toStdString();
  TCalcEngine e;
  ApplyToEngine(read.Contents, e);
  const QByteArray bytes = QByteArray::fromStdString(
      FormatProgramText(e, read.Contents.FileDescr, read.Contents.ProgDescr, TSettings{}));
  // Each LF becomes two bytes: 16 MiB is 16,777,216 bytes, and twice that is 33,554,432, which is
  // 4096 below the 33558528 of the size message. The save that follows relies on that margin for
  // the other sections.
  EXPECT_GT(bytes.size(), qsizetype(AlwaysReadBytes));
  const TSaveResult saved = WriteProgramFile(Path("lf.qv"), bytes);
  ASSERT_TRUE(saved.Ok) << saved.Error.toStdString();
  const TReadResult back = ReadProgramFile(Path("lf.qv"));
  ASSERT_EQ(back.Status, TReadStatus::Ok) << back.Error.toStdString();
  EXPECT_EQ(back.Contents.ProgDescr, read.Contents.ProgDescr);
}

TEST(DescrView, ShowsTheWholeDescriptionOrItsStart) {
  const TDescrLines few{"a", "", "б"};
  const TDescrView whole = DescrView(few);
  EXPECT_EQ(whole.Text, QString::fromUtf8("a\n\nб"));
  EXPECT_TRUE(whole.Whole);

  TDescrLines many;
  // The loop includes its bound, so there is one line more than may be shown, and each line's text
  // is its own index.
  for (int i = 0; i <= MaxShownLines; ++i) many.push_back(std::to_string(i));
  const TDescrView start = DescrView(many);
  EXPECT_FALSE(start.Whole);
  // MaxShownLines lines are joined by one line feed fewer. Counting from 0, the last one shown is
  // number MaxShownLines - 1.
  EXPECT_EQ(start.Text.count('\n'), MaxShownLines - 1);
  EXPECT_TRUE(start.Text.endsWith(QString::number(MaxShownLines - 1)));

  // Long lines: cut at the byte bound, never inside a character.
  const TDescrLines wide{std::string(size_t(MaxShownBytes) - 1, 'x') + "яя"};
  // In UTF-8 each я takes two bytes. After MaxShownBytes - 1 letters x just one byte is left, so
  // the first я does not fit and the cut falls before it, one byte short of the bound.
  const TDescrView cut = DescrView(wide);
  EXPECT_FALSE(cut.Whole);
  EXPECT_EQ(cut.Text, QString(MaxShownBytes - 1, 'x'));
  // Single-byte characters can be cut anywhere, so here the text fills the bound exactly.
  EXPECT_EQ(DescrView(QString(MaxShownBytes + 1, 'p')).Text.size(), MaxShownBytes);
  EXPECT_TRUE(DescrView(QStringLiteral("p\nq")).Whole);
}

TEST(DescrLines, MemoTextAndLinesConvertBothWays) {
  // Empty text gives no lines, not one empty line, while a final LF does open an empty last line.
  // The CR after b goes although no LF follows it, because it ends the text; a CR inside a line
  // stays.
  const struct {
    QString text;
    TDescrLines lines;
  } cases[] = {
      {"", {}},
      {"a", {"a"}},
      {"a\n", {"a", ""}},
      {"a\r\nb\r", {"a", "b"}},  // a CR that ends a line goes
      {"a\rb", {"a\rb"}},
      {QString::fromUtf8("ж\n\nz"), {"ж", "", "z"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text.toStdString());
    EXPECT_EQ(DescrUtf8LinesFromText(c.text), c.lines);
    // The direct way to UTF-8 lines and the way through Qt strings must agree, or the same memo
    // would be saved differently depending on the path taken.
    EXPECT_EQ(DescrUtf8LinesFromText(c.text), DescrFromQtLines(DescrLinesFromText(c.text)));
  }
  EXPECT_EQ(DescrTextFromLines(TDescrLines{"a", "", "b"}), "a\n\nb");
}

TEST_F(SaveTest, PreviewShowsTheFileDescriptionWithWholeLines) {
  const QString l100(100, QLatin1Char('w'));
  const QStringList descr = {QString::fromUtf8("Первая"), l100, ""};
  ASSERT_TRUE(SaveProgramFile(Path("p.qv"), TCalcEngine{}, descr, {"other"}, TSettings{}).Ok);
  // The preview ends every line with a line feed, the last one too, so the empty third line shows
  // as a second line feed at the end.
  EXPECT_EQ(ReadFileDescr(Path("p.qv")), QString::fromUtf8("Первая\n") + l100 + "\n\n");

  // The description runs to the next header or the end of the file, whichever comes first; a last
  // line without a line end is given one, and of two such sections the first counts.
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
  // 30 lines of 100,002 bytes with their line ends, about 3 MB in all, to run past the preview's
  // bound.
  for (int i = 0; i < 30; ++i) bytes += line + "\r\n";
  const QString preview = ExtractFileDescr(bytes);
  EXPECT_LE(preview.size(), MaxPreviewBytes + 1);
  // The lower bound matters as well: a description that is too long is cut, not dropped.
  EXPECT_GE(preview.size(), MaxPreviewBytes);
}

TEST(IsSettingsFileName, ComparesTheNamePartExactly) {
  // A slash, a backslash and a drive's colon each end the folder part. What remains must match in
  // case and length, so a trailing space or a folder of that name does not count.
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
  // Kept out of the table because it does not convert back: the CR is gone, and joining the lines
  // would give a plain LF.
  EXPECT_EQ(DescrLinesFromText("a\r\nb"), (QStringList{"a", "b"}));
}

}  // namespace
