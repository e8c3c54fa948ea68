// Programs and numbers in and out of the window: the clipboard keys, files dropped on the
// window, the file tab's Import and Export, the listing's copy and paste.
#include "window_transfer.h"

#include <gtest/gtest.h>

#include <QClipboard>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QUrl>

#include "file_tab.h"
#include "memory_tab.h"
#include "program_file.h"
#include "ui_fixture.h"

using namespace keys;

namespace {

// Each test acts on the window with synthesized keys, clicks and drag events, then compares the
// engine's memory, the fields and the clipboard. A box that a step brings up has its answer queued
// in dialogs beforehand, because the box opens while the key, click or drop is still being
// handled.
class TransferTest : public WindowTest {
 protected:
  // The clipboard belongs to the one application object that all tests of the program share, so a
  // text copied by an earlier test would still be there.
  void BeforeStart() override { QGuiApplication::clipboard()->clear(); }
  QClipboard* Clipboard() const { return QGuiApplication::clipboard(); }
  // A key pressed with the calculator face holding the focus, as the user gives it.
  void CtrlKey(Qt::Key key, Qt::KeyboardModifiers more = Qt::NoModifier) {
    // An earlier step may have left the focus in a text field, where Ctrl+C and Ctrl+V act on that
    // field's text.
    form->MainPanel()->setFocus();
    QTest::keyClick(form->MainPanel(), key, Qt::ControlModifier | more);
  }
  // The current folder is the test's temporary one, so the file disappears with it. The QFile
  // closes when it goes out of scope, so the bytes are written out before the caller uses the
  // returned absolute path. A failed open is recorded as a test failure, but the path is returned
  // all the same.
  QString WriteFile(const char* name, const QByteArray& bytes) {
    const QString path = QDir::current().filePath(QString::fromLatin1(name));
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    return path;
  }
  // Drops the files on the window as a file manager would.
  bool Drop(const QList<QUrl>& urls) {
    QMimeData data;
    data.setUrls(urls);
    // Events sent directly bypass Qt's drag handling, which delivers a drop only after the enter
    // was accepted; the helper keeps that rule itself. Both events only point to data, which must
    // therefore outlive them.
    QDragEnterEvent enter(QPoint(50, 50), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(form.get(), &enter);
    if (!enter.isAccepted()) return false;
    QDropEvent drop(QPointF(50, 50), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(form.get(), &drop);
    return true;
  }
};

TEST_F(TransferTest, CtrlCCopiesTheNumberAsTheIndicatorShowsIt) {
  // The Russian locale supplies the decimal comma expected in both copied texts.
  form->MemoTab()->SetLocale(QLocale(QLocale::Russian, QLocale::Russia));
  Click({D1, D2, Point, D5, ChangeSign});
  CtrlKey(Qt::Key_C);
  EXPECT_EQ(Clipboard()->text(), "-12,5");
  // 69!: eight digits and the exponent, never the X field's fifteen.
  calc->Core().SetStackValue(TCalculatorCore::TStackField::X, 1.7112245242814131e98);
  CtrlKey(Qt::Key_C);
  EXPECT_EQ(Clipboard()->text(), "1,7112245E98");
}

TEST_F(TransferTest, CtrlCInAMemoryFieldCopiesItsWholeText) {
  calc->Core().SetStackValue(TCalculatorCore::TStackField::X, 1.7112245242814131e98);
  calc->Core().SetRegister(3, 0.25);
  emit calc->ViewChanged();  // as after a key
  form->UpPanel()->MenuButton()->click();
  form->MenuPages()->setCurrentWidget(form->MemoTab());
  for (QLineEdit* field : {form->MemoTab()->EditX(), form->MemoTab()->RegEdits()[3]}) {
    SCOPED_TRACE(field->objectName().toStdString());
    field->setFocus();
    field->deselect();
    // Emptied for each field, so that the text found afterwards can only come from this key press.
    Clipboard()->clear();
    QTest::keyClick(field, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(Clipboard()->text(), field->text()) << "nothing selected: the whole text";
    // An empty field would equal the clipboard just cleared, and the comparison above would pass
    // without any copy.
    EXPECT_FALSE(field->text().isEmpty());
    field->setSelection(0, 1);  // a selection is copied as it is
    QTest::keyClick(field, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(Clipboard()->text(), field->text().left(1));
  }
}

TEST_F(TransferTest, CtrlVWithAListingOffersItAsAProgram) {
  Clipboard()->setText(QStringLiteral("00. ИП0\n01. F x^2\n02. С/П\n"));
  CtrlKey(Qt::Key_V);  // empty program memory: nothing to ask
  EXPECT_EQ(engine->Prog[1], 0x22);
  // Its only step has code 50, so step 00 still holding 60 proves that the first program was not
  // replaced.
  Clipboard()->setText(QStringLiteral("С/П"));
  // The pasted program is unsaved: its question alone.
  dialogs.ExpectSaveChanges("QV27.qv", TSaveAnswer::Cancel);
  CtrlKey(Qt::Key_V);
  EXPECT_EQ(engine->Prog[0], 0x60);
  // With nothing unsaved, the save question gives way to the one about replacing the program,
  // answered no here.
  calc->Core().MarkSaved();
  dialogs.ExpectAsk(QStringLiteral("Заменить программу в памяти?"),
                    QStringLiteral("Вставка программы"), false);
  CtrlKey(Qt::Key_V);
  EXPECT_EQ(engine->Prog[0], 0x60);
}

TEST_F(TransferTest, CtrlVPastesANumberIntoXOrSaysWhyNot) {
  // The spaces around are ignored and the comma is the decimal point: 2,5e3 gives 2.5 x 1000 =
  // 2500.
  Clipboard()->setText(QStringLiteral(" 2,5e3 "));
  CtrlKey(Qt::Key_V);
  EXPECT_EQ(engine->X, 2500);
  EXPECT_EQ(Indicator(), " 2500.");
  EXPECT_EQ(form->MemoTab()->EditX()->text(), "2500") << "the memory tab follows";

  Clipboard()->setText(QStringLiteral("двадцать"));
  dialogs.ExpectError(QStringLiteral("В буфере обмена нет числа."), QStringLiteral("Вставка"));
  CtrlKey(Qt::Key_V);
  EXPECT_EQ(engine->X, 2500);
}

TEST_F(TransferTest, CtrlShiftVImportsAListingThatThenRuns) {
  Clipboard()->setText(QStringLiteral("; квадрат\n00. ИП0\n01. F x^2\n02. С/П\n"));
  CtrlKey(Qt::Key_V, Qt::ShiftModifier);
  EXPECT_EQ(engine->Prog[1], 0x22);
  EXPECT_EQ(form->MemoTab()->ProgDescr()->toPlainText(), "квадрат");
  // The listing recalls register 0 and squares it: 5 x 5 = 25. The description line starting with
  // a semicolon takes up no step.
  engine->Reg[0] = 5;
  Click({Return, RunStop});
  // The program runs while the event loop turns, so X may be read only after the engine has
  // stopped.
  ASSERT_TRUE(WaitFor([&] { return engine->Running == 0; }));
  EXPECT_EQ(engine->X, 25);
}

TEST_F(TransferTest, AMappedCtrlKeyIsTheMapsNotTheClipboards) {
  calc->Core().SetKeyCode(Clear, 1, 'C' + 16384);  // Ctrl+C presses СХ now
  // A marker: any copy would overwrite it.
  Clipboard()->setText(QStringLiteral("unchanged"));
  CtrlKey(Qt::Key_C);
  EXPECT_EQ(Clipboard()->text(), "unchanged");
}

TEST_F(TransferTest, ATextFieldKeepsItsOwnClipboardKeys) {
  form->UpPanel()->MenuButton()->click();
  form->MenuPages()->setCurrentWidget(form->FileTab());
  QLineEdit* name = form->FileTab()->FileName();
  name->setText("typed.qv");
  name->setFocus();
  name->selectAll();
  // CtrlKey would move the focus to the calculator face, so the key goes straight to the field.
  QTest::keyClick(name, Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(Clipboard()->text(), "typed.qv");
}

TEST_F(TransferTest, DroppedFilesOpenAsOpenAndImportWould) {
  // A separate engine, so that the 33 in register 3 can reach the window's engine only through the
  // file.
  TCalcEngine other;
  other.Reg[3] = 33;
  ASSERT_TRUE(
      SaveProgramFile(QDir::current().filePath("dropped.qv"), other, {}, {}, TSettings()).Ok);
  ASSERT_TRUE(Drop({QUrl::fromLocalFile(QDir::current().filePath("dropped.qv"))}));
  EXPECT_EQ(engine->Reg[3], 33);
  EXPECT_EQ(form->UpPanel()->CurFile()->text(), "dropped.qv");
  EXPECT_EQ(calc->Files().CurFileName(), QDir::current().filePath("dropped.qv"));

  const QString listing = WriteFile("dropped.txt", "С/П\n");
  Click(D7);  // a change: the unsaved-changes question comes first, once
  dialogs.ExpectSaveChanges("dropped.qv", TSaveAnswer::Cancel);
  // Drop returns true even though the question is cancelled: it reports that the window accepted
  // the drag, not that the file was loaded.
  ASSERT_TRUE(Drop({QUrl::fromLocalFile(listing)}));
  EXPECT_EQ(engine->Prog[0], 0) << "cancelled: nothing replaced";
  dialogs.ExpectSaveChanges("dropped.qv", TSaveAnswer::Discard);
  ASSERT_TRUE(Drop({QUrl::fromLocalFile(listing)}));
  EXPECT_EQ(engine->Prog[0], 0x50);

  EXPECT_FALSE(Drop({QUrl::fromLocalFile(WriteFile("notes.odt", "x"))})) << "not ours";
  EXPECT_FALSE(Drop({QUrl::fromLocalFile(listing), QUrl::fromLocalFile(listing)}))
      << "one file at a time";
  // The ending is right, but the address is not a local file.
  EXPECT_FALSE(Drop({QUrl(QStringLiteral("https://example.org/p.qv"))}));
}

TEST_F(TransferTest, FileTabExportsAndImportsListings) {
  form->UpPanel()->MenuButton()->click();
  TFileTab* tab = form->FileTab();
  calc->PasteListing(QStringLiteral("ИП0 F x² С/П"));
  tab->FileName()->setText("square");
  // A save dialog proposes a name in the folder shown; only the name chosen there is written.
  dialogs.ExpectSaveName(QStringLiteral("Экспорт листинга"),
                         QDir::current().filePath("program.txt"), QString());
  // The empty last argument is a dialog left without a name, so neither the typed name nor the
  // proposed one may be written.
  tab->ExportButt()->click();
  EXPECT_FALSE(QFile::exists("square.txt"));
  EXPECT_FALSE(QFile::exists("program.txt"));
  dialogs.ExpectSaveName(QStringLiteral("Экспорт листинга"), QString(),
                         QDir::current().filePath("square.txt"));
  tab->ExportButt()->click();
  EXPECT_EQ(tab->FileName()->text(), "*.qv") << "the new file was listed anew";
  QFile written("square.txt");
  ASSERT_TRUE(written.open(QIODevice::ReadOnly));
  // Each step is written as address, hexadecimal code and key name; ИП0 from the pasted text comes
  // out as П→X 0, code 60.
  EXPECT_TRUE(written.readAll().startsWith("00  60  П→X 0\n"));
  EXPECT_FALSE(tab->FileListBox()->findItems("square.txt", Qt::MatchExactly).isEmpty())
      << "listings are listed beside the program files";

  WriteFile("descr.txt", "; Описание листинга\nС/П\n");
  calc->Core().MarkSaved();  // an export writes no program file: the paste is still unsaved
  // The list was read before descr.txt existed; without a new reading the search below finds
  // nothing and its element 0 does not exist.
  tab->ReReadFileList();
  tab->FileListBox()->setCurrentItem(
      tab->FileListBox()->findItems("descr.txt", Qt::MatchExactly)[0]);
  EXPECT_EQ(tab->FileDescr()->toPlainText(), "Описание листинга") << "the preview";
  tab->ImportButt()->click();
  EXPECT_EQ(engine->Prog[0], 0x50);
  // The pasted program had 22 in step 01; zero shows that the import replaces the whole program,
  // not just the steps it brings.
  EXPECT_EQ(engine->Prog[1], 0);
  EXPECT_EQ(form->MemoTab()->ProgDescr()->toPlainText(), "Описание листинга");
  EXPECT_EQ(form->UpPanel()->CurFile()->text(), "QV27.qv") << "a listing is no save target";
}

TEST_F(TransferTest, ListingMenuCopiesTheProgramOrTheSelectedSteps) {
  calc->PasteListing(QStringLiteral("; Квадрат\nИП0 F x² С/П"));
  form->MemoTab()->CopyProgram();
  EXPECT_EQ(Clipboard()->text(), "; Квадрат\n00  60  П→X 0\n01  22  F x²\n02  50  С/П\n");

  TProgramListing* list = form->MemoTab()->ProgList();
  list->item(1)->setSelected(true);
  list->item(2)->setSelected(true);
  // Step 00 may already be selected, so it is taken out explicitly; the copy then has steps 01 and
  // 02 with their own addresses and no description.
  list->item(0)->setSelected(false);
  form->MemoTab()->CopySelectedSteps();
  EXPECT_EQ(Clipboard()->text(), "01  22  F x²\n02  50  С/П\n");

  Clipboard()->setText(QStringLiteral("00. С/П"));
  dialogs.ExpectSaveChanges("QV27.qv", TSaveAnswer::Discard);  // the first paste is unsaved
  form->MemoTab()->PasteProgram();
  EXPECT_EQ(engine->Prog[0], 0x50);
  EXPECT_EQ(engine->Prog[1], 0);
}

}  // namespace
