// Programs as text through the calculator: listing files in and out, listings and numbers
// pasted, the number copied; every refusal changes nothing.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>
#include <cmath>
#include <cstring>

#include "calculator.h"
#include "key_table.h"
#include "listing_messages.h"
#include "machine_access.h"
#include "number_text.h"
#include "program_file.h"
#include "scripted_dialogs.h"

namespace {

using namespace keys;

// Runs listing import and export, pasting, and number copying against a real calculator whose
// dialogs are scripted and whose files live in a temporary folder. A test first queues the box it
// expects, then makes the call that raises it, and last checks the result together with the
// engine's memory, registers and X. Steps where no box may appear queue nothing. Leftover boxes
// fail the test at teardown, so a question that silently disappeared is noticed too.
class ListingOpsTest : public ::testing::Test {
 protected:
  // A fatal failure here keeps the test body from running with paths in a folder that was not
  // created.
  void SetUp() override { ASSERT_TRUE(dir.isValid()); }
  void TearDown() override { EXPECT_EQ(dialogs.Pending(), 0u) << "a scripted box never came"; }
  // Returns the full path of the new file. The QFile is closed by its destructor on return, so the
  // bytes are on disk before the caller imports them. The check is EXPECT because ASSERT cannot be
  // used in a function that returns a value.
  QString Write(const char* name, const QByteArray& text) {
    const QString path = dir.filePath(QString::fromLatin1(name));
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text);
    return path;
  }
  void ExpectListingError(const QString& text) {
    dialogs.ExpectError(text, QStringLiteral("Ошибка в листинге"));
  }

  QTemporaryDir dir;
  TScriptedDialogs dialogs;
  // Built from a reference to `dialogs`, so it must be declared after it: members are constructed
  // in this order and destroyed in reverse.
  TCalculator calc{dialogs};
};

TEST_F(ListingOpsTest, ImportReplacesProgramAndDescriptionOnly) {
  // Step 50 lies far beyond the three-step listing, so it shows whether the import clears what it
  // does not overwrite. The register, X, file description and file name set next are the things
  // that must survive.
  TMachineAccess::Engine(calc).Prog[50] = 0x13;
  calc.Core().SetRegister(0, 3);
  TMachineAccess::Engine(calc).X = 7;
  calc.Core().SetFileDescr({"file"});
  calc.Files().SetCurFileName(dir.filePath("prog.qv"));
  // Has to follow the setup changes: the import then meets a saved state and asks nothing, and the
  // unsaved state checked below can only come from the import itself.
  calc.Core().MarkSaved();
  const QString path = Write("sq.txt", "; Квадрат регистра 0\n00. ИП0\n01. F x^2\n02. С/П\n");
  ASSERT_TRUE(calc.Files().ImportListingFile(path));
  EXPECT_EQ(calc.Core().Engine().Prog[0], 0x60);
  EXPECT_EQ(calc.Core().Engine().Prog[1], 0x22);
  EXPECT_EQ(calc.Core().Engine().Prog[2], 0x50);
  EXPECT_EQ(calc.Core().Engine().Prog[50], 0) << "the rest of program memory is emptied";
  EXPECT_EQ(calc.Core().ProgDescr(), (std::vector<std::string>{"Квадрат регистра 0"}));
  EXPECT_EQ(calc.Core().FileDescr(), (std::vector<std::string>{"file"}));
  EXPECT_EQ(calc.Core().Engine().Reg[0], 3);
  EXPECT_EQ(calc.Core().Engine().X, 7);
  EXPECT_FALSE(calc.Core().Saved()) << "an import is a change to save";
  EXPECT_EQ(calc.Files().CurFileName(), dir.filePath("prog.qv"))
      << "a listing never becomes the save target";

  calc.Core().PressKey(RunStop);  // С/П runs it: 3² = 9
  // X still held 7 before the run, so 9 rather than 49 shows that the program recalled register 0
  // before squaring.
  calc.Core().RunToStop(100);
  EXPECT_EQ(calc.Core().Engine().X, 9);
}

