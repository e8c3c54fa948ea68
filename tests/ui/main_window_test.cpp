// The window as the user meets it: keys, title strip, menu, switches and the run loop.
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QRubberBand>
#include <QSlider>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolButton>
#include <array>

#include "badge_label.h"
#include "click_label.h"
#include "seg_indi.h"
#include "settings_tab.h"
#include "ui_fixture.h"

using namespace keys;

namespace {

// Delivers the event synchronously, so its effects can be checked on the next line. button is the
// one that caused the event, NoButton for a move; held is the set still down afterwards, so a
// release leaves its own button out. The global point is worked out from where the widget stands
// at the moment of the call.
void SendMouse(QWidget* w, QEvent::Type type, QPoint at, Qt::MouseButton button,
               Qt::MouseButtons held) {
  QMouseEvent e(type, QPointF(at), QPointF(w->mapToGlobal(at)), button, held, Qt::NoModifier);
  QApplication::sendEvent(w, &e);
}

}  // namespace

// --- Keys ------------------------------------------------------------------------------------

struct KeyCase {
  // Clicked in order after a Reset, so a case needs nothing from the one before it.
  std::vector<int> tags;
  // Compared only where error is 0.
  double x;
  int error;
  // The first character is the sign's place: a space or a minus.
  const char* indicator;
};

TEST_F(WindowTest, KeyClicksReachTheEngineAndTheCells) {
  const KeyCase cases[] = {
      {{D1, D2, Enter, D3, Plus}, 15, 0, " 15."},
      {{D7, Point, D5, ChangeSign}, -7.5, 0, "-7.5"},
      {{D2, F, Multiply}, 4, 0, " 4."},              // F x²
      {{D9, Enter, D4, Swap, Minus}, -5, 0, "-5."},  // 4 - 9 after the swap
      {{D1, Enter, D0, Divide}, 1, 1, " ЕГГОГ"},     // the error keeps X
  };
  for (const KeyCase& c : cases) {
    // Drops the stack, the entry and the error of the case before; the rows may be reordered
    // freely.
    engine->Reset();
    for (int t : c.tags) Click(t);
    SCOPED_TRACE(c.indicator);
    EXPECT_EQ(engine->Error, c.error);
    if (!c.error) {
      EXPECT_DOUBLE_EQ(engine->X, c.x);
    }
    EXPECT_EQ(Indicator(), c.indicator);
  }
}

TEST_F(WindowTest, CellsLightTheSegmentsOfTheNumber) {
  // The point takes no cell of its own: cell 0 is the sign, cell 1 the 9 with the point's segment
  // segH, cell 2 the 5.
  Click({D9, Point, D5});  // "9.5"
  auto lit = [this](int i) {
    // A segment counts as lit only when both masks have it; bits outside ExSegments are dropped.
    return form->Indi(i)->Cell().OnSegments() & form->Indi(i)->Cell().ExSegments();
  };
  EXPECT_EQ(lit(0), 0);  // no sign
  EXPECT_EQ(lit(1), SegmentsOfSymbol("GFABCD") | segH);
  EXPECT_EQ(lit(2), SegmentsOfSymbol("AFGCD"));
  for (int i = 3; i < 12; ++i) EXPECT_EQ(lit(i), 0) << "cell " << i;
  Click(ChangeSign);
  EXPECT_EQ(lit(0), segG);  // the minus
}

// Tags run row by row, five to a row, so tag 7 is compared with tag 6 on its left and tag 2 above
// it.
TEST_F(WindowTest, KeysStandInRowsAndColumnsByTheirTags) {
  for (int tag = 0; tag < Count; ++tag) {
    TKeyButton* k = form->Key(tag);
    ASSERT_NE(k, nullptr);
    EXPECT_EQ(k->Tag(), tag);
    // x() and y() are relative to the parent, so the comparisons below mean something only while
    // the keys share one.
    EXPECT_EQ(k->parentWidget(), form->MainPanel());
    // Left to right within a row, rows top to bottom, none overlapping.
    if (tag % 5 > 0) {
      EXPECT_GT(k->x(), form->Key(tag - 1)->geometry().right()) << "tag " << tag;
    }
    if (tag >= 5) {
      EXPECT_GT(k->y(), form->Key(tag - 5)->geometry().bottom()) << "tag " << tag;
    }
  }
}

