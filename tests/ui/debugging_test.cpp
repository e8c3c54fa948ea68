// Debugging in the window: breakpoints set from the listing, what a run did in the title
// strip, the fields a step changed marked on the memory tab, and the trace view.
#include <QContextMenuEvent>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QScrollBar>
#include <QSpinBox>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <cmath>
#include <functional>

#include "memory_tab.h"
#include "program_file.h"
#include "run_text.h"
#include "settings_tab.h"
#include "trace_csv.h"
#include "trace_window.h"
#include "ui_fixture.h"

using namespace keys;

namespace {

class DebuggingTest : public WindowTest {
 protected:
  void ShowMemoryTab() {
    if (!form->UpPanel()->MenuButton()->isChecked()) form->UpPanel()->MenuButton()->click();
    form->MenuPages()->setCurrentWidget(form->MemoTab());
    QApplication::processEvents();
  }
  TProgramListing* List() const { return form->MemoTab()->ProgList(); }
  QPoint LinePoint(int step, int x) const {
    const QRect r = List()->visualItemRect(List()->item(step));
    return QPoint(r.left() + x, r.center().y());
  }
  // Keys a program from step 0 and returns to automatic mode at step 0.
  void KeyProgram(std::initializer_list<int> tags) {
    Click({F, Exponent});
    Click(tags);
    Click({F, ChangeSign, Return});
  }
  bool MarkLit(int step) {
    const QImage shot = List()->viewport()->grab().toImage();
    // The plate's right end, past the digits of any step number.
    const QRect m = TProgramListing::BreakpointMarkRect().translated(
        List()->visualItemRect(List()->item(step)).topLeft());
    const QPoint c(m.right() - 3, m.center().y());
    const QColor px = shot.pixelColor(c * shot.devicePixelRatio());
    return px.red() > 180 && px.green() < 90 && px.blue() < 90;
  }
  // Opens the listing's menu on a line and clicks the entry with this text.
  void ChooseFromMenu(int step, const QString& entry) {
    bool found = false;
    QTimer::singleShot(0, [&] {
      auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
      if (!menu) return;
      for (QAction* a : menu->actions()) {
        if (a->text() != entry) continue;
        found = true;
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(a).center());
        return;
      }
      menu->close();
    });
    const QPoint at = LinePoint(step, 10);
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, List()->viewport()->mapToGlobal(at));
    QApplication::sendEvent(List()->viewport(), &event);
    EXPECT_TRUE(found) << entry.toStdString();
  }
  bool Marked(QLineEdit* field) const {
    return field->palette().color(QPalette::Base) == TMemoryTab::WatchColor();
  }
};

TEST_F(DebuggingTest, DoubleClickOnTheStepNumberTogglesABreakpoint) {
  ShowMemoryTab();
  EXPECT_FALSE(MarkLit(3));
  QTest::mouseDClick(List()->viewport(), Qt::LeftButton, {}, LinePoint(3, 8));
  EXPECT_TRUE(calc->Core().HasBreakpoint(3));
  EXPECT_TRUE(MarkLit(3));
  EXPECT_FALSE(MarkLit(2));
  QTest::mouseDClick(List()->viewport(), Qt::LeftButton, {}, LinePoint(3, 8));
  EXPECT_FALSE(calc->Core().HasBreakpoint(3));
  EXPECT_FALSE(MarkLit(3));
  // Over the pictures a double-click only chooses the line.
  QTest::mouseDClick(List()->viewport(), Qt::LeftButton, {}, LinePoint(4, 60));
  EXPECT_TRUE(calc->Core().Breakpoints().none());
  EXPECT_EQ(engine->PC, 4);
}