TEST_F(ListingOpsTest, ImportReportsAnErrorWhateverIsUnsavedAndAsksBeforeReplacing) {
  calc.Files().SetCurFileName(dir.filePath("prog.qv"));
  calc.Core().SetRegister(1, 1);  // unsaved
  // Marks the program in memory, so that each refused import below can be seen to have left step 0
  // alone.
  TMachineAccess::Engine(calc).Prog[0] = 0x13;
  // A listing with an error is reported and asks nothing: nothing would be replaced.
  const QString bad = Write("bad.txt", "00. ИП0\n01. F x^2\n03. С/П\n");
  // Steps 00 and 01 are read, so the third line must be numbered 02; its 03 is refused at the
  // position where the number starts.
  ExpectListingError(
      QStringLiteral("Строка 3, позиция 1: найдено «03.», а нужно: номер шага 02 (не пропущена ли "
                     "строка?)."));
  EXPECT_FALSE(calc.Files().ImportListingFile(bad));
  EXPECT_EQ(calc.Core().Engine().Prog[0], 0x13);
  // A listing that cannot be read is named with the system's reason.
  dialogs.ExpectError(
      QStringLiteral("Файл не открывается.\n«%1»: %2")
          .arg(dir.filePath("missing.txt"), QString::fromLocal8Bit(strerror(ENOENT))),
      QStringLiteral("Ошибка открытия"));
  EXPECT_FALSE(calc.Files().ImportListingFile(dir.filePath("missing.txt")));
  // A folder with a listing's suffix exists but cannot be read as a file, which gives a different
  // system reason from the missing file above.
  QDir(dir.path()).mkdir("folder.txt");
  dialogs.ExpectError(
      QStringLiteral("Файл не открывается.\n«%1»: %2")
          .arg(dir.filePath("folder.txt"), QString::fromLocal8Bit(strerror(EISDIR))),
      QStringLiteral("Ошибка открытия"));
  EXPECT_FALSE(calc.Files().ImportListingFile(dir.filePath("folder.txt")));

  // A good one asks first: Cancel keeps program memory, «Не сохранять» replaces it.
  const QString good = Write("good.txt", "00. С/П\n");
  dialogs.ExpectSaveChanges("prog.qv", TSaveAnswer::Cancel);
  EXPECT_FALSE(calc.Files().ImportListingFile(good));
  EXPECT_EQ(calc.Core().Engine().Prog[0], 0x13);
  dialogs.ExpectSaveChanges("prog.qv", TSaveAnswer::Discard);
  EXPECT_TRUE(calc.Files().ImportListingFile(good));
  EXPECT_EQ(calc.Core().Engine().Prog[0], 0x50);
  // The name was only assigned, and no such file was ever created, so its absence shows that
  // discarding did not save the old program on the way.
  EXPECT_FALSE(QFile::exists(dir.filePath("prog.qv")));
}

TEST_F(ListingOpsTest, ExportAsProposesTheProgramsNameWithTxt) {
  calc.Core().LoadListing(ImportListing("С/П").Listing);
  const QString caption = QStringLiteral("Экспорт листинга");
  // gcd.qv proposes gcd.txt in the folder given; the settings file or none a neutral name.
  calc.Files().SetCurFileName(dir.filePath("gcd.qv"));
  // The second argument is the path the dialog should propose. The folder "sub" is never created:
  // it only has to appear in the proposal, since the dialog is cancelled.
  dialogs.ExpectSaveName(caption, dir.filePath("sub/gcd.txt"), QString());
  EXPECT_FALSE(calc.Files().ExportListingAs(dir.filePath("sub")));
  dialogs.ExpectSaveName(caption, dir.filePath("gcd.txt"), QString());
  EXPECT_FALSE(calc.Files().ExportListingAs());
  calc.Files().SetCurFileName(dir.filePath("QV27.qv"));
  dialogs.ExpectSaveName(caption, dir.filePath("program.txt"), QString());
  EXPECT_FALSE(calc.Files().ExportListingAs());
  EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty()) << "cancelled: nothing written";

  // The chosen name gets ".txt" when it has no suffix; an existing file is asked about.
  dialogs.ExpectSaveName(caption, QString(), dir.filePath("out"));
  // No overwrite question is queued, because out.txt does not exist until this export creates it.
  EXPECT_TRUE(calc.Files().ExportListingAs());
  EXPECT_TRUE(QFile::exists(dir.filePath("out.txt")));
  // Export must ask even with this flag at 0, and must leave it at 0, so the flag neither silences
  // the question nor is changed by it.
  calc.Files().State().AskOverwrite = 0;  // even right after the unsaved-changes question
  dialogs.ExpectSaveName(caption, QString(), dir.filePath("out.txt"));
  dialogs.ExpectAsk(msg::Overwrite(QStringLiteral("out.txt")),
                    QStringLiteral("Файл уже существует"), false);
  EXPECT_FALSE(calc.Files().ExportListingAs());
  EXPECT_EQ(calc.Files().State().AskOverwrite, 0);
}