TEST_F(WindowTest, IndicatorCellsOverlapByOnePixelAndTakePaletteColours) {
  const QPalette pal = form->palette();
  // rgb() returns an opaque alpha in its top byte; the mask leaves the bare RRGGBB value that the
  // cells keep.
  const uint32_t face = pal.color(QPalette::Button).rgb() & 0xFFFFFF;
  const uint32_t caption = pal.color(QPalette::Highlight).rgb() & 0xFFFFFF;
  for (int i = 0; i < 12; ++i) {
    TSegIndi* s = form->Indi(i);
    EXPECT_EQ(s->parentWidget(), form->IndiPanel());
    if (i > 0) {
      // QRect::right() is x + width - 1, the last column inside the cell. Equality therefore means
      // one shared column: a cell at 10 that is 18 wide ends at 27, and the next one starts at 27.
      EXPECT_EQ(s->x(), form->Indi(i - 1)->geometry().right()) << "cell " << i;
    }
    EXPECT_EQ(s->Cell().OffPenColor(), face);
    // Setting the low four bits of each channel lightens the face slightly: C0C0C0 gives CFCFCF.
    EXPECT_EQ(s->Cell().OffBrushColor(), face | 0x0F0F0F);
    // Clearing the low four bits of each channel darkens the outline a little against its fill:
    // 3DAEE9 gives 30A0E0.
    EXPECT_EQ(s->Cell().OnPenColor(), caption & 0xF0F0F0);
    EXPECT_EQ(s->Cell().OnBrushColor(), caption);
    EXPECT_EQ(s->Cell().LineWidth(), 3);
  }
}

// --- Title strip and menu --------------------------------------------------------------------

TEST_F(WindowTest, WindowIsBorderlessAndHasTwoFixedWidths) {
  EXPECT_TRUE(form->windowFlags() & Qt::FramelessWindowHint);
  EXPECT_EQ(form->windowTitle(), QStringLiteral("QV-27"));
  EXPECT_EQ(form->size(), QSize(218, 410));
  // Equal limits are what keeps the user from resizing the window; they have to move along with
  // each change of width.
  EXPECT_EQ(form->minimumSize(), form->maximumSize());
  EXPECT_FALSE(form->MenuPanel()->isVisible());
  // The strip takes the top 19 pixels, and 19 + 391 fills the height of 410.
  EXPECT_EQ(form->BasePanel()->geometry(), QRect(0, 19, 218, 391));

  form->UpPanel()->MenuButton()->click();
  EXPECT_TRUE(form->UpPanel()->MenuButton()->isChecked());
  // 565 is the narrow 218 plus the menu's 347; the height stays.
  EXPECT_EQ(form->size(), QSize(565, 410));
  EXPECT_EQ(form->minimumSize(), form->maximumSize());
  EXPECT_TRUE(form->MenuPanel()->isVisible());
  // Starts at x 218, just where the base panel ends, so the calculator's face keeps its place when
  // the menu opens.
  EXPECT_EQ(form->MenuPanel()->geometry(), QRect(218, 19, 347, 391));
  EXPECT_EQ(form->UpPanel()->width(), 565);

  form->UpPanel()->MenuButton()->click();
  EXPECT_EQ(form->size(), QSize(218, 410));
  EXPECT_FALSE(form->MenuPanel()->isVisible());
  EXPECT_EQ(form->UpPanel()->width(), 218);
}

TEST_F(WindowTest, MenuHasFourTabsFileFirst) {
  ASSERT_EQ(form->MenuPages()->count(), 4);
  const char* names[] = {"Файл", "Память", "Настройки", "Помощь"};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(form->MenuPages()->tabText(i), QString::fromUtf8(names[i]));
  EXPECT_EQ(form->MenuPages()->currentIndex(), 0);
  EXPECT_EQ(form->MenuPages()->widget(2), form->OpsTab());
}

// The left edges lie 57, 41 and 17 pixels from the right edge in both widths: 218 - 161 and 565 -
// 508 are both 57.
TEST_F(WindowTest, TitleButtonsKeepTheirDistanceFromTheRightEdge) {
  struct {
    bool wide;
    int minimize, menu, close;
  } cases[] = {{false, 161, 177, 201}, {true, 508, 524, 548}};
  for (const auto& c : cases) {
    // The button toggles, so it is clicked only when the state differs from the wanted one.
    if (form->UpPanel()->MenuButton()->isChecked() != c.wide)
      form->UpPanel()->MenuButton()->click();
    SCOPED_TRACE(c.wide ? "wide" : "narrow");
    EXPECT_EQ(form->UpPanel()->MinimizeButton()->geometry(), QRect(c.minimize, 2, 15, 15));
    EXPECT_EQ(form->UpPanel()->MenuButton()->geometry(), QRect(c.menu, 2, 15, 15));
    EXPECT_EQ(form->UpPanel()->CloseButton()->geometry(), QRect(c.close, 2, 15, 15));
  }
}

