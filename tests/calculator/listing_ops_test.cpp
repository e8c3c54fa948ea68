// Programs as text through the calculator: listing files in and out, listings and numbers
// pasted, the number copied; every refusal changes nothing.
#include <gtest/gtest.h>

#include <QFile>
#include <QLocale>
#include <QTemporaryDir>
#include <cmath>

#include "calculator.h"
#include "key_table.h"
#include "number_text.h"
#include "scripted_dialogs.h"

namespace {

using namespace keys;

class ListingOpsTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(dir.isValid()); }
  void TearDown() override { EXPECT_EQ(dialogs.Pending(), 0u) << "a scripted box never came"; }
  QString Write(const char* name, const QByteArray& text) {
    const QString path = dir.filePath(QString::fromLatin1(name));
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text);
    return path;
  }
  void ExpectListingError(const QString& text) {
    dialogs.ExpectError(text, QStringLiteral("Ошибка в листинге."));
  }

  QTemporaryDir dir;
  TScriptedDialogs dialogs;
  TCalculator calc{dialogs};
};

TEST_F(ListingOpsTest, ImportReplacesProgramAndDescriptionOnly) {
  calc.Engine.Prog[50] = 0x13;
  calc.SetRegister(0, 3);
  calc.Engine.X = 7;
  calc.FileDescr = QStringList{"file"};
  calc.MarkSaved();
  const QString path = Write("sq.txt", "; Квадрат регистра 0\n00. ИП0\n01. F x^2\n02. С/П\n");
  ASSERT_TRUE(calc.ImportListingFile(path));
  EXPECT_EQ(calc.Engine.Prog[0], 0x60);
  EXPECT_EQ(calc.Engine.Prog[1], 0x22);
  EXPECT_EQ(calc.Engine.Prog[2], 0x50);
  EXPECT_EQ(calc.Engine.Prog[50], 0) << "the rest of program memory is emptied";
  EXPECT_EQ(calc.ProgDescr, QStringList{"Квадрат регистра 0"});
  EXPECT_EQ(calc.FileDescr, QStringList{"file"});
  EXPECT_EQ(calc.Engine.Reg[0], 3);
  EXPECT_EQ(calc.Engine.X, 7);
  EXPECT_FALSE(calc.Saved()) << "an import is a change to save";
  EXPECT_EQ(calc.CurFileName(), "QV27.qv") << "a listing never becomes the save target";

  calc.PressKey(RunStop);  // С/П runs it: 3² = 9
  calc.RunToStop(100);
  EXPECT_EQ(calc.Engine.X, 9);
}

TEST_F(ListingOpsTest, ImportAsksAboutUnsavedChangesAndAnErrorChangesNothing) {
  calc.SetRegister(1, 1);  // unsaved
  calc.Engine.Prog[0] = 0x13;
  const QString path = Write("bad.txt", "00. ИП0\n01. F x^2\n03. С/П\n");
  dialogs.ExpectAsk(QStringLiteral("Сохранить изменения в файл?"),
                    QStringLiteral("Изменения не сохранены"), false);
  ExpectListingError(
      QStringLiteral("Строка 3, позиция 1: найдено «03.», а нужно: номер шага 02 (не пропущена ли "
                     "строка?)."));
  EXPECT_FALSE(calc.ImportListingFile(path));
  EXPECT_EQ(calc.Engine.Prog[0], 0x13);

  dialogs.ExpectAsk(QStringLiteral("Сохранить изменения в файл?"),
                    QStringLiteral("Изменения не сохранены"), false);
  dialogs.ExpectError(QStringLiteral("Файл не открывается."), QStringLiteral("Ошибка открытия."));
  EXPECT_FALSE(calc.ImportListingFile(dir.filePath("missing.txt")));
}

TEST_F(ListingOpsTest, ExportWritesTheListingAndAsksBeforeReplacing) {
  calc.ImportListing(ImportListing("; Сумма\nИП0 F x^2 С/П").Listing);
  const QString path = dir.filePath("out.txt");
  ASSERT_TRUE(calc.ExportListingFile(path));
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll().toStdString(), "; Сумма\n00  60  П→X 0\n01  22  F x²\n02  50  С/П\n");
  f.close();

  calc.SetKeyNotation(1);  // the alternative notation names the keys its own way
  dialogs.ExpectAsk(QStringLiteral("Перезаписать существующий файл?"),
                    QStringLiteral("Файл уже существует"), true);
  ASSERT_TRUE(calc.ExportListingFile(path));
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QByteArray alternative = f.readAll();
  f.close();
  EXPECT_TRUE(alternative.contains("00  60  ИП 0")) << alternative.toStdString();

  dialogs.ExpectAsk(QStringLiteral("Перезаписать существующий файл?"),
                    QStringLiteral("Файл уже существует"), false);
  calc.ImportListing(ImportListing("С/П").Listing);
  EXPECT_FALSE(calc.ExportListingFile(path));
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), alternative) << "declined: the file stays";
}