TEST_F(ListingOpsTest, ExportWritesTheListingAndAsksBeforeReplacing) {
  calc.Core().LoadListing(ImportListing("; Сумма\nИП0 F x^2 С/П").Listing);
  const QString path = dir.filePath("out.txt");
  ASSERT_TRUE(calc.Files().ExportListingFile(path));
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  // The listing was loaded as "ИП0 F x^2" but comes out as "П→X 0" and "F x²" with step numbers
  // and hex codes: the text is rebuilt from the program, not copied from the source.
  EXPECT_EQ(f.readAll().toStdString(), "; Сумма\n00  60  П→X 0\n01  22  F x²\n02  50  С/П\n");
  // Closed before the next export, and because the same QFile object is opened again later;
  // opening one that is already open fails.
  f.close();

  calc.Core().SetKeyNotation(1);  // the alternative notation names the keys its own way
  dialogs.ExpectAsk(msg::Overwrite(QStringLiteral("out.txt")),
                    QStringLiteral("Файл уже существует"), true);
  ASSERT_TRUE(calc.Files().ExportListingFile(path));
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QByteArray alternative = f.readAll();
  f.close();
  EXPECT_TRUE(alternative.contains("00  60  ИП 0")) << alternative.toStdString();

  dialogs.ExpectAsk(msg::Overwrite(QStringLiteral("out.txt")),
                    QStringLiteral("Файл уже существует"), false);
  // Loads a different program before the declined export. Without this, a file wrongly rewritten
  // would hold the same text and the comparison below would still pass.
  calc.Core().LoadListing(ImportListing("С/П").Listing);
  EXPECT_FALSE(calc.Files().ExportListingFile(path));
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), alternative) << "declined: the file stays";
}

// A pasted listing asks one question at most: none into empty memory, the unsaved-changes
// question over a changed program, «Заменить программу в памяти?» over a saved one.
TEST_F(ListingOpsTest, PastedListingAsksOneQuestionAtMost) {
  EXPECT_TRUE(calc.PasteListing(QStringLiteral("П→X 0 F x² С/П")));
  EXPECT_EQ(calc.Core().Engine().Prog[1], 0x22);
  // Puts the next paste in the saved case, so it gets the replace question and not the one about
  // unsaved changes.
  calc.Core().MarkSaved();

  dialogs.ExpectAsk(QStringLiteral("Заменить программу в памяти?"),
                    QStringLiteral("Вставка программы"), false);
  EXPECT_FALSE(calc.PasteListing(QStringLiteral("С/П")));
  EXPECT_EQ(calc.Core().Engine().Prog[1], 0x22);

  // Positions count characters, not bytes: "С/П" and the blank take four, so "qqq" starts at 5,
  // while in UTF-8 bytes it would start at 7.
  ExpectListingError(
      QStringLiteral("Строка 1, позиция 5: найдено «qqq», а нужно: название клавиши."));
  EXPECT_FALSE(calc.PasteListing(QStringLiteral("С/П qqq")));
  EXPECT_EQ(calc.Core().Engine().Prog[0], 0x60);

  // Unsaved changes: only their question; Cancel keeps the program, Save writes it first.
  calc.Files().SetCurFileName(dir.filePath("p.qv"));
  // Any change counts, not just one to the program: setting a register is enough to bring the
  // unsaved-changes question.
  calc.Core().SetRegister(2, 2);
  dialogs.ExpectSaveChanges("p.qv", TSaveAnswer::Cancel);
  EXPECT_FALSE(calc.PasteListing(QStringLiteral("С/П")));
  EXPECT_EQ(calc.Core().Engine().Prog[0], 0x60);
  dialogs.ExpectSaveChanges("p.qv", TSaveAnswer::Save);
  EXPECT_TRUE(calc.PasteListing(QStringLiteral("С/П")));
  EXPECT_EQ(calc.Core().Engine().Prog[0], 0x50);
  // The file holds the old first step, 0x60, while memory already holds the new 0x50, which proves
  // the save came before the replacement.
  EXPECT_EQ(ReadProgramFile(dir.filePath("p.qv")).Contents.Prog[0], 0x60) << "saved first";
  // The paste into empty memory showed none; the declined, faulty, cancelled and saved ones showed
  // one each. Saving under the existing name p.qv added no box.
  EXPECT_EQ(dialogs.Shown().size(), 4u) << "one box per paste";
}