// Runs each drag test on two handles, the bare strip (false) and the file name lying on it (true),
// since a drag begun on either has to move the window.
class DragTest : public WindowTest, public ::testing::WithParamInterface<bool> {
 protected:
  QWidget* Handle() {
    // The cast gives both branches of the conditional the common type QWidget*.
    return GetParam() ? static_cast<QWidget*>(form->UpPanel()->CurFile()) : form->UpPanel();
  }
};

TEST_P(DragTest, WindowMovesOnlyOnLeftRelease) {
  QWidget* h = Handle();
  const QPoint start = form->pos();
  // The outline is compared with the frame geometry, while the move itself is checked through
  // pos().
  const QRect frame = form->frameGeometry();
  SendMouse(h, QEvent::MouseButtonPress, {5, 5}, Qt::LeftButton, Qt::LeftButton);
  // An assertion, because the outline is dereferenced right after; it has to exist once the left
  // button is down.
  ASSERT_NE(form->UpPanel()->DragOutline(), nullptr);
  EXPECT_TRUE(form->UpPanel()->DragOutline()->isVisible());
  EXPECT_EQ(form->UpPanel()->DragOutline()->geometry(), frame);

  SendMouse(h, QEvent::MouseMove, {35, 25}, Qt::NoButton, Qt::LeftButton);
  EXPECT_EQ(form->pos(), start);
  // The offset is the pointer's way from the press at (5, 5): 35 - 5 and 25 - 5. The window itself
  // waits for the release.
  EXPECT_EQ(form->UpPanel()->DragOutline()->geometry(), frame.translated(30, 20));

  // The right button changes nothing: the outline stays and keeps following.
  SendMouse(h, QEvent::MouseButtonPress, {35, 25}, Qt::RightButton,
            Qt::LeftButton | Qt::RightButton);
  SendMouse(h, QEvent::MouseButtonRelease, {35, 25}, Qt::RightButton, Qt::LeftButton);
  EXPECT_EQ(form->pos(), start);
  EXPECT_TRUE(form->UpPanel()->DragOutline()->isVisible());
  SendMouse(h, QEvent::MouseMove, {45, -15}, Qt::NoButton, Qt::LeftButton);
  // Still measured from the left press: 45 - 5 = 40 and -15 - 5 = -20. Had the right press at (35,
  // 25) become a new origin, the offset would be (10, -40).
  EXPECT_EQ(form->UpPanel()->DragOutline()->geometry(), frame.translated(40, -20));
  EXPECT_EQ(form->pos(), start);

  SendMouse(h, QEvent::MouseButtonRelease, {45, -15}, Qt::LeftButton, Qt::NoButton);
  EXPECT_EQ(form->pos(), start + QPoint(40, -20));
  EXPECT_FALSE(form->UpPanel()->DragOutline()->isVisible());
  // A drag is not taken for a click that opens the menu.
  EXPECT_EQ(form->width(), 218);

  // A stray release afterwards does not move the window again.
  SendMouse(h, QEvent::MouseButtonRelease, {45, -15}, Qt::LeftButton, Qt::NoButton);
  // The window has moved, so the same local point now maps to another global point; a drag still
  // in progress would show as a second shift.
  EXPECT_EQ(form->pos(), start + QPoint(40, -20));
}

TEST_P(DragTest, MovesWithoutTheLeftButtonAreIgnored) {
  QWidget* h = Handle();
  const QPoint start = form->pos();
  SendMouse(h, QEvent::MouseButtonPress, {5, 5}, Qt::RightButton, Qt::RightButton);
  SendMouse(h, QEvent::MouseMove, {50, 50}, Qt::NoButton, Qt::RightButton);
  SendMouse(h, QEvent::MouseButtonRelease, {50, 50}, Qt::RightButton, Qt::NoButton);
  // Either outcome is right: the outline may not have been created yet, or it may exist hidden.
  EXPECT_TRUE(form->UpPanel()->DragOutline() == nullptr ||
              !form->UpPanel()->DragOutline()->isVisible());
  EXPECT_EQ(form->pos(), start);
}

