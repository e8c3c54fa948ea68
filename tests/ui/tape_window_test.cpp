// The result tape's window: one line per stop of a program at speeds 0 and 10, the same lines
// the runner writes (the golden case's); breakpoint and user lines; the PC keys; copying,
// clearing and saving as text or CSV; the zoom.
#include "tape_window.h"

#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QListView>
#include <QPushButton>
#include <QToolButton>

#include "file_access.h"
#include "ui_fixture.h"

namespace {

const QString kGoldenCase = QStringLiteral(QV27_SOURCE_DIR "/tests/golden/tape-five-stops");

class TapeWindowTest : public WindowTest {
 protected:
  void BeforeStart() override { QGuiApplication::clipboard()->clear(); }
  TTapeWindow& Tape() { return *form->MemoTab()->TapeView(); }
  QStringList Rows() {
    QStringList rows;
    QAbstractItemModel* m = Tape().List->model();
    for (int r = 0; r < m->rowCount(); ++r) rows << m->data(m->index(r, 0)).toString();
    return rows;
  }
  void ImportFiveStops() {
    calc->Core().MarkSaved();  // nothing to ask about
    ASSERT_TRUE(calc->Files().ImportListingFile(kGoldenCase + QStringLiteral("/five-stops.txt")));
  }
  // С/П on the face, then the run to its stop.
  void RunToAStop() {
    Click(keys::RunStop);
    ASSERT_TRUE(WaitFor([&] { return !calc->Core().Running(); }, 10000));
  }
  QByteArray ReadAll(const QString& path) {
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    return f.readAll();
  }
};

TEST_F(TapeWindowTest, EveryStopIsALineAtSpeedsZeroAndTenAsTheRunnerWritesIt) {
  // The golden case's output: the indicator line, then the tape.
  QStringList runner = QString::fromUtf8(ReadAll(kGoldenCase + QStringLiteral("/expected")))
                           .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  ASSERT_GT(runner.size(), 2);
  runner.removeFirst();

  form->MemoTab()->TapeButton()->click();
  ASSERT_TRUE(Tape().isVisible());
  for (int speed : {0, 10}) {
    SCOPED_TRACE(speed);
    calc->Core().SetSpeed(speed);
    calc->Core().ClearTape();
    EXPECT_TRUE(Rows().isEmpty());
    ImportFiveStops();
    for (int stop = 0; stop < 6; ++stop) RunToAStop();
    EXPECT_EQ(Rows(), runner);
    EXPECT_EQ(Rows().join(QLatin1Char('\n')) + QLatin1Char('\n'),
              QString::fromStdString(calc->Core().TapeText()));
  }
}

TEST_F(TapeWindowTest, BreakpointAndUserLines) {
  ImportFiveStops();
  calc->Core().ClearTape();
  ASSERT_TRUE(calc->Core().SetBreakpoint(6, true));
  RunToAStop();
  Tape().PutButton->click();
  // Ctrl+L on the calculator window is «На ленту» too; Ctrl+Shift+L opens the tape.
  form->MainPanel()->setFocus();
  QTest::keyClick(form->MainPanel(), Qt::Key_L, Qt::ControlModifier);
  EXPECT_FALSE(Tape().isVisible());
  QTest::keyClick(form->MainPanel(), Qt::Key_L, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_TRUE(Tape().isVisible());
  EXPECT_EQ(Rows(), (QStringList{QStringLiteral("Точка останова, шаг 06: 3  X = 3"),
                                 QStringLiteral("На ленту: 3  X = 3"),
                                 QStringLiteral("На ленту: 3  X = 3")}));
}

TEST_F(TapeWindowTest, CopyClearAndSave) {
  ImportFiveStops();
  for (int stop = 0; stop < 3; ++stop) RunToAStop();
  Tape().Open();
  const QStringList rows = Rows();
  ASSERT_EQ(rows.size(), 4);

  Tape().List->setCurrentIndex(Tape().List->model()->index(2, 0));
  Tape().CopyButton->click();
  EXPECT_EQ(QGuiApplication::clipboard()->text(), rows[2] + QLatin1Char('\n'));
  Tape().List->selectAll();
  Tape().CopyButton->click();
  EXPECT_EQ(QGuiApplication::clipboard()->text(), rows.join(QLatin1Char('\n')) + QLatin1Char('\n'));
  QGuiApplication::clipboard()->clear();
  Tape().CopyAllButton->click();
  EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), calc->Core().TapeText());

  const QString text = QDir::current().filePath(QStringLiteral("tape.txt"));
  const QString csv = QDir::current().filePath(QStringLiteral("tape.csv"));
  dialogs.ExpectSaveName(QStringLiteral("Сохранить ленту"), QString(), text);
  Tape().SaveButton->click();
  EXPECT_EQ(ReadAll(text).toStdString(), calc->Core().TapeText());
  dialogs.ExpectSaveName(QStringLiteral("Сохранить ленту"), QString(), csv);
  Tape().SaveButton->click();
  EXPECT_EQ(ReadAll(csv).toStdString(), calc->Core().TapeCsv());
  EXPECT_EQ(ReadAll(csv).left(29), QByteArray("n,kind,step,indicator,x,file\n"));
  // An existing file is replaced only when the user agrees.
  calc->Core().TapeValue();
  dialogs.ExpectAsk(msg::Overwrite(QFileInfo(text).fileName()), msg::FileExists(), false);
  EXPECT_FALSE(Tape().SaveTo(text));
  EXPECT_NE(ReadAll(text).toStdString(), calc->Core().TapeText());
  dialogs.ExpectAsk(msg::Overwrite(QFileInfo(text).fileName()), msg::FileExists(), true);
  EXPECT_TRUE(Tape().SaveTo(text));
  EXPECT_EQ(ReadAll(text).toStdString(), calc->Core().TapeText());
  // A folder is no file to replace: the safe writer refuses it and the window says why.
  ASSERT_TRUE(QDir::current().mkdir(QStringLiteral("folder.txt")));
  const QString folder = QDir::current().filePath(QStringLiteral("folder.txt"));
  const QString why = WriteFileSafely(folder, QByteArray("x")).Error;
  ASSERT_FALSE(why.isEmpty());
  dialogs.ExpectAsk(msg::Overwrite(QStringLiteral("folder.txt")), msg::FileExists(), true);
  dialogs.ExpectError(msg::CannotSave(folder, why), msg::SaveError());
  EXPECT_FALSE(Tape().SaveTo(folder));

  Tape().ClearButton->click();
  EXPECT_TRUE(Rows().isEmpty());
  EXPECT_EQ(calc->Core().Tape().Size(), 0u);
}

TEST_F(TapeWindowTest, FollowsTheWindowsZoom) {
  form->SetZoom(2.0);
  QApplication::processEvents();
  ASSERT_NE(form->font().pixelSize(), 11);  // the zoom took
  Tape().Open();
  EXPECT_EQ(Tape().font().pixelSize(), form->font().pixelSize());
  EXPECT_EQ(Tape().List->style(), form->style());
}

}  // namespace