// Only a plain click on a line moves the step counter: not the clicks of a double-click on a
// step number, not the right button, not a line added with Ctrl or Shift.
TEST_F(DebuggingTest, BreakpointGesturesAndTheMenuLeaveTheStepCounter) {
  ShowMemoryTab();
  ASSERT_EQ(engine->PC, 0);
  struct Case {
    const char* what;
    std::function<void()> gesture;
  };
  const Case cases[] = {
      {"double-click on a step number",  // as the system sends it: a click, then the double
       [&] {
         QTest::mouseClick(List()->viewport(), Qt::LeftButton, {}, LinePoint(5, 8));
         QTest::mouseDClick(List()->viewport(), Qt::LeftButton, {}, LinePoint(5, 8));
       }},
      {"single click on a step number",
       [&] { QTest::mouseClick(List()->viewport(), Qt::LeftButton, {}, LinePoint(7, 8)); }},
      {"right button", [&] { QTest::mouseClick(List()->viewport(), Qt::RightButton, {}, LinePoint(9, 60)); }},
      {"Ctrl+click", [&] {
         QTest::mouseClick(List()->viewport(), Qt::LeftButton, Qt::ControlModifier, LinePoint(1, 60));
       }},
      {"the menu's entry", [&] { ChooseFromMenu(13, QStringLiteral("Точка останова")); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    calc->Core().SetPC(2);
    QApplication::processEvents();
    c.gesture();
    QApplication::processEvents();
    EXPECT_EQ(engine->PC, 2);
  }
  EXPECT_TRUE(calc->Core().HasBreakpoint(5));
  EXPECT_TRUE(calc->Core().HasBreakpoint(13));
  // A plain click over the pictures chooses the line.
  QTest::mouseClick(List()->viewport(), Qt::LeftButton, {}, LinePoint(6, 60));
  EXPECT_EQ(engine->PC, 6);
}

TEST_F(DebuggingTest, ContextMenuTogglesClearsAndKeepsAcrossLoads) {
  ShowMemoryTab();
  ChooseFromMenu(5, QStringLiteral("Точка останова"));
  ChooseFromMenu(7, QStringLiteral("Точка останова"));
  EXPECT_TRUE(calc->Core().HasBreakpoint(5));
  EXPECT_TRUE(calc->Core().HasBreakpoint(7));
  ChooseFromMenu(5, QStringLiteral("Точка останова"));
  EXPECT_FALSE(calc->Core().HasBreakpoint(5));
  ChooseFromMenu(0, QStringLiteral("Снять все точки останова"));
  EXPECT_TRUE(calc->Core().Breakpoints().none());
  EXPECT_FALSE(calc->Core().KeepBreakpointsOnLoad());
  ChooseFromMenu(0, QStringLiteral("Оставлять точки при загрузке файла"));
  EXPECT_TRUE(calc->Core().KeepBreakpointsOnLoad());
}

// A run steps over a jump's address byte with the jump: the listing sets no breakpoint there
// and its menu says why.
TEST_F(DebuggingTest, AddressCellTakesNoBreakpoint) {
  KeyProgram({Goto, D0, D5});
  ShowMemoryTab();
  QTest::mouseDClick(List()->viewport(), Qt::LeftButton, {}, LinePoint(1, 8));
  EXPECT_FALSE(calc->Core().HasBreakpoint(1));
  EXPECT_FALSE(MarkLit(1));
  QString text;
  bool enabled = true;
  QTimer::singleShot(0, [&] {
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (!menu) return;
    for (QAction* a : menu->actions()) {
      if (!a->text().startsWith(QStringLiteral("Точка останова"))) continue;
      text = a->text();
      enabled = a->isEnabled();
    }
    menu->close();
  });
  const QPoint at = LinePoint(1, 10);
  QContextMenuEvent event(QContextMenuEvent::Mouse, at, List()->viewport()->mapToGlobal(at));
  QApplication::sendEvent(List()->viewport(), &event);
  EXPECT_FALSE(enabled);
  EXPECT_TRUE(text.contains(QStringLiteral("адрес перехода"))) << text.toStdString();
  QTest::mouseDClick(List()->viewport(), Qt::LeftButton, {}, LinePoint(2, 8));
  EXPECT_TRUE(calc->Core().HasBreakpoint(2)) << "the step after the address takes one";
}

TEST_F(DebuggingTest, TitleStripTellsWhatTheRunDid) {
  KeyProgram({D1, Enter, D2, Plus, RunStop});
  calc->Core().SetBreakpoint(3, true);
  EXPECT_FALSE(form->UpPanel()->RunInfo()->isVisible());
  Click(RunStop);
  ASSERT_TRUE(WaitFor([&] { return engine->Running == 0; }));
  EXPECT_EQ(engine->PC, 3);
  EXPECT_EQ(Indicator(), " 2.");
  EXPECT_TRUE(form->UpPanel()->RunInfo()->isVisible());
  const QString full = QString::fromStdString(RunReportText(calc->Core().LastRun()));
  EXPECT_TRUE(full.startsWith(QStringLiteral("Стоп: точка останова 3, шагов: 3, ")))
      << full.toStdString();
  EXPECT_TRUE(form->UpPanel()->RunInfo()->toolTip().contains(full));
  form->UpPanel()->MenuButton()->click();  // room for the whole text
  EXPECT_EQ(form->UpPanel()->RunInfo()->text(), full);

  Click(RunStop);
  ASSERT_TRUE(WaitFor([&] { return engine->Running == 0; }));
  EXPECT_EQ(engine->X, 3);
  EXPECT_TRUE(
      form->UpPanel()->RunInfo()->text().startsWith(QStringLiteral("Стоп: С/П, шагов: 2, ")));
}

TEST_F(DebuggingTest, MemoryTabMarksWhatEachStepChanged) {
  ShowMemoryTab();
  // Four keys but three steps, as X→П 2 is one code; each Call below carries out one of them.
  KeyProgram({D4, Store, D2, Enter});
  TMemoryTab* tab = form->MemoTab();
  Click(Call);  // 4
  EXPECT_TRUE(Marked(tab->EditX()));
  EXPECT_FALSE(Marked(tab->EditY()));
  EXPECT_FALSE(Marked(tab->RegEdits()[2]));
  // Storing leaves X at 4, so the mark on X from the step before goes out and only the register
  // lights up.
  Click(Call);  // X→П 2
  EXPECT_FALSE(Marked(tab->EditX()));
  EXPECT_TRUE(Marked(tab->RegEdits()[2]));
  Click(Call);  // В↑
  EXPECT_TRUE(Marked(tab->EditY()));
  EXPECT_FALSE(Marked(tab->RegEdits()[2]));
  EXPECT_EQ(tab->RegEdits()[3]->palette().color(QPalette::Base),
            tab->palette().color(QPalette::Base));
}

TEST_F(DebuggingTest, TraceViewRecordsFollowsFiltersAndExports) {
  ShowMemoryTab();
  TTraceWindow* view = form->MemoTab()->TraceView();
  EXPECT_FALSE(calc->Core().TraceRecording());
  form->MemoTab()->TraceButton()->click();
  ASSERT_TRUE(view->isVisible());
  EXPECT_TRUE(calc->Core().TraceRecording());

  // 3 X→П 0, then 1 + counted by L0: 2 + 4 × 3 steps and С/П.
  KeyProgram({D3, Store, D0, D1, Plus, F, Recall, D0, D2, RunStop});
  Click(RunStop);
  ASSERT_TRUE(WaitFor([&] { return engine->Running == 0; }));
  ASSERT_TRUE(WaitFor([&] { return view->Model->rowCount() == 15; }, 2000));
  EXPECT_EQ(view->Model->NumberAt(14), 15u);
  const QModelIndex last = view->Model->index(14, TTraceModel::ColKeys);
  EXPECT_EQ(last.data().toString(), QStringLiteral("С/П"));
  EXPECT_EQ(view->Model->index(5, TTraceModel::ColChanged).data().toString(),
            QStringLiteral("R0=2"));  // the loop's address step counts register 0 down
  EXPECT_TRUE(view->RunInfo->text().startsWith(QStringLiteral("Стоп: С/П, шагов: 15")));

  view->StepFilter->setValue(2);
  EXPECT_EQ(view->Model->rowCount(), 3);
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  ASSERT_TRUE(view->ExportTo(dir.filePath("only2.csv")));
  QFile f(dir.filePath("only2.csv"));
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const std::string only2 = TraceCsv(calc->Core().Trace(), 2);
  EXPECT_EQ(f.readAll().toStdString(), only2);
  EXPECT_EQ(std::count(only2.begin(), only2.end(), '\n'), 4);

  view->StepFilter->setValue(-1);
  view->ClearButton->click();
  EXPECT_EQ(view->Model->rowCount(), 0);
  view->close();
  EXPECT_FALSE(calc->Core().TraceRecording());
}

TEST_F(DebuggingTest, TraceViewKeepsUpWithARunAtSpeedZero) {
  form->OpsTab()->SpeedUpDown()->setValue(0);
  form->MemoTab()->TraceButton()->click();
  TTraceWindow* view = form->MemoTab()->TraceView();
  KeyProgram({D1, Plus, Goto, D0, D0});
  Click(RunStop);
  ASSERT_TRUE(WaitFor([&] { return calc->Core().Trace().Last() > 2 * TTrace::Capacity; }, 20000));
  ASSERT_TRUE(WaitFor([&] { return view->Model->rowCount() == int(TTrace::Capacity); }, 2000));
  Click(Enter);
  QApplication::processEvents();
  view->Sync();
  EXPECT_EQ(view->Model->NumberAt(int(TTrace::Capacity) - 1), calc->Core().Trace().Last());
  EXPECT_EQ(view->Model->NumberAt(0), calc->Core().Trace().First());
  QScrollBar* bar = view->Table->verticalScrollBar();
  EXPECT_EQ(bar->value(), bar->maximum()) << "newest at the bottom, in view";
}

// Opened with the calculator low on the screen, the view stands beside it, wholly on the
// screen, and keeps the newest step of a run in sight there (it used to open where the
// system put it, its last rows below the screen's edge).
TEST_F(DebuggingTest, TraceViewFollowsARunToItsLastStepOnTheScreen) {
  const QRect screen = form->screen()->availableGeometry();
  form->move(screen.left() + 100, screen.bottom() - form->frameGeometry().height() - 20);
  form->OpsTab()->SpeedUpDown()->setValue(1);
  TTraceWindow* view = form->MemoTab()->TraceView();
  form->MemoTab()->TraceButton()->click();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(view));
  // 40 X→П 0, then L0 00 around one step: 80 steps and more, a step a millisecond.
  KeyProgram({D4, D0, Store, D0, Enter, F, Recall, D0, D3, RunStop});
  Click(RunStop);
  int refreshes = 0;
  ASSERT_TRUE(WaitFor([&] {
    ++refreshes;
    return engine->Running == 0;
  }));
  ASSERT_TRUE(WaitFor([&] { return view->Model->rowCount() > 80; }, 2000));
  QTest::qWait(100);  // the last refreshes and their layout
  const int last = view->Model->rowCount() - 1;
  const int lastShown = view->Table->rowAt(view->Table->viewport()->height() - 2);
  EXPECT_TRUE(lastShown == -1 || lastShown == last)
      << "shows up to row " << lastShown << " of " << last;
  EXPECT_TRUE(screen.contains(view->frameGeometry()));
  const QRect beside = form->frameGeometry().adjusted(0, -1, 0, 1);
  EXPECT_TRUE(view->frameGeometry().intersects(beside) &&
              !view->frameGeometry().intersects(form->frameGeometry()))
      << "above or below the calculator, touching it";
}

// The view takes the calculator's zoom (font, sizes, style), opens on the screen, exports
// through the calculator's dialogs, and forgets the report of a program replaced by Open.
TEST_F(DebuggingTest, TraceViewFollowsTheZoomTheScreenAndTheOpenProgram) {
  form->SetZoom(2.5);
  TTraceWindow* view = form->MemoTab()->TraceView();
  form->MemoTab()->TraceButton()->click();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(view));
  EXPECT_EQ(view->font().pixelSize(), form->font().pixelSize());
  EXPECT_EQ(view->StepFilter->style(), form->style());
  const QLineEdit* filterText = view->StepFilter->findChild<QLineEdit*>();
  ASSERT_NE(filterText, nullptr);
  EXPECT_GE(filterText->width(), filterText->fontMetrics().horizontalAdvance("все"))
      << "«все» is whole";
  const QRect screen = view->screen()->availableGeometry();
  EXPECT_TRUE(screen.contains(view->frameGeometry()))
      << "on the screen: " << view->frameGeometry().x() << "," << view->frameGeometry().y() << " "
      << view->frameGeometry().width() << "x" << view->frameGeometry().height() << " form "
      << form->frameGeometry().y() << "+" << form->frameGeometry().height();

  const QString csv = QDir::current().absoluteFilePath("run.csv");
  dialogs.ExpectSaveName(QStringLiteral("Экспорт трассы"), QString(), csv);
  view->ExportButton->click();
  EXPECT_TRUE(QFile::exists(csv));
  dialogs.ExpectSaveName(QStringLiteral("Экспорт трассы"), QString(), csv);
  dialogs.ExpectAsk(QStringLiteral("Перезаписать файл «run.csv»?"),
                    QStringLiteral("Файл уже существует"), false);
  view->ExportButton->click();

  KeyProgram({D1, RunStop});
  Click(RunStop);
  ASSERT_TRUE(WaitFor([&] { return engine->Running == 0; }));
  EXPECT_TRUE(view->RunInfo->text().startsWith(QStringLiteral("Стоп: С/П")));
  const QString other = QDir::current().absoluteFilePath("other.qv");
  ASSERT_TRUE(SaveProgramFile(other, TCalcEngine{}, {}, {}, TSettings()).Ok);
  dialogs.ExpectSaveChanges("QV27.qv", TSaveAnswer::Discard);
  ASSERT_TRUE(calc->Files().OpenNamed(other));
  EXPECT_EQ(view->RunInfo->text(), QStringLiteral("Программа ещё не запускалась"));
}