// Sends the order Qt uses for a double click: press, release, double click, release. The first
// pair is a drag of zero length, so it must leave the position alone.
TEST_P(DragTest, DoubleClickTogglesTheMenuWithoutMovingTheWindow) {
  QWidget* h = Handle();
  const QPoint start = form->pos();
  // The first round opens the menu, the second closes it again.
  for (bool wide : {true, false}) {
    SendMouse(h, QEvent::MouseButtonPress, {6, 6}, Qt::LeftButton, Qt::LeftButton);
    SendMouse(h, QEvent::MouseButtonRelease, {6, 6}, Qt::LeftButton, Qt::NoButton);
    SendMouse(h, QEvent::MouseButtonDblClick, {6, 6}, Qt::LeftButton, Qt::LeftButton);
    // The flag stays 1 from the double click to its release. It is what keeps the move to (60,
    // 60), made with the left button down, from starting a drag.
    EXPECT_EQ(form->UpPanel()->DblClicked(), 1);
    SendMouse(h, QEvent::MouseMove, {60, 60}, Qt::NoButton, Qt::LeftButton);  // ignored
    SendMouse(h, QEvent::MouseButtonRelease, {60, 60}, Qt::LeftButton, Qt::NoButton);
    // Cleared by the release; otherwise later drags would be ignored too.
    EXPECT_EQ(form->UpPanel()->DblClicked(), 0);
    EXPECT_EQ(form->width(), wide ? 565 : 218);
    EXPECT_EQ(form->UpPanel()->MenuButton()->isChecked(), wide);
    EXPECT_EQ(form->MenuPanel()->isVisible(), wide);
    EXPECT_EQ(form->pos(), start);
  }
}

// Bool() yields false and then true, so instance 0 is the strip and instance 1 the file name, in
// the order of the suite's name.
INSTANTIATE_TEST_SUITE_P(StripAndFileName, DragTest, ::testing::Bool());

TEST_F(WindowTest, MenuButtonAndDoubleClickAlternate) {
  auto dbl = [this] {
    // Sends no first press, so the toggle has to come from the double click event alone.
    SendMouse(form->UpPanel(), QEvent::MouseButtonDblClick, {80, 6}, Qt::LeftButton,
              Qt::LeftButton);
    SendMouse(form->UpPanel(), QEvent::MouseButtonRelease, {80, 6}, Qt::LeftButton, Qt::NoButton);
  };
  // The order lets both ways open and close the menu: the button opens, a double click closes, a
  // double click opens, the button closes, a double click opens. A state kept separately by either
  // way would fall out of step.
  const std::function<void()> steps[] = {[this] { form->UpPanel()->MenuButton()->click(); }, dbl,
                                         dbl, [this] { form->UpPanel()->MenuButton()->click(); },
                                         dbl};
  bool shown = false;
  for (const auto& step : steps) {
    step();
    shown = !shown;
    EXPECT_EQ(form->UpPanel()->MenuButton()->isChecked(), shown);
    EXPECT_EQ(form->MenuPanel()->isVisible(), shown);
    EXPECT_EQ(form->width(), shown ? 565 : 218);
  }
}

TEST_F(WindowTest, CloseButtonClosesTheWindow) {
  form->UpPanel()->CloseButton()->click();
  EXPECT_FALSE(form->isVisible());
}

// --- Mode and shift labels -------------------------------------------------------------------

TEST_F(WindowTest, ShiftLabelShowsThePendingShift) {
  // Nothing is pending in a new window, so the label starts hidden.
  EXPECT_FALSE(form->UpPanel()->FKLabel()->isVisible());
  // The rows form one sequence, each going on from the shift the row before left pending; they
  // cannot be reordered.
  struct {
    int tag;
    const char* text;  // nullptr: hidden
    QRgb colour;
  } steps[] = {{F, "F", 0xFFFF00},
               {D1, nullptr, 0},
               {K, "K", 0x00FFFF},
               {F, "K", 0x00FFFF},  // F is ignored while K is pending
               {D3, nullptr, 0}};
  for (const auto& s : steps) {
    Click(s.tag);
    EXPECT_EQ(form->UpPanel()->FKLabel()->isVisible(), s.text != nullptr) << "after tag " << s.tag;
    // A hidden label has no expected text or colour to compare.
    if (s.text) {
      EXPECT_EQ(form->UpPanel()->FKLabel()->text(), QString::fromLatin1(s.text));
      // A badge: the shift's colour as the plate, black text on it.
      EXPECT_EQ(form->UpPanel()->FKLabel()->Plate().rgb() & 0xFFFFFF, s.colour);
      // The colour is looked up under the role the label really draws its text with, so the check
      // holds whichever role that is.
      EXPECT_EQ(form->UpPanel()
                        ->FKLabel()
                        ->palette()
                        .color(form->UpPanel()->FKLabel()->foregroundRole())
                        .rgb() &
                    0xFFFFFF,
                0x000000u);
    }
  }
}

