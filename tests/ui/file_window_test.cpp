// The file tab and the help tab inside the real window: the settings file at start-up and from
// the settings tab, the close question, and the help hooks on the face.
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSlider>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>

#include "key_map_editor.h"
#include "notation_radios.h"
#include "program_file.h"
#include "seg_indi.h"
#include "settings_tab.h"
#include "ui_fixture.h"

namespace {

const QString AskOverwrite = QStringLiteral("Перезаписать файл «QV27.qv»?");
const QString AskOverwriteCaption = QStringLiteral("Файл уже существует");

// Sends the move straight to the widget and returns once it is handled, so the effect can be
// checked on the next line. The real cursor stays where it is.
void MoveOver(QWidget* w, QPoint at) {
  QMouseEvent move(QEvent::MouseMove, at, w->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                   Qt::NoModifier);
  QApplication::sendEvent(w, &move);
}

class FileWindowTest : public WindowTest {
 protected:
  QString SettingsFile() const { return QDir(SettingsFolder()).filePath("QV27.qv"); }
  // A file that can't be read gives -1, which fails the comparison in the caller instead of
  // stopping the test here. Don't use it where -1 is the register value expected.
  static double RegisterOf(const QString& path, int n) {
    const TReadResult read = ReadProgramFile(path);
    return read.Status == TReadStatus::Ok ? read.Contents.Reg[n] : -1;
  }
};

class StartWithSettingsFile : public FileWindowTest {
 protected:
  // Writes the file before the window exists, so the test sees the start-up load itself. The
  // values differ from those of a start without a file (key notation 0, speed 10), because an
  // equal value would pass even if nothing had been read.
  void BeforeStart() override {
    TCalcEngine saved;
    saved.X = 12.5;
    saved.Reg[3] = 7;
    TSettings s;
    s.KeyNotation = 1;
    s.HexDisplay = 1;
    s.KeyMap[0] = {90, 0};
    s.Speed = 0;
    s.AngleUnit = 2;
    ASSERT_TRUE(SaveProgramFile(SettingsFile(), saved, {QStringLiteral("описание файла")},
                                {QStringLiteral("описание программы")}, s)
                    .Ok);
  }
};

TEST_F(StartWithSettingsFile, ItsValuesReachTheControls) {
  EXPECT_EQ(form->OpsTab()->KeysRadio()->ItemIndex(), 1);
  EXPECT_EQ(form->OpsTab()->IndiRadio()->ItemIndex(), 1);
  EXPECT_EQ(calc->Core().Settings().KeyMap[0][0], 90);
  EXPECT_EQ(form->OpsTab()->KeysGroup()->KeysHotKey->HotKey(), 90)
      << "the hot-key field is refilled";
  EXPECT_EQ(calc->Core().Settings().Speed, 0);
  EXPECT_EQ(form->DegRadTrackBar()->value(), 2);
  EXPECT_EQ(engine->Reg[3], 7);
  EXPECT_EQ(Indicator(), " 12.5");
  EXPECT_EQ(form->MemoTab()->EditX()->text(), "12.5");
  EXPECT_EQ(form->FileTab()->FileDescr()->toPlainText(), QStringLiteral("описание файла"));
  EXPECT_EQ(form->MemoTab()->ProgDescr()->toPlainText(), QStringLiteral("описание программы"));
  EXPECT_EQ(form->MenuPages()->currentWidget(), form->MemoTab()) << "the memory tab comes forward";
  EXPECT_EQ(form->UpPanel()->CurFile()->text(), "QV27.qv");
  EXPECT_EQ(form->FileTab()->FileName()->text(), SettingsFile()) << "not in the folder shown";
  EXPECT_EQ(calc->Files().CurFileName(), SettingsFile());
  EXPECT_TRUE(calc->Core().Saved());
  EXPECT_TRUE(dialogs.Shown().empty());

  // The settings run the program at once: speed 0 steps at idle time.
  engine->Prog[0] = 0x50;  // С/П
  Click(keys::RunStop);
  EXPECT_TRUE(WaitFor([&] { return engine->Running == 0 && engine->PC == 1; }));
}

TEST_F(FileWindowTest, StartsQuietlyWithoutASettingsFile) {
  EXPECT_TRUE(dialogs.Shown().empty());
  EXPECT_EQ(form->UpPanel()->CurFile()->text(), "QV27.qv");
  EXPECT_EQ(form->MenuPages()->currentWidget(), form->FileTab());
  EXPECT_EQ(form->OpsTab()->KeysRadio()->ItemIndex(), 0);
  EXPECT_EQ(calc->Core().Settings().Speed, 10);
  EXPECT_TRUE(calc->Core().Saved());
}

TEST_F(FileWindowTest, SettingsButtonWritesTheSettingsFile) {
  QPushButton* button = form->OpsTab()->SaveOpsButton();
  EXPECT_EQ(button->geometry(), QRect(200, 328, 129, 25));
  EXPECT_EQ(button->text(), QStringLiteral("Сохранить в QV27.qv"));
  Click({keys::D7, keys::Store, keys::D4});  // 7 X→П 4
  form->DegRadTrackBar()->setValue(1);
  ASSERT_FALSE(calc->Core().Saved());
  QTest::mouseClick(button, Qt::LeftButton);
  EXPECT_EQ(RegisterOf(SettingsFile(), 4), 7);
  EXPECT_EQ(ReadProgramFile(SettingsFile()).Contents.Options[63], 1) << "the angle switch went in";
  EXPECT_TRUE(calc->Core().Saved());
  EXPECT_EQ(form->UpPanel()->CurFile()->text(), "QV27.qv");
  EXPECT_FALSE(QFileInfo::exists("QV27.qv")) << "nothing written into the current folder";

  Click(keys::D1);
  dialogs.ExpectAsk(AskOverwrite, AskOverwriteCaption, false);
  QTest::mouseClick(button, Qt::LeftButton);
  EXPECT_FALSE(calc->Core().Saved());
}

TEST_F(FileWindowTest, CloseAsksAboutAKeyPress) {
  Click(keys::Clear);  // changes nothing, but counts as a change
  dialogs.ExpectSaveChanges("QV27.qv", TSaveAnswer::Discard);
  form->close();
  EXPECT_FALSE(form->isVisible());
}

TEST_F(FileWindowTest, CloseCancelledStaysOpenAndSaveGoesWhereTheSettingsWereRead) {
  {
    QFile existing("QV27.qv");  // in the folder shown: never the target
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
  }
  form->DegRadTrackBar()->setValue(2);
  engine->Reg[2] = 4;
  dialogs.ExpectSaveChanges("QV27.qv", TSaveAnswer::Cancel);
  QTest::mouseClick(form->UpPanel()->CloseButton(), Qt::LeftButton);
  EXPECT_TRUE(form->isVisible());
  EXPECT_FALSE(calc->Core().Saved());
  EXPECT_EQ(engine->Reg[2], 4);
  EXPECT_EQ(form->DegRadTrackBar()->value(), 2);

  dialogs.ExpectSaveChanges("QV27.qv", TSaveAnswer::Save);  // no overwrite question
  QTest::mouseClick(form->FileTab()->ExitButt(), Qt::LeftButton);
  EXPECT_FALSE(form->isVisible());
  EXPECT_EQ(ReadProgramFile(SettingsFile()).Contents.Options[63], 2);
  EXPECT_EQ(QFileInfo("QV27.qv").size(), 0) << "the file in the folder shown is left alone";
}

// A description of many lines is held whole; its views show their start, read-only, so that
// typing there never cuts it, and a save writes every line.
TEST_F(FileWindowTest, LongDescriptionsShowTheirStartAndSaveWhole) {
  const QString path = QDir(SettingsFolder()).filePath("long.qv");
  QByteArray bytes = "[FILE_DESCR]\r\n";
  for (int i = 0; i < 3 * MaxShownLines; ++i) bytes += QByteArray::number(i) + "\r\n";
  bytes += "[PROG_DESCR]\r\n" + QByteArray(200000, '\n') + "[STACK]\r\n0\r\n7\r\n";
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(bytes);
  f.close();
  ASSERT_TRUE(calc->Files().OpenNamed(path));
  ASSERT_EQ(engine->X, 7);
  QPlainTextEdit* const views[] = {form->FileTab()->FileDescr(), form->MemoTab()->ProgDescr()};
  for (QPlainTextEdit* view : views) {
    SCOPED_TRACE(view->objectName().toStdString());
    EXPECT_EQ(view->blockCount(), MaxShownLines);
    EXPECT_TRUE(view->isReadOnly());
  }
  EXPECT_TRUE(form->FileTab()->FileDescr()->toPlainText().startsWith("0\n1\n2\n"));
  EXPECT_EQ(calc->Core().FileDescr().size(), size_t(3 * MaxShownLines));
  EXPECT_EQ(calc->Core().ProgDescr().size(), 200000u);

  engine->Reg[0] = 1;  // a change, saved with both descriptions whole
  calc->Core().MarkChanged();
  const TSaveResult saved = calc->Files().SaveTo(path);
  ASSERT_TRUE(saved.Ok) << saved.Error.toStdString();
  const TReadResult back = ReadProgramFile(path);
  EXPECT_EQ(back.Contents.FileDescr, calc->Core().FileDescr());
  EXPECT_EQ(back.Contents.ProgDescr.size(), 200000u);

  // The power switch empties both: whole, and editable again.
  form->OnTrackBar()->setValue(0);
  EXPECT_FALSE(form->MemoTab()->ProgDescr()->isReadOnly());
  EXPECT_FALSE(form->FileTab()->FileDescr()->isReadOnly());
}

TEST_F(FileWindowTest, PowerSwitchEmptiesTheFileDescription) {
  form->FileTab()->SetFileDescrText(QStringLiteral("text"));
  form->OnTrackBar()->setValue(0);
  EXPECT_EQ(form->FileTab()->FileDescr()->toPlainText(), "");
  EXPECT_TRUE(calc->Core().Saved());
}

TEST_F(FileWindowTest, OpenedProgramShowsOnTheMemoryTab) {
  TCalcEngine other;
  other.Prog[0] = 0x20;
  ASSERT_TRUE(SaveProgramFile("p.qv", other, {}, {}, TSettings()).Ok);
  // The file was written behind the tab's back, so the list must be read again before row 0 can be
  // p.qv. The name check after the selection confirms that the right row was taken.
  form->FileTab()->ReReadFileList();
  form->FileTab()->FileListBox()->setCurrentRow(0);
  EXPECT_EQ(form->FileTab()->FileName()->text(), "p.qv");
  QTest::mouseClick(form->FileTab()->OpenButt(), Qt::LeftButton);
  EXPECT_EQ(engine->Prog[0], 0x20);
  EXPECT_EQ(form->MenuPages()->currentWidget(), form->MemoTab());
  EXPECT_EQ(form->UpPanel()->CurFile()->text(), "p.qv");
}

TEST_F(FileWindowTest, HelpFollowsTheMouseOverTheFace) {
  form->HelpTab()->OpenHelpFile(QV27_HELP_FILE);
  form->UpPanel()->MenuButton()->click();
  QPlainTextEdit* memo = form->HelpTab()->HelpMemo();

  // While another page is shown the section is remembered but the memo stays as it is.
  MoveOver(form->Key(keys::F), QPoint(3, 3));
  // The F key has tag 0, hence column 0, row 0 and section B00.
  EXPECT_EQ(form->HelpTab()->HelpSection, "B00");
  EXPECT_EQ(memo->toPlainText(), "");

  form->MenuPages()->setCurrentWidget(form->HelpTab());
  // Only the beginning of each section is compared, so the help text can be extended without
  // touching this table. The order matters in one place: PROG comes last, and the check on the
  // indicator cells expects it to be still there.
  const struct {
    QWidget* control;
    QPoint at;
    const char* section;
    const char* starts;
  } moves[] = {
      {form->Key(keys::K), {3, 3}, "B01", "Клавиша «K»"},
      {form->Key(keys::Clear), {3, 3}, "B45", "Клавиша «СХ»"},
      {form->MainPanel()->Label2(), {1, 1}, "ON_OFF", "Выключатель"},
      {form->MainPanel()->Label4(), {1, 1}, "R_G", "Переключатель"},
      {form->IndiPanel(), {1, 1}, "INDI", "Индикатор"},
      {form->HelpTab()->Label40(), {1, 1}, "PROG", "О программировании"},
  };
  for (const auto& m : moves) {
    SCOPED_TRACE(m.section);
    MoveOver(m.control, m.at);
    EXPECT_EQ(form->HelpTab()->HelpSection, m.section);
    EXPECT_TRUE(memo->toPlainText().startsWith(QString::fromUtf8(m.starts)))
        << memo->toPlainText().left(40).toStdString();
  }
  // The indicator cells have no help of their own.
  MoveOver(form->IndiPanel(), form->Indi(3)->geometry().center());
  // The cell's centre is given in the panel's coordinates, so the move reaches the panel at a
  // point covered by a cell. The section left by the last row of the table has to survive.
  EXPECT_EQ(form->HelpTab()->HelpSection, "PROG");
  // The tab strip by x: "Файл" at its left end.
  QTabBar* bar = form->MenuPages()->tabBar();
  // The point is meant in the page control's coordinates, in which the sections are measured, and
  // is converted to the bar's own.
  MoveOver(bar, bar->mapFrom(form->MenuPages(), QPoint(5, bar->height() / 2)));
  EXPECT_EQ(form->HelpTab()->HelpSection, "FILE");
  EXPECT_TRUE(memo->toPlainText().startsWith(QStringLiteral("Вкладка «Файл»")));
}

TEST_F(FileWindowTest, EachHeaderLiesWithinItsHelpSection) {
  form->UpPanel()->MenuButton()->click();
  QTabBar* bar = form->MenuPages()->tabBar();
  const char* sections[] = {"FILE", "MEMORY", "OPTIONS", "DEFAULT"};
  ASSERT_EQ(bar->count(), 4);
  for (int i = 0; i < 4; ++i) {
    // tabRect counts from the bar's left edge but TabStripSection from the page control's, so the
    // rectangle is shifted before its ends are looked up.
    const QRect r = bar->tabRect(i).translated(bar->mapTo(form->MenuPages(), QPoint(0, 0)));
    SCOPED_TRACE(sections[i]);
    // Both ends of the header (one pixel in) ask for the header's own section.
    EXPECT_EQ(THelpTab::TabStripSection(r.left() + 1), sections[i]);
    // QRect::right() is the last pixel inside the rectangle, so one less is one pixel in from the
    // edge, matching the left side.
    EXPECT_EQ(THelpTab::TabStripSection(r.right() - 1), sections[i]);
    // The whole header text is shown, not cut short.
    EXPECT_GE(r.width(), bar->fontMetrics().horizontalAdvance(bar->tabText(i)));
  }
}

TEST_F(FileWindowTest, FileTabControlsKeepPcKeysForThemselves) {
  form->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
  form->UpPanel()->MenuButton()->click();
  form->MenuPages()->setCurrentWidget(form->FileTab());
  ASSERT_TRUE(SaveProgramFile("gone.qv", TCalcEngine(), {}, {}, TSettings()).Ok);
  form->FileTab()->ReReadFileList();
  Click({keys::D4, keys::D2});
  calc->Core().MarkSaved();

  // Delete in the file list asks to delete the file and does not key СХ.
  form->FileTab()->FileListBox()->setFocus();
  form->FileTab()->FileListBox()->setCurrentRow(0);
  EXPECT_EQ(form->EditFocused(), 1);
  dialogs.ExpectAsk(QStringLiteral("Удалить файл?"), QStringLiteral("Подтверждение"), true);
  QTest::keyClick(form->windowHandle(), Qt::Key_Delete);
  EXPECT_FALSE(QFileInfo::exists("gone.qv"));
  EXPECT_EQ(Indicator(), " 42.");

  // Digits typed into the name go there, not into the calculator.
  form->FileTab()->FileName()->setFocus();
  form->FileTab()->FileName()->clear();
  QTest::keyClick(form->windowHandle(), Qt::Key_5);
  EXPECT_EQ(form->FileTab()->FileName()->text(), "5");
  EXPECT_EQ(Indicator(), " 42.");

  // A click on the bare face gives the keys back to the calculator.
  form->MainPanelClick();
  QTest::keyClick(form->windowHandle(), Qt::Key_5);
  EXPECT_EQ(Indicator(), " 425.");
}

}  // namespace

