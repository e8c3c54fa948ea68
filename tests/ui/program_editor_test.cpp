// The program editor in the window: the listing's menu entries, its Insert and Delete keys and
// the undo keys reach the very edits the plain calculator makes; the question before step 104
// is lost; the steps an edit changed are marked.
#include <QContextMenuEvent>
#include <QMenu>
#include <QTimer>
#include <QToolButton>
#include <array>

#include "memory_tab.h"
#include "ui_fixture.h"

namespace {

// 1 БП 05 + − × С/П
constexpr const char* kProgram = "1\nБП 05\n+\n-\n×\nС/П\n";

// Takes a copy of the program by value. The copy keeps the state before an edit while the engine's
// own array goes on changing, and it lets EXPECT_EQ compare two whole programs at once.
std::array<int16_t, TCalcEngine::ProgSize> Cells(const TCalculatorCore& core) {
  std::array<int16_t, TCalcEngine::ProgSize> cells{};
  std::copy(std::begin(core.Engine().Prog), std::end(core.Engine().Prog), cells.begin());
  return cells;
}

// The window's calculator and the windowless `reference` start from the same listing. A test makes
// an edit through the window on one and by a direct call on the other, so equal cells mean that
// the window made exactly that edit.
class ProgramEditorTest : public WindowTest {
 protected:
  void SetUpProgram() {
    ASSERT_TRUE(calc->Core().ImportListingText(kProgram).Ok);
    ASSERT_TRUE(reference.ImportListingText(kProgram).Ok);
    // The button toggles the side panel, so clicking it while checked would close the panel that
    // the listing sits in.
    if (!form->UpPanel()->MenuButton()->isChecked()) form->UpPanel()->MenuButton()->click();
    form->MenuPages()->setCurrentWidget(form->MemoTab());
    QApplication::processEvents();
  }
  TProgramListing* List() const { return form->MemoTab()->ProgList(); }
  void Select(int first, int last) {
    // ClearAndSelect drops the earlier selection, so exactly first..last ends up selected; when
    // both are equal the loop adds nothing. The focus set at the end is what brings the Insert and
    // Delete keys to the listing.
    List()->setCurrentRow(first, QItemSelectionModel::ClearAndSelect);
    for (int step = first + 1; step <= last; ++step) List()->item(step)->setSelected(true);
    List()->setFocus();
  }
  void Key(int key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    // The key goes to the native window rather than to a widget, so Qt picks the receiver by focus
    // and shortcuts as it does for a real key press.
    QTest::keyClick(form->windowHandle(), Qt::Key(key), mods);
    QApplication::processEvents();
  }
  // Opens the context menu over `step` and clicks the enabled entry with exactly this text. A
  // missing or disabled entry leaves `found` false and fails the test.
  void ChooseFromMenu(int step, const QString& entry) {
    bool found = false;
    // Queued before the event is sent, because a menu run by exec() would hold sendEvent until it
    // closes. If no menu opens, the processEvents below still fires the timer while `found` is
    // alive.
    QTimer::singleShot(0, [&] {
      auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
      if (!menu) return;
      for (QAction* a : menu->actions()) {
        if (a->text() != entry || !a->isEnabled()) continue;
        found = true;
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(a).center());
        return;
      }
      // Without a matching entry the menu must still be closed, or a menu with its own event loop
      // would never return.
      menu->close();
    });
    const QRect r = List()->visualItemRect(List()->item(step));
    // visualItemRect gives viewport coordinates, so the event is built for the viewport and sent
    // there, not to the list itself.
    const QPoint at(r.left() + 40, r.center().y());
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, List()->viewport()->mapToGlobal(at));
    QApplication::sendEvent(List()->viewport(), &event);
    QApplication::processEvents();
    EXPECT_TRUE(found) << entry.toStdString();
  }

  TCalculatorCore reference;
};