TEST_F(WindowTest, ModeLabelFollowsTheModeAndTogglesIt) {
  EXPECT_EQ(form->UpPanel()->PRGLabel()->text(), QStringLiteral("АВТ"));
  Click({F, Exponent});  // F ПРГ
  EXPECT_EQ(engine->ProgMode, 1);
  EXPECT_EQ(form->UpPanel()->PRGLabel()->text(), QStringLiteral("ПРГ"));
  // Only the last two characters are compared; both are ASCII digits, so cutting by bytes is
  // harmless.
  EXPECT_EQ(Indicator().substr(Indicator().size() - 2), "00");  // the step counter
  QTest::mouseClick(form->UpPanel()->PRGLabel(), Qt::LeftButton);
  EXPECT_EQ(engine->ProgMode, 0);
  EXPECT_EQ(form->UpPanel()->PRGLabel()->text(), QStringLiteral("АВТ"));
  // Leaving programming mode brings X back in place of the step counter.
  EXPECT_EQ(Indicator(), " 0.");
  QTest::mouseClick(form->UpPanel()->PRGLabel(), Qt::LeftButton);
  EXPECT_EQ(engine->ProgMode, 1);
  EXPECT_EQ(form->UpPanel()->PRGLabel()->text(), QStringLiteral("ПРГ"));
}

// --- Switches --------------------------------------------------------------------------------

TEST_F(WindowTest, PowerSwitchClearsWithoutAskingWhenSaved) {
  Click({D5, Enter, D6});
  // Comes after the keys, so that whatever they did to the saved state does not make the switch
  // ask.
  calc->Core().MarkSaved();
  form->OnTrackBar()->setValue(0);
  // The switch springs back: setting 0 clears the machine and the slider returns to 1 before
  // setValue comes back.
  EXPECT_EQ(form->OnTrackBar()->value(), 1);
  EXPECT_EQ(engine->X, 0);
  EXPECT_EQ(engine->Y, 0);
  EXPECT_EQ(Indicator(), " 0.");
  EXPECT_TRUE(calc->Core().Saved());
  EXPECT_TRUE(dialogs.Shown().empty());
}

TEST_F(WindowTest, PowerSwitchAsksWhenUnsaved) {
  // No goes first, because it must leave the memory as it was; Yes then clears it.
  for (bool yes : {false, true}) {
    Click({F, Exponent, D7, F, ChangeSign});  // a stored step, back in automatic mode
    Click({D5, Enter, D6});
    ASSERT_FALSE(calc->Core().Saved());
    // Queued before the switch moves, since the question is asked and answered inside setValue.
    dialogs.ExpectAsk(QStringLiteral("Очистить всю память калькулятора?"),
                      QStringLiteral("Изменения не сохранены"), yes);
    form->OnTrackBar()->setValue(0);
    SCOPED_TRACE(yes ? "Yes" : "No");
    EXPECT_EQ(form->OnTrackBar()->value(), 1);
    EXPECT_EQ(engine->X, yes ? 0 : 6);
    EXPECT_EQ(engine->Prog[0], yes ? 0 : 0x07);
    EXPECT_EQ(calc->Core().Saved() ? 1 : 0, yes ? 1 : 0);
    EXPECT_EQ(Indicator(), yes ? " 0." : " 6.");
  }
}

TEST_F(WindowTest, AngleSwitchMarksUnsavedAndFeedsTheEngine) {
  // Starts at 2 because the slider stands at 0 at first, and setValue with the current value emits
  // no change. In this order each step is a real change.
  for (int pos : {2, 1, 0}) {
    // Renewed for each position, so the unsaved mark is known to come from this change.
    calc->Core().MarkSaved();
    form->DegRadTrackBar()->setValue(pos);
    EXPECT_FALSE(calc->Core().Saved());
    EXPECT_EQ(engine->ReadAngleUnit(), pos);
  }
}