namespace {

// Descriptions the window only shows must come back byte for byte: the views never write the
// calculator's own text back into it.
TEST_F(FileWindowTest, OpenAndSaveKeepEveryByteOfTheDescriptions) {
  const struct {
    const char* what;
    std::vector<std::string> fileDescr;
    std::vector<std::string> progDescr;
  } cases[] = {
      {"one empty line", {""}, {""}},
      {"trailing blank lines", {"текст", "", ""}, {"", "a", "", ""}},
      {"Windows-1251 text", {"Сумма квадратов: ёЁ№"}, {"Пример: 12 и 18 дают 6"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TCalcEngine machine;
    machine.Prog[0] = 0x60;
    const std::string bytes = FormatProgramText(machine, c.fileDescr, c.progDescr, TSettings());
    QFile f("d.qv");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes.data(), qint64(bytes.size()));
    f.close();
    form->FileTab()->ReReadFileList();
    form->FileTab()->FileListBox()->setCurrentRow(0);
    QTest::mouseClick(form->FileTab()->OpenButt(), Qt::LeftButton);
    ASSERT_EQ(calc->Core().FileDescr(), c.fileDescr);
    // Both description views shown, then the file saved again.
    form->MenuPages()->setCurrentWidget(form->MemoTab());
    QApplication::processEvents();
    form->MenuPages()->setCurrentWidget(form->FileTab());
    QApplication::processEvents();
    ASSERT_TRUE(calc->Files().SaveTo(QFileInfo("d.qv").absoluteFilePath()).Ok);
    QFile back("d.qv");
    ASSERT_TRUE(back.open(QIODevice::ReadOnly));
    EXPECT_EQ(back.readAll().toStdString(), bytes);
  }
}

}  // namespace