TEST_F(ListingOpsTest, PasteTakesANumberOrOffersAListing) {
  EXPECT_TRUE(calc.Paste(QStringLiteral("2,5")));
  EXPECT_EQ(calc.Core().Engine().X, 2.5);
  // The number pasted above already counts as an unsaved change, yet nothing is asked, because
  // there is no program to lose.
  EXPECT_TRUE(calc.Paste(QStringLiteral("00. П→X 0\n01. С/П\n")));  // empty memory: no question
  EXPECT_EQ(calc.Core().Engine().Prog[1], 0x50);
  EXPECT_EQ(calc.Core().Engine().X, 2.5);
  calc.Core().MarkSaved();
  dialogs.ExpectAsk(QStringLiteral("Заменить программу в памяти?"),
                    QStringLiteral("Вставка программы"), false);
  EXPECT_FALSE(calc.Paste(QStringLiteral("С/П")));
  EXPECT_EQ(calc.Core().Engine().Prog[0], 0x60);
  // "С/П qqq" gets the detailed listing error from PasteListing, but here, where a number was
  // equally possible, the plain message about a missing number.
  for (const char* neither : {"", "hello", "С/П qqq"}) {
    SCOPED_TRACE(neither);
    dialogs.ExpectError(QStringLiteral("В буфере обмена нет числа."), QStringLiteral("Вставка"));
    EXPECT_FALSE(calc.Paste(QString::fromUtf8(neither)));
  }
  EXPECT_EQ(calc.Core().Engine().X, 2.5);
  EXPECT_EQ(calc.Core().Engine().Prog[0], 0x60);
}

TEST_F(ListingOpsTest, PastedNumbersTakeEitherSeparatorAndRefuseTheRest) {
  const struct {
    const char* text;
    double value;
  } good[] = {
      {"2.5", 2.5}, {"2,5", 2.5}, {"  -1,5e-3 ", -1.5e-3}, {"1E+10", 1e10},      {"+7", 7},
      {".5", 0.5},  {"3.", 3},    {"6,02e23", 6.02e23},    {"\n 2,5 \r\n", 2.5}, {"\t7\n", 7}};
  for (const auto& c : good) {
    SCOPED_TRACE(c.text);
    // Reset on every pass, so that the unsaved state checked below is due to this paste and not to
    // an earlier one.
    calc.Core().MarkSaved();
    EXPECT_TRUE(calc.PasteNumber(QString::fromUtf8(c.text)));
    EXPECT_EQ(calc.Core().Engine().X, c.value);
    EXPECT_FALSE(calc.Core().Saved());
    // Ctrl+V's way: a number, never a listing, whatever blanks are around it.
    calc.Core().SetStackValue(TCalculatorCore::TStackField::X, 0);
    EXPECT_TRUE(calc.Paste(QString::fromUtf8(c.text)));
    EXPECT_EQ(calc.Core().Engine().X, c.value);
  }
  calc.PasteNumber(QStringLiteral("42"));
  // Among these, "1e" lacks exponent digits, "1e999" exceeds the range of a double, and "12 34"
  // has a blank inside the number, where only surrounding blanks are accepted.
  for (const char* bad : {"", "abc", "1,2,3", "1.2.3", "1e", "--1", "1e999", "12 34", "0x10"}) {
    SCOPED_TRACE(bad);
    dialogs.ExpectError(QStringLiteral("В буфере обмена нет числа."), QStringLiteral("Вставка"));
    EXPECT_FALSE(calc.PasteNumber(QString::fromUtf8(bad)));
    EXPECT_EQ(calc.Core().Engine().X, 42) << "nothing changes";
  }
}