TEST_F(WindowTest, SpeedControlStartsAtTenAndDrivesTheTimers) {
  QSpinBox* s = form->OpsTab()->SpeedUpDown();
  EXPECT_EQ(s->value(), 10);
  EXPECT_EQ(s->minimum(), 0);
  EXPECT_EQ(s->maximum(), 5000);
  EXPECT_EQ(s->singleStep(), 10);
  EXPECT_FALSE(s->wrapping());
  EXPECT_FALSE(form->OpsTab()->SpeedEdit()->isReadOnly());
  EXPECT_EQ(form->OpsTab()->SpeedEdit()->text(), QStringLiteral("10"));
  EXPECT_EQ(calc->Runs().TimerInterval(), 10);
  EXPECT_FALSE(calc->Runs().TimerTicking());  // nothing runs: nothing ticks

  calc->Core().MarkSaved();
  // One step of 10 down from 10 reaches the minimum, 0.
  s->stepDown();
  EXPECT_EQ(s->value(), 0);
  EXPECT_FALSE(calc->Core().Saved());
  EXPECT_FALSE(calc->Runs().TimerTicking());
  // Speed 0 uses idle ticking, but only during a run; choosing the speed must not start it.
  EXPECT_FALSE(calc->Runs().IdleTicking());
  s->setValue(100);
  EXPECT_EQ(calc->Runs().TimerInterval(), 100);
  EXPECT_FALSE(calc->Runs().TimerTicking());
}

// --- Running programs ------------------------------------------------------------------------

class RunTest : public WindowTest {
 protected:
  // Keys a program from step 0 and returns to automatic mode at step 0.
  void KeyProgram(std::initializer_list<int> tags) {
    // The codes go in from the current step, so PC has to be 0 here; tests that key a program
    // repeatedly Reset the engine first.
    Click({F, Exponent});  // F ПРГ
    Click(tags);
    Click({F, ChangeSign, Return});  // F АВТ, В/О
    // A failed assertion leaves this helper only, and the calling test goes on.
    ASSERT_EQ(engine->ProgMode, 0);
    ASSERT_EQ(engine->PC, 0);
  }
  // 1 + БП 00: X grows by one per pass.
  void KeyCounter() { KeyProgram({D1, Plus, Goto, D0, D0}); }
  // Goes through the spin box, so the run loop learns of the speed as it does from the user. 0
  // means idle ticking, other values the timer's interval.
  void SetSpeed(int ms) { form->OpsTab()->SpeedUpDown()->setValue(ms); }
  bool Grows(int ms = 3000) {
    // Taken at the call, so the check can be repeated during one run: with X at 40 it waits for
    // 43, three passes of the counter.
    const double from = engine->X;
    return WaitFor([&] { return engine->X >= from + 3; }, ms);
  }
  bool Stays() {
    const double x = engine->X;
    // Long enough for several ticks at interval 10; a run that had not really stopped would change
    // X meanwhile.
    QTest::qWait(60);
    return engine->X == x && engine->Running == 0;
  }
};

TEST_F(RunTest, ProgramRunsToItsStopAtBothSpeeds) {
  for (int speed : {10, 0}) {
    SetSpeed(speed);
    engine->Reset();
    KeyProgram({F, Multiply, RunStop});  // F x², С/П
    Click({D3, RunStop});
    SCOPED_TRACE(speed);
    ASSERT_TRUE(WaitFor([&] { return engine->Running == 0; }));
    EXPECT_DOUBLE_EQ(engine->X, 9);
    // F x² takes step 0 and С/П step 1, so PC is left on the step after the stop.
    EXPECT_EQ(engine->PC, 2);
    EXPECT_EQ(Indicator(), " 9.");
    EXPECT_FALSE(calc->Runs().IdleTicking());
    EXPECT_FALSE(calc->Runs().TimerTicking());
  }
}