TEST_F(ProgramEditorTest, MenuEntriesAndKeysReachTheSameEdits) {
  SetUpProgram();
  struct Case {
    const char* what;
    std::function<void()> inWindow;
    std::function<void(TCalculatorCore&)> inCore;
  };
  // The order matters, since each case edits what the previous one left. Five edits are followed
  // by two undos and two redos, which use up the redo history; the last redo must therefore leave
  // both programs as they are.
  const Case cases[] = {
      {"Insert on step 04", [&] { Select(4, 4); Key(Qt::Key_Insert); },
       [](TCalculatorCore& c) { c.InsertStep(4); }},
      {"«Вставить шаг» on step 00", [&] { Select(0, 0); ChooseFromMenu(0, "Вставить шаг"); },
       [](TCalculatorCore& c) { c.InsertStep(0); }},
      {"Delete over 03..04", [&] { Select(3, 4); Key(Qt::Key_Delete); },
       [](TCalculatorCore& c) { c.DeleteSteps(3, 4); }},
      {"«Удалить шаг» on step 00", [&] { Select(0, 0); ChooseFromMenu(0, "Удалить шаг"); },
       [](TCalculatorCore& c) { c.DeleteSteps(0, 0); }},
      {"«Удалить выбранные шаги» over 01..02",
       [&] { Select(1, 2); ChooseFromMenu(1, "Удалить выбранные шаги"); },
       [](TCalculatorCore& c) { c.DeleteSteps(1, 2); }},
      {"Ctrl+Z", [&] { Key(Qt::Key_Z, Qt::ControlModifier); },
       [](TCalculatorCore& c) { c.Undo(); }},
      {"«Отменить»", [&] { ChooseFromMenu(0, "Отменить"); }, [](TCalculatorCore& c) { c.Undo(); }},
      {"Ctrl+Y", [&] { Key(Qt::Key_Y, Qt::ControlModifier); },
       [](TCalculatorCore& c) { c.Redo(); }},
      {"Ctrl+Shift+Z", [&] { Key(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier); },
       [](TCalculatorCore& c) { c.Redo(); }},
      {"«Повторить» has nothing left", [&] { Key(Qt::Key_Y, Qt::ControlModifier); },
       [](TCalculatorCore& c) { c.Redo(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto before = Cells(calc->Core());
    c.inWindow();
    c.inCore(reference);
    EXPECT_EQ(Cells(calc->Core()), Cells(reference));
    // Equality alone would also pass if both sides ignored the edit, so the program must differ
    // from `before` too. The word "nothing" in a case's name exempts it.
    if (std::string(c.what).find("nothing") == std::string::npos)
      EXPECT_NE(Cells(calc->Core()), before);
  }
}

TEST_F(ProgramEditorTest, InsertAsksBeforeStep104IsLost) {
  SetUpProgram();
  // Fills the last cell, so that inserting one step pushes exactly one step off the end.
  ASSERT_TRUE(calc->Core().PasteSteps(104, std::string_view("С/П")).Ok);
  Select(0, 0);
  dialogs.ExpectAsk(msg::LoseLastSteps(1), msg::InsertSteps(), false);
  Key(Qt::Key_Insert);
  // After the refusal both ends are untouched: С/П (0x50) is still in 104 and the digit 1 in 00.
  EXPECT_EQ(engine->Prog[104], 0x50);
  EXPECT_EQ(engine->Prog[0], 0x01);
  dialogs.ExpectAsk(msg::LoseLastSteps(1), msg::InsertSteps(), true);
  Key(Qt::Key_Insert);
  // After the consent the inserted code 0x54 stands in 00, and 104 holds the empty cell that moved
  // up from 103.
  EXPECT_EQ(engine->Prog[0], 0x54);
  EXPECT_EQ(engine->Prog[104], 0x00);
}

TEST_F(ProgramEditorTest, ChangedStepsAreMarkedUntilSaved) {
  SetUpProgram();
  // Makes the imported program the baseline, so the marks checked below come from the insert
  // alone.
  calc->Core().MarkSaved();
  Select(5, 5);
  Key(Qt::Key_Insert);  // × moves from 05 to 06; the jump at 02 now names 06
  // Tells whether a step's mark is painted by reading the pixel at its centre. The grabbed image
  // is in device pixels, so the point is scaled: at ratio 2, (3, 8) is read at (6, 16).
  const auto lit = [&](int step) {
    const QImage shot = List()->viewport()->grab().toImage();
    const QRect line = List()->visualItemRect(List()->item(step));
    const QPoint c = TProgramListing::ChangedMarkRect().translated(line.topLeft()).center();
    return shot.pixelColor(c * shot.devicePixelRatio()) == TProgramListing::ChangedColor();
  };
  // Step 00 lies before the insert and keeps its code; 02 is the jump's address, 05 the new step
  // and 06 the moved ×.
  EXPECT_FALSE(lit(0));
  EXPECT_TRUE(lit(2));
  EXPECT_TRUE(lit(5));
  EXPECT_TRUE(lit(6));
  calc->Core().MarkSaved();
  QApplication::processEvents();
  EXPECT_FALSE(lit(5));
}

TEST_F(ProgramEditorTest, IndirectJumpsAreReportedBesideTheListing) {
  SetUpProgram();
  // The jump's target is held in register 7, not in a program cell, so there is no address to
  // correct and the tooltip names the step instead.
  ASSERT_TRUE(calc->PasteSteps(0, QStringLiteral("K БП 7\n")));
  EXPECT_EQ(List()->toolTip(), QStringLiteral("шаг 00: косвенный переход, адрес не изменён"));
}

}  // namespace