TEST_F(ListingOpsTest, CopiedNumberIsWhatTheIndicatorShows) {
  // Explicit locales keep the result independent of the machine's settings. Only the decimal
  // separator differs: 12345,678 gets no grouping blank.
  const QLocale russian(QLocale::Russian, QLocale::Russia);
  const struct {
    double x;
    const char* c;
    const char* ru;
  } cases[] = {{-0.125, "-1.25E-01", "-1,25E-01"},  // below 1 the indicator shows an exponent
               {1.0 / 3, "3.3333333E-01", "3,3333333E-01"},
               {12345.678, "12345.678", "12345,678"},
               {1.7112245242814131e98, "1.7112245E98", "1,7112245E98"},
               {-2.5e-7, "-2.5E-07", "-2,5E-07"},
               {42, "42", "42"},
               {0, "0", "0"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.c);
    calc.Core().SetStackValue(TCalculatorCore::TStackField::X, c.x);
    EXPECT_EQ(calc.CopyNumber(QLocale::c()), c.c);
    EXPECT_EQ(calc.CopyNumber(russian), c.ru);
    // What is copied pastes back as the number shown.
    EXPECT_TRUE(calc.PasteNumber(calc.CopyNumber(QLocale::c())));
  }
  calc.Core().PressKey(D1);  // the number being keyed, as it stands
  calc.Core().PressKey(D2);
  EXPECT_EQ(calc.CopyNumber(QLocale::c()), "12");
}

}  // namespace

namespace {

// Numbers in a listing's error are grouped as the run report's are: line 12 345.
TEST_F(ListingOpsTest, ErrorNumbersAreGroupedInThrees) {
  QByteArray text;
  for (int i = 0; i < 12344; ++i) text += "; comment\n";
  text += "С/П qqq\n";
  const TListingImport read = ImportListing(text.toStdString());
  ASSERT_FALSE(read.Ok);
  EXPECT_EQ(read.Error.Line, 12345);
  // Searching backwards from position 0 can match only at the start, so this tests the prefix and
  // leaves the rest of the message open. The group separator is a no-break space.
  EXPECT_EQ(ListingErrorMessage(read.Error).rfind("Строка 12\u00A0345, позиция 5: ", 0), 0u)
      << ListingErrorMessage(read.Error);
}

// A text past the bound is refused with its size, from the clipboard and from a file alike,
// and a long word is quoted shortly; program memory stays.
TEST_F(ListingOpsTest, OverlongTextIsRefusedWithAShortMessage) {
  TMachineAccess::Engine(calc).Prog[3] = 0x13;
  // One byte per letter makes 10 × 1024 × 1024 = 10 485 760 bytes, the size the message must
  // quote; the bound is 256 × 1024 = 262 144.
  const QString huge(10 * 1024 * 1024, QLatin1Char('z'));
  ExpectListingError(QStringLiteral(
      "Текст слишком длинный для листинга: 10\u00A0485\u00A0760 байт, а можно не больше "
      "262\u00A0144."));
  EXPECT_FALSE(calc.PasteListing(huge));

  // The file has 20 971 520 bytes, but the size reported is the bound plus one, unlike the
  // clipboard case, which gives the full length.
  ExpectListingError(
      QStringLiteral("Текст слишком длинный для листинга: 262\u00A0145 байт, а можно не больше "
                     "262\u00A0144."));
  EXPECT_FALSE(
      calc.Files().ImportListingFile(Write("huge.txt", QByteArray(20 * 1024 * 1024, ' '))));

  // 200 000 letters are within the bound, so the text is parsed and fails as an unknown key name;
  // the message quotes the first 40 letters and an ellipsis.
  ExpectListingError(
      QStringLiteral("Строка 1, позиция 1: найдено «%1…», а нужно: название клавиши.")
          .arg(QString(40, QLatin1Char('z'))));
  EXPECT_FALSE(calc.PasteListing(QString(200000, QLatin1Char('z'))));
  EXPECT_EQ(calc.Core().Engine().Prog[3], 0x13);
}

}  // namespace