TEST_F(RunTest, KeyStopsTheRunClearXDoesNotRunStopContinues) {
  for (int speed : {10, 0}) {
    SetSpeed(speed);
    engine->Reset();
    KeyCounter();
    Click(RunStop);
    SCOPED_TRACE(speed);
    EXPECT_EQ(engine->Running, 1);
    // Exactly one of the two sources drives a run: idle ticking at speed 0, the timer otherwise.
    EXPECT_EQ(calc->Runs().IdleTicking(), speed == 0);
    EXPECT_EQ(calc->Runs().TimerTicking(), speed != 0);
    ASSERT_TRUE(Grows());

    Click(Clear);  // СХ keeps the run going
    EXPECT_EQ(engine->Running, 1);
    ASSERT_TRUE(Grows());

    Click(Enter);
    EXPECT_EQ(engine->Running, 0);
    EXPECT_FALSE(calc->Runs().IdleTicking());
    EXPECT_FALSE(calc->Runs().TimerTicking());
    EXPECT_TRUE(Stays());

    Click(RunStop);
    EXPECT_EQ(engine->Running, 1);
    EXPECT_TRUE(Grows());
    // Ends the run, so the next speed starts from a machine at rest.
    Click(Enter);
  }
}

TEST_F(RunTest, RunStopDuringARunStopsItAndAnotherGoesOn) {
  for (int speed : {10, 0}) {
    SetSpeed(speed);
    engine->Reset();
    KeyCounter();
    Click(RunStop);
    SCOPED_TRACE(speed);
    ASSERT_TRUE(Grows());
    Click(RunStop);
    EXPECT_EQ(engine->Running, 0);
    // БП 00 fills two steps, the jump and its address. A stop between them would leave the jump
    // half read, and the next С/П would take the address for an instruction or the reverse.
    EXPECT_EQ(engine->JumpState, 0) << "stopped between whole instructions";
    EXPECT_FALSE(calc->Runs().IdleTicking());
    EXPECT_FALSE(calc->Runs().TimerTicking());
    EXPECT_TRUE(Stays());
    Click(RunStop);
    EXPECT_TRUE(Grows());
    Click(RunStop);
    EXPECT_TRUE(Stays());
  }
}

TEST_F(RunTest, SpeedChangeDuringARunKeepsItGoing) {
  SetSpeed(0);
  KeyCounter();
  Click(RunStop);
  ASSERT_TRUE(Grows());
  // Hands the run over from idle ticking to the timer without stopping it; SetSpeed(0) below goes
  // the other way.
  SetSpeed(20);
  EXPECT_EQ(engine->Running, 1);
  EXPECT_FALSE(calc->Runs().IdleTicking());
  EXPECT_TRUE(calc->Runs().TimerTicking());
  EXPECT_EQ(calc->Runs().TimerInterval(), 20);
  EXPECT_TRUE(Grows());
  SetSpeed(0);
  EXPECT_TRUE(calc->Runs().IdleTicking());
  EXPECT_TRUE(Grows());
  // Stops the run before the fixture is taken down.
  Click(Enter);
}

TEST_F(RunTest, ModeLabelDuringARunStoresCodesUntilTheEnd) {
  SetSpeed(0);
  KeyCounter();
  std::array<int16_t, TCalcEngine::ProgSize> before;
  // A copy of the whole program memory, to compare with once the run is over.
  std::copy(std::begin(engine->Prog), std::end(engine->Prog), before.begin());
  Click(RunStop);
  ASSERT_TRUE(Grows());
  QTest::mouseClick(form->UpPanel()->PRGLabel(), Qt::LeftButton);
  EXPECT_EQ(form->UpPanel()->PRGLabel()->text(), QStringLiteral("ПРГ"));
  // The counter has no stop of its own, as БП 00 leads back to step 0. In programming mode the
  // jump is not carried out, so PC runs on past the last step, and that ends the run.
  ASSERT_TRUE(WaitFor([&] { return engine->Running == 0; }));
  EXPECT_GT(engine->PC, 104);
  // Each code was stored back where it stood, so the program is unchanged.
  EXPECT_TRUE(std::equal(before.begin(), before.end(), std::begin(engine->Prog)));
  EXPECT_FALSE(calc->Runs().IdleTicking());
}

TEST_F(RunTest, PowerSwitchEndsARun) {
  SetSpeed(0);
  KeyCounter();
  Click(RunStop);
  ASSERT_TRUE(Grows());
  // Keying the counter left unsaved changes, so the switch asks even during a run; true answers
  // Yes.
  dialogs.ExpectAsk(QStringLiteral("Очистить всю память калькулятора?"),
                    QStringLiteral("Изменения не сохранены"), true);
  form->OnTrackBar()->setValue(0);
  EXPECT_EQ(engine->Running, 0);
  EXPECT_FALSE(calc->Runs().IdleTicking());
  EXPECT_TRUE(Stays());
  EXPECT_EQ(Indicator(), " 0.");
}