// The breakpoint mark is a red plate behind the step number, at every zoom.
TEST_F(DebuggingTest, BreakpointMarkIsAPlateBehindTheNumber) {
  for (const qreal z : {1.0, 2.0}) {
    SCOPED_TRACE(z);
    form->SetZoom(z);
    ShowMemoryTab();
    calc->Core().ToggleBreakpoint(5);
    QApplication::processEvents();
    const QImage shot = List()->viewport()->grab().toImage();
    const QRect line = List()->visualItemRect(List()->item(5));
    int red = 0;
    for (int y = line.top(); y <= line.bottom(); ++y)
      for (int x = line.left(); x < line.left() + zoom::Scaled(30, z); ++x) {
        const QColor px = shot.pixelColor(QPoint(x, y) * shot.devicePixelRatio());
        red += px.red() > 180 && px.green() < 90 && px.blue() < 90;
      }
    EXPECT_GE(red, int(200 * z * z)) << "red pixels on the line's number";
    calc->Core().ToggleBreakpoint(5);
  }
}

}  // namespace

namespace {


TEST_F(DebuggingTest, TitleStripTellsOfARunGoingOnAndForgetsTheOldProgramsRun) {
  KeyProgram({Goto, D0, D0});  // an endless loop
  calc->Core().SetSpeed(10);
  auto tip = [&] { return form->UpPanel()->RunInfo()->toolTip(); };
  Click(RunStop);
  ASSERT_EQ(engine->Running, 1);
  EXPECT_TRUE(form->UpPanel()->RunInfo()->isVisible());
  EXPECT_EQ(tip(), QStringLiteral("Работа…"));
  EXPECT_EQ(form->UpPanel()->RunInfo()->accessibleName(), QStringLiteral("Программа работает"));
  // Then its speed, about 100 steps a second at 10 ms a step.
  EXPECT_TRUE(WaitFor([&] {
    return tip().startsWith(QStringLiteral("Работа…, шагов в секунду: "));
  })) << tip().toStdString();
  Click(D1);
  EXPECT_TRUE(tip().contains(QStringLiteral("Стоп: клавиша, шагов: "))) << tip().toStdString();

  // Importing a program forgets the old one's run.
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  QFile listing(dir.filePath(QStringLiteral("loop.txt")));
  ASSERT_TRUE(listing.open(QIODevice::WriteOnly));
  listing.write("БП 00\n");
  listing.close();
  calc->Core().MarkSaved();  // nothing to ask about
  ASSERT_TRUE(calc->Files().ImportListingFile(listing.fileName()));
  EXPECT_FALSE(form->UpPanel()->RunInfo()->isVisible());
  EXPECT_TRUE(tip().isEmpty());

  // So does the power switch; a run it stops keeps its report.
  Click({Return, RunStop});
  Click(D2);
  ASSERT_TRUE(form->UpPanel()->RunInfo()->isVisible());
  calc->Core().MarkSaved();
  calc->PowerSwitchReset();
  EXPECT_FALSE(form->UpPanel()->RunInfo()->isVisible());
  KeyProgram({Goto, D0, D0});
  Click(RunStop);
  calc->Core().MarkSaved();
  calc->PowerSwitchReset();
  EXPECT_EQ(engine->Running, 0);
  EXPECT_TRUE(form->UpPanel()->RunInfo()->isVisible());
  EXPECT_TRUE(tip().contains(QStringLiteral("Стоп: выключатель"))) << tip().toStdString();
}

}  // namespace