TEST_F(ListingOpsTest, PastedListingAsksOnlyWhenProgramMemoryHoldsSomething) {
  EXPECT_TRUE(calc.PasteListing(QStringLiteral("П→X 0 F x² С/П")));
  EXPECT_EQ(calc.Engine.Prog[1], 0x22);

  dialogs.ExpectAsk(QStringLiteral("Заменить программу в памяти?"),
                    QStringLiteral("Вставка программы"), false);
  EXPECT_FALSE(calc.PasteListing(QStringLiteral("С/П")));
  EXPECT_EQ(calc.Engine.Prog[1], 0x22);

  ExpectListingError(
      QStringLiteral("Строка 1, позиция 5: найдено «qqq», а нужно: название клавиши."));
  EXPECT_FALSE(calc.PasteListing(QStringLiteral("С/П qqq")));
  EXPECT_EQ(calc.Engine.Prog[0], 0x60);
}

TEST_F(ListingOpsTest, PastedNumbersTakeEitherSeparatorAndRefuseTheRest) {
  const struct {
    const char* text;
    double value;
  } good[] = {{"2.5", 2.5}, {"2,5", 2.5}, {"  -1,5e-3 ", -1.5e-3}, {"1E+10", 1e10}, {"+7", 7},
              {".5", 0.5},  {"3.", 3},    {"6,02e23", 6.02e23}};
  for (const auto& c : good) {
    SCOPED_TRACE(c.text);
    calc.MarkSaved();
    EXPECT_TRUE(calc.PasteNumber(QString::fromUtf8(c.text)));
    EXPECT_EQ(calc.Engine.X, c.value);
    EXPECT_FALSE(calc.Saved());
  }
  calc.PasteNumber(QStringLiteral("42"));
  for (const char* bad : {"", "abc", "1,2,3", "1.2.3", "1e", "--1", "1e999", "12 34", "0x10"}) {
    SCOPED_TRACE(bad);
    dialogs.ExpectError(QStringLiteral("В буфере обмена нет числа."), QStringLiteral("Вставка"));
    EXPECT_FALSE(calc.PasteNumber(QString::fromUtf8(bad)));
    EXPECT_EQ(calc.Engine.X, 42) << "nothing changes";
  }
}

TEST_F(ListingOpsTest, CopiedNumberIsWhatTheXFieldShows) {
  calc.PasteNumber(QStringLiteral("-0.125"));
  EXPECT_EQ(calc.CopyNumber(QLocale(QLocale::Russian, QLocale::Russia)), "-0,125");
  EXPECT_EQ(calc.CopyNumber(QLocale::c()), "-0.125");
  EXPECT_EQ(calc.CopyNumber(QLocale::c()), FormatValue(calc.Engine.X, QLocale::c()));
}

}  // namespace

namespace {

// A text past the bound is refused with its size, from the clipboard and from a file alike,
// and a long word is quoted shortly; program memory stays.
TEST_F(ListingOpsTest, OverlongTextIsRefusedWithAShortMessage) {
  calc.Engine.Prog[3] = 0x13;
  const QString huge(10 * 1024 * 1024, QLatin1Char('z'));
  ExpectListingError(QStringLiteral(
      "Текст слишком длинный для листинга: 10485760 байт, а можно не больше 262144."));
  EXPECT_FALSE(calc.PasteListing(huge));

  ExpectListingError(
      QStringLiteral("Текст слишком длинный для листинга: 262145 байт, а можно не больше 262144."));
  EXPECT_FALSE(calc.ImportListingFile(Write("huge.txt", QByteArray(20 * 1024 * 1024, ' '))));

  ExpectListingError(
      QStringLiteral("Строка 1, позиция 1: найдено «%1…», а нужно: название клавиши.")
          .arg(QString(40, QLatin1Char('z'))));
  EXPECT_FALSE(calc.PasteListing(QString(200000, QLatin1Char('z'))));
  EXPECT_EQ(calc.Engine.Prog[3], 0x13);
}

}  // namespace