namespace {
// Counts the paints of one cell and remembers the segments it showed at the last one.
class PaintWatch : public QObject {
 public:
  // The cell is not owned and has to outlive the watch, which takes its filter off again in the
  // destructor.
  explicit PaintWatch(TSegIndi* cell) : cell_(cell) { cell->installEventFilter(this); }
  ~PaintWatch() override { cell_->removeEventFilter(this); }
  int paints = 0;
  // -1 until a first paint is seen.
  int lastPainted = -1;
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::Paint) {
      ++paints;
      // The filter runs before the cell gets the event, so this is the state the cell is about to
      // draw.
      lastPainted = cell_->Cell().OnSegments();
    }
    // Lets the event through; returning true would keep the cell from painting at all.
    return false;
  }

 private:
  TSegIndi* cell_;
};
}  // namespace

TEST_F(RunTest, HeldRepaintsStillReachTheScreen) {
  SetSpeed(0);
  KeyCounter();
  for (int i = 0; i < 3; ++i) Click(D9);  // a number wider than the counter will grow in 1 s
  // Cell 0 is the sign, so cell 3 is the third digit: the units of 999, then the tens from 1000 to
  // 9999. It goes on changing during the run, which gives it something to repaint.
  PaintWatch watch(form->Indi(3));
  Click(RunStop);
  // Read after the start, so paints made before the run do not count.
  const int before = watch.paints;
  ASSERT_TRUE(Grows());
  // Frames go on during a run at speed 0 ...
  EXPECT_TRUE(WaitFor([&] { return watch.paints > before; }, 1000));
  Click(Enter);
  // ... and the state the run stopped in is what the cell painted last.
  EXPECT_TRUE(
      WaitFor([&] { return watch.lastPainted == form->Indi(3)->Cell().OnSegments(); }, 1000));
  // Leaves time for a late repaint; the last one must still show the final state.
  QTest::qWait(50);
  EXPECT_EQ(watch.lastPainted, form->Indi(3)->Cell().OnSegments());
}

TEST_F(WindowTest, ClickOnTheBareFaceTakesTheFocus) {
  form->PcKeyboard().EnterEdit();
  // The point has to stay clear of the keys and switches if the layout changes, or the click would
  // land on a child.
  QTest::mouseClick(form->MainPanel(), Qt::LeftButton, {}, QPoint(5, 330));  // no control there
  EXPECT_EQ(form->EditFocused(), 0);
  EXPECT_TRUE(form->MainPanel()->hasFocus());
  form->PcKeyboard().EnterEdit();
  Click(D1);  // a key is not the bare face
  // The click is handled by the key, so editing keeps the focus it had.
  EXPECT_EQ(form->EditFocused(), 1);
}

TEST_F(WindowTest, FocusStartsOnTheFaceAndASwitchShowsItHasIt) {
  form->activateWindow();
  // Without an active window focusWidget() is null, and the checks below would fail for that
  // reason alone.
  ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
  EXPECT_EQ(QApplication::focusWidget(), form->MainPanel());
  // Arrow keys on the face move no switch.
  QTest::keyClick(form->MainPanel(), Qt::Key_Left);
  QTest::keyClick(form->MainPanel(), Qt::Key_Right);
  EXPECT_EQ(form->OnTrackBar()->value(), 1);
  EXPECT_EQ(form->DegRadTrackBar()->value(), 0);

  const QRgb highlight = form->palette().color(QPalette::Highlight).rgb() & 0xFFFFFF;
  // Counts the pixels of the highlight colour in the widget's top row.
  auto ring = [&](QWidget* w) {
    const QImage img = w->grab().toImage();
    int n = 0;
    for (int x = 0; x < img.width(); ++x) n += (img.pixel(x, 0) & 0xFFFFFF) == highlight;
    return n;
  };
  // A baseline, in case the switch already has that colour in its top row without focus.
  const int unfocused = ring(form->OnTrackBar());
  // Tab from the face reaches the power switch first; it shows a ring across its top edge.
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  // Has to hold before the ring is measured, and the next Tab starts from here.
  ASSERT_EQ(QApplication::focusWidget(), form->OnTrackBar());
  // Asks for more than half the width beyond the baseline, so a ring with rounded corners or gaps
  // still passes.
  EXPECT_GT(ring(form->OnTrackBar()), unfocused + form->OnTrackBar()->width() / 2);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), form->DegRadTrackBar());
}
