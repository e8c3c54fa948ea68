// The memory tab: inside the window (fields, refresh, listing and PC), and on its own over a
// calculator (typed values, the refresh, the listing).
#include "memory_tab.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QTextCursor>

#include <QAccessible>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QSlider>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

#include "calculator.h"
#include "key_pictures.h"
#include "machine_access.h"
#include "scripted_dialogs.h"
#include "shown_pictures.h"
#include "ui_fixture.h"

using namespace keys;

namespace {

// Types into a field as the user does, key by key, after emptying it.
void Type(QLineEdit* field, const QString& text) {
  // The field is emptied before the typing, so it passes through an empty text and then through
  // each partial one. Every key is a change of its own, and what counts is the value after the
  // last.
  field->setFocus();
  field->selectAll();
  QTest::keyClick(field, Qt::Key_Backspace);
  QTest::keyClicks(field, text);
}

class MemoryTabWindowTest : public WindowTest {
 protected:
  // Opens the menu, turns to the memory tab and waits until the window is active, which typing
  // into a field needs. The button toggles, so it is clicked only while the menu is closed.
  void ShowMemoryTab() {
    if (!form->UpPanel()->MenuButton()->isChecked()) form->UpPanel()->MenuButton()->click();
    form->MenuPages()->setCurrentWidget(form->MemoTab());
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
  }
};

TEST_F(MemoryTabWindowTest, XFieldFollowsTheLocaleAndDrivesTheIndicator) {
  ShowMemoryTab();
  const struct {
    QLocale locale;
    const char* typed;
    double x;
    const char* indicator;
  } cases[] = {
      {QLocale(QLocale::Russian, QLocale::Russia), "2,5", 2.5, " 2.5"},
      {QLocale(QLocale::Russian, QLocale::Russia), "2.5", 0, " 0."},
      {QLocale(QLocale::English, QLocale::UnitedStates), "2.5", 2.5, " 2.5"},
      {QLocale(QLocale::English, QLocale::UnitedStates), "-1e3", -1000, "-1000."},
  };
  for (const auto& c : cases) {
    form->MemoTab()->SetLocale(c.locale);
    calc->Core().MarkSaved();
    Type(form->MemoTab()->EditX(), QString::fromLatin1(c.typed));
    EXPECT_EQ(engine->X, c.x) << c.typed;
    EXPECT_EQ(Indicator(), c.indicator) << c.typed;
    EXPECT_FALSE(calc->Core().Saved()) << c.typed;
  }
}

TEST_F(MemoryTabWindowTest, FieldsShowTheirWholeValueAtEveryZoom) {
  ShowMemoryTab();
  form->MemoTab()->SetLocale(QLocale(QLocale::English, QLocale::UnitedStates));
  // 69! and its neighbours: too long for a field, the exponent must stay in sight.
  engine->X = -1.71122452428141e98;
  engine->Reg[14] = 1.71122452428141e-98;
  engine->Y = 12.5;
  form->MemoTab()->RefreshView();
  auto* x = static_cast<TValueField*>(form->MemoTab()->EditX());
  auto* e = static_cast<TValueField*>(form->MemoTab()->RegEdits()[14]);
  auto* y = static_cast<TValueField*>(form->MemoTab()->EditY());
  ASSERT_EQ(x->text(), QStringLiteral("-1.71122452428141E98"));
  for (qreal z : {1.0, 1.5, 2.0, 3.0}) {
    form->SetZoom(z);
    QApplication::processEvents();
    SCOPED_TRACE(z);
    for (TValueField* field : {x, e}) {
      const QString shown = field->ShownText();
      // Whole, or the mantissa cut at its end with the exponent whole, and the whole text in
      // the hint.
      EXPECT_LE(field->fontMetrics().horizontalAdvance(shown), field->width())
          << shown.toStdString();
      const QString exponent = field->text().mid(field->text().indexOf('E'));
      if (shown != field->text()) {
        EXPECT_TRUE(shown.endsWith(QChar(0x2026) + exponent)) << shown.toStdString();
        const QString mantissa = shown.left(shown.size() - exponent.size() - 1);
        EXPECT_TRUE(field->text().startsWith(mantissa)) << shown.toStdString();
        EXPECT_GE(mantissa.size(), 8) << "most digits stay";
      }
      EXPECT_EQ(field->toolTip(), shown == field->text() ? QString() : field->text());
    }
    EXPECT_EQ(y->ShownText(), QStringLiteral("12.5"));
    EXPECT_TRUE(y->toolTip().isEmpty());
  }
  // A screen reader hears the whole value; while editing, the field holds it whole.
  EXPECT_EQ(QAccessible::queryAccessibleInterface(x)->text(QAccessible::Value), x->text());
  form->SetZoom(1.0);
  QApplication::processEvents();
  EXPECT_NE(x->ShownText(), x->text()) << "too long for 121 pixels at 100 %";
  x->setFocus();
  EXPECT_EQ(x->ShownText(), x->text());
}

// Each field's name ends before its field, at every zoom («X1:» touched its field).
TEST_F(MemoryTabWindowTest, FieldNamesStandClearOfTheirFields) {
  ShowMemoryTab();
  QLabel* x1 = nullptr;
  for (QLabel* label : form->MemoTab()->findChildren<QLabel*>())
    if (label->text() == QStringLiteral("X1:")) x1 = label;
  ASSERT_NE(x1, nullptr);
  for (qreal z : {1.0, 1.25, 1.5, 2.0, 2.5, 3.0}) {
    SCOPED_TRACE(z);
    form->SetZoom(z);
    QApplication::processEvents();
    const QWidget* field = form->MemoTab()->EditX1();
    const int textRight =
        x1->geometry().right() - (x1->contentsRect().width() - x1->fontMetrics().horizontalAdvance(x1->text()));
    EXPECT_LT(x1->fontMetrics().horizontalAdvance(x1->text()), x1->contentsRect().width())
        << "the whole name in its place";
    EXPECT_LT(textRight, field->x()) << "a gap before the field";
  }
}

// The program's description shows the keys' signs; what is typed goes back 8-bit spelled.
TEST_F(MemoryTabWindowTest, ProgramDescriptionShowsTheKeysSigns) {
  ShowMemoryTab();
  ASSERT_TRUE(calc->PasteListing(QStringLiteral("; a В^ b В/О С/П -> X (<->)\nС/П")));
  QPlainTextEdit* descr = form->MemoTab()->ProgDescr();
  EXPECT_EQ(descr->toPlainText(), QStringLiteral("a В↑ b В/О С/П → X (↔)"));
  descr->setFocus();
  descr->moveCursor(QTextCursor::End);
  QTest::keyClicks(descr, QStringLiteral(" Y"));
  EXPECT_EQ(calc->Core().ProgDescr(),
            (std::vector<std::string>{"a В^ b В/О С/П -> X (<->) Y"}));
}

// The cut falls at the end of the mantissa, never among the exponent's digits; a number
// without an exponent loses its last digits.
TEST(ElideNumber, KeepsTheExponentAndCutsTheMantissaAtItsEnd) {
  QFont font(QStringLiteral("DejaVu Sans"));
  font.setPixelSize(12);
  const QFontMetrics m(font);
  const QString ellipsis(QChar(0x2026));
  const struct {
    const char* text;
    const char* kept;  // the end the shown text keeps after «…»
  } cases[] = {{"-1.71122452428141E98", "E98"},
               {"1.71122452428141E-98", "E-98"},
               {"0.333333333333333", ""},
               {"-12345678901234.5", ""}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const QString text = QString::fromLatin1(c.text);
    const int width = m.horizontalAdvance(text) * 2 / 3;
    const QString shown = ElideNumber(text, m, width);
    EXPECT_LE(m.horizontalAdvance(shown), width);
    EXPECT_TRUE(shown.endsWith(ellipsis + QLatin1String(c.kept))) << shown.toStdString();
    EXPECT_TRUE(text.startsWith(shown.left(shown.indexOf(ellipsis)))) << shown.toStdString();
    EXPECT_EQ(ElideNumber(text, m, m.horizontalAdvance(text)), text) << "fits: as it is";
  }
}

// The indicator shows X, here 42, so a new Y must not rewrite it.
TEST_F(MemoryTabWindowTest, YFieldLeavesTheIndicatorAlone) {
  ShowMemoryTab();
  Click({D4, D2});
  const std::string before = Indicator();
  Type(form->MemoTab()->EditY(), QStringLiteral("7"));
  EXPECT_EQ(engine->Y, 7);
  EXPECT_EQ(Indicator(), before);
}

TEST_F(MemoryTabWindowTest, KeysRefreshTheFieldsWithoutMarkingUnsaved) {
  form->MemoTab()->SetLocale(QLocale(QLocale::Russian, QLocale::Russia));
  Click({D1, Enter, D3, Divide, Store, D5});  // 1/3 into X and register 5
  calc->Core().MarkSaved();
  emit calc->ViewChanged();  // as after a key
  EXPECT_EQ(form->MemoTab()->EditX()->text(), "0,333333333333333");
  EXPECT_EQ(form->MemoTab()->RegEdits()[5]->text(), "0,333333333333333");
  EXPECT_EQ(form->MemoTab()->EditX1()->text(), "3");
  EXPECT_EQ(Indicator(), " 3.3333333-01");  // eight digits on the indicator
  EXPECT_TRUE(calc->Core().Saved());           // a refresh writes the fields, it changes nothing
  EXPECT_EQ(engine->X, 1.0 / 3);            // and the 15 digits shown do not come back
  EXPECT_EQ(form->MemoTab()->Updating(), 0);
}

TEST_F(MemoryTabWindowTest, ListingSelectionFollowsPC) {
  Click({StepForward, StepForward, StepForward});
  EXPECT_EQ(form->MemoTab()->ProgList()->SelectedStep(), 3);
  Click(Return);  // В/О
  EXPECT_EQ(form->MemoTab()->ProgList()->SelectedStep(), 0);
  // One past the last line, which is 104. A direct write to PC tells nobody, so the signal on the
  // next line has to bring the listing up to date.
  engine->PC = 105;
  emit calc->ViewChanged();  // as after a key
  EXPECT_EQ(form->MemoTab()->ProgList()->SelectedStep(), -1);
}

TEST_F(MemoryTabWindowTest, ChoosingALineSetsPCAndTheIndicator) {
  ShowMemoryTab();
  TProgramListing* list = form->MemoTab()->ProgList();
  auto choose = [&](int n) {
    list->scrollToItem(list->item(n));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier,
                      list->visualItemRect(list->item(n)).center());
  };
  Click({D4, D2});
  calc->Core().MarkSaved();
  choose(17);
  EXPECT_EQ(engine->PC, 17);
  EXPECT_EQ(Indicator(), " 42.");  // automatic mode keeps showing X
  EXPECT_TRUE(calc->Core().Saved());

  engine->Prog[14] = 0x12;
  engine->Prog[15] = 0x5A;
  engine->Prog[16] = 0x4B;
  form->UpPanel()->PRGLabelClick();  // programming mode
  choose(17);
  EXPECT_EQ(engine->PC, 17);
  // PC 17 and the codes of steps 16, 15 and 14.
  EXPECT_EQ(Indicator(), " 4B 5A 12 17");
  EXPECT_TRUE(calc->Core().Saved());
}

TEST_F(MemoryTabWindowTest, DescriptionChangesByTheUserOnly) {
  ShowMemoryTab();
  form->MemoTab()->ProgDescr()->setPlainText(QStringLiteral("from a file"));
  EXPECT_TRUE(calc->Core().Saved());
  form->MemoTab()->ProgDescr()->setFocus();
  QTest::keyClicks(form->MemoTab()->ProgDescr(), QStringLiteral("a"));
  EXPECT_FALSE(calc->Core().Saved());
}

TEST_F(MemoryTabWindowTest, PowerSwitchEmptiesTheProgramDescription) {
  // Setting the text leaves the state saved, so the switch clears without a question and no answer
  // has to be prepared.
  form->MemoTab()->ProgDescr()->setPlainText(QStringLiteral("text"));
  form->OnTrackBar()->setValue(0);
  EXPECT_TRUE(form->MemoTab()->ProgDescr()->toPlainText().isEmpty());
}

}  // namespace

namespace {

class MemoryTabTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Cells that count what the indicator is told, so a test sees whether it was refreshed.
    TIndicatorDriver::Cells attached{};
    for (size_t i = 0; i < cells.size(); ++i) {
      cells[i].OnChange = [this](SegmentCell&) { ++indicatorRefreshes; };
      attached[i] = &cells[i];
    }
    calc.Core().AttachCells(attached);
    indicatorRefreshes = 0;
    tab = std::make_unique<TMemoryTab>(calc, shown);
    tab->resize(340, 360);
    tab->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(tab.get()));
  }

  TScriptedDialogs dialogs;
  TCalculator calc{dialogs};
  TCalcEngine& engine = TMachineAccess::Engine(calc);
  std::array<SegmentCell, TIndicatorDriver::CellCount> cells;
  int indicatorRefreshes = 0;
  TKeyPictures pictures;
  TShownPictures shown{pictures, calc};
  std::unique_ptr<TMemoryTab> tab;
};

TEST_F(MemoryTabTest, XFieldWithACommaLocale) {
  tab->SetLocale(QLocale(QLocale::Russian, QLocale::Russia));
  Type(tab->EditX(), QStringLiteral("2,5"));
  EXPECT_EQ(engine.X, 2.5);
  EXPECT_FALSE(calc.Core().Saved());
  EXPECT_GT(indicatorRefreshes, 0);
  // The display register shows the value: 2 and 5 with the point after the first cell.
  EXPECT_EQ(engine.Digits[0], 2);
  EXPECT_EQ(engine.Digits[1], 5);
  EXPECT_EQ(engine.DecPos, 0);

  Type(tab->EditX(), QStringLiteral("2.5"));  // the point is not the separator here
  EXPECT_EQ(engine.X, 0);
}

TEST_F(MemoryTabTest, FieldsWithAPointLocale) {
  tab->SetLocale(QLocale(QLocale::English, QLocale::UnitedStates));
  Type(tab->EditX(), QStringLiteral("2.5"));
  EXPECT_EQ(engine.X, 2.5);
  Type(tab->EditX(), QStringLiteral("2,5"));
  EXPECT_EQ(engine.X, 0);
}

TEST_F(MemoryTabTest, EveryKeystrokeIsStored) {
  tab->SetLocale(QLocale(QLocale::English, QLocale::UnitedStates));
  engine.EntryState = 3;
  engine.PC = 12;
  tab->EditY()->setFocus();
  tab->EditY()->selectAll();
  QTest::keyClick(tab->EditY(), Qt::Key_Minus);
  EXPECT_EQ(engine.Y, 0);  // a minus alone is not a number yet
  QTest::keyClick(tab->EditY(), Qt::Key_4);
  EXPECT_EQ(engine.Y, -4);
  QTest::keyClick(tab->EditY(), Qt::Key_2);
  EXPECT_EQ(engine.Y, -42);
  // Nothing else of the machine moved, and Y does not touch the indicator.
  EXPECT_EQ(engine.EntryState, 3);
  EXPECT_EQ(engine.PC, 12);
  EXPECT_EQ(engine.X, 0);
  EXPECT_EQ(indicatorRefreshes, 0);
  EXPECT_FALSE(calc.Core().Saved());
}

// Writes a different number into each of the 20 fields, from 1.5 for T to 20.5 for the last
// register, and checks them only after all are written. Two fields sharing one target, or two that
// are swapped, cannot pass.
TEST_F(MemoryTabTest, EachFieldReachesItsOwnValue) {
  tab->SetLocale(QLocale(QLocale::English, QLocale::UnitedStates));
  struct Field {
    QLineEdit* edit;
    const double* value;
  };
  std::vector<Field> fields = {{tab->EditT(), &engine.T},
                               {tab->EditZ(), &engine.Z},
                               {tab->EditY(), &engine.Y},
                               {tab->EditX(), &engine.X},
                               {tab->EditX1(), &engine.X1}};
  for (int i = 0; i < 15; ++i) fields.push_back({tab->RegEdits()[i], &engine.Reg[i]});
  for (size_t i = 0; i < fields.size(); ++i) {
    fields[i].edit->setText(QString::number(i + 1) + QStringLiteral(".5"));
  }
  for (size_t i = 0; i < fields.size(); ++i) {
    EXPECT_EQ(*fields[i].value, double(i + 1) + 0.5) << i;
  }
  // Each register field carries its register number as a property, which has to match its place in
  // the list.
  for (int i = 0; i < 15; ++i) EXPECT_EQ(tab->RegEdits()[i]->property("Tag").toInt(), i);
}

TEST_F(MemoryTabTest, EmptiedRegisterFieldIsZero) {
  engine.Reg[12] = 7;
  tab->RefreshView();
  EXPECT_EQ(tab->RegEdits()[12]->text(), "7");
  tab->RegEdits()[12]->clear();
  EXPECT_EQ(engine.Reg[12], 0);
  EXPECT_FALSE(calc.Core().Saved());
}

TEST_F(MemoryTabTest, RefreshWritesValuesWithoutMarkingUnsaved) {
  tab->SetLocale(QLocale(QLocale::Russian, QLocale::Russia));
  engine.X = 1.0 / 3;
  engine.Y = 1e20;
  engine.Z = -1.5e-7;
  engine.T = 0.0001;
  engine.X1 = 3.14159265358979;
  engine.Reg[0] = 42;
  engine.Reg[14] = -0.5;
  const double x = engine.X;
  tab->RefreshView();
  EXPECT_EQ(tab->EditX()->text(), "0,333333333333333");
  EXPECT_EQ(tab->EditY()->text(), "1E20");
  EXPECT_EQ(tab->EditZ()->text(), "-1,5E-7");
  EXPECT_EQ(tab->EditT()->text(), "0,0001");
  EXPECT_EQ(tab->EditX1()->text(), "3,14159265358979");
  EXPECT_EQ(tab->RegEdits()[0]->text(), "42");
  EXPECT_EQ(tab->RegEdits()[14]->text(), "-0,5");
  EXPECT_EQ(tab->RegEdits()[1]->text(), "0");
  // The refresh's own writes do not come back into the machine.
  EXPECT_EQ(engine.X, x);
  EXPECT_TRUE(calc.Core().Saved());
  EXPECT_EQ(indicatorRefreshes, 0);
  EXPECT_EQ(tab->Updating(), 0);
}

// The first refresh brings all the texts into line before the spies are attached. After that one
// register changes, and just its field may report a change; rewriting the others would disturb a
// cursor or a selection for nothing.
TEST_F(MemoryTabTest, RefreshRewritesOnlyChangedFields) {
  tab->RefreshView();
  QSignalSpy t(tab->EditT(), &QLineEdit::textChanged);
  QSignalSpy r5(tab->RegEdits()[5], &QLineEdit::textChanged);
  QSignalSpy r6(tab->RegEdits()[6], &QLineEdit::textChanged);
  engine.Reg[6] = 2;
  tab->RefreshView();
  EXPECT_EQ(t.count(), 0);
  EXPECT_EQ(r5.count(), 0);
  EXPECT_EQ(r6.count(), 1);
}

// Here the values stay the same and only the text differs, as with "2,50" for 2.5 or an empty
// field for 0. A refresh that compared values alone would leave such texts standing, and would
// also miss a new separator.
TEST_F(MemoryTabTest, RefreshRewritesWhatTheUserTypedInItsOwnForm) {
  tab->SetLocale(QLocale(QLocale::Russian, QLocale::Russia));
  tab->RefreshView();
  tab->EditZ()->setText(QStringLiteral("2,50"));
  ASSERT_EQ(engine.Z, 2.5);
  tab->RefreshView();
  EXPECT_EQ(tab->EditZ()->text(), "2,5");
  tab->RegEdits()[3]->clear();
  tab->RefreshView();
  EXPECT_EQ(tab->RegEdits()[3]->text(), "0");
  // Another separator shows at the next refresh, values unchanged.
  tab->SetLocale(QLocale(QLocale::English, QLocale::UnitedStates));
  tab->RefreshView();
  EXPECT_EQ(tab->EditZ()->text(), "2.5");
}

// Lines exist for steps 0 to 104, and any other PC selects nothing. The 3 that follows two such
// values shows that the selection comes back.
TEST_F(MemoryTabTest, ListingFollowsPC) {
  const struct {
    int pc;
    int selected;
  } cases[] = {{17, 17}, {0, 0}, {104, 104}, {105, -1}, {-1, -1}, {3, 3}, {200, -1}};
  for (const auto& c : cases) {
    engine.PC = c.pc;
    tab->RefreshView();
    EXPECT_EQ(tab->ProgList()->SelectedStep(), c.selected) << c.pc;
    // Selecting a line by hand sets PC, so the refresh must not let its own selection do the same.
    EXPECT_EQ(engine.PC, c.pc);  // following PC never sets it
  }
  EXPECT_EQ(indicatorRefreshes, 0);
}

TEST_F(MemoryTabTest, ChoosingALineSetsPC) {
  QSignalSpy chosen(tab.get(), &TMemoryTab::ProgListChosen);
  tab->ProgList()->scrollToItem(tab->ProgList()->item(5));
  const QRect r = tab->ProgList()->visualItemRect(tab->ProgList()->item(5));
  QTest::mouseClick(tab->ProgList()->viewport(), Qt::LeftButton, Qt::NoModifier, r.center());
  EXPECT_EQ(engine.PC, 5);
  EXPECT_GT(indicatorRefreshes, 0);
  EXPECT_TRUE(calc.Core().Saved());           // choosing a step is no change to save
  EXPECT_EQ(chosen.count(), 1);  // one click, one choice

  // The keyboard moves the selection and PC with it.
  tab->ProgList()->setFocus();
  QTest::keyClick(tab->ProgList(), Qt::Key_Down);
  EXPECT_EQ(engine.PC, 6);

  // With no line selected (PC outside), a click on a line still chooses it.
  engine.PC = 150;
  tab->RefreshView();
  ASSERT_EQ(tab->ProgList()->SelectedStep(), -1);
  const QRect r6 = tab->ProgList()->visualItemRect(tab->ProgList()->item(6));
  QTest::mouseClick(tab->ProgList()->viewport(), Qt::LeftButton, Qt::NoModifier, r6.center());
  EXPECT_EQ(engine.PC, 6);
}

TEST_F(MemoryTabTest, DescriptionCountsOnlyTheUsersChanges) {
  tab->ProgDescr()->setPlainText(QStringLiteral("loaded from a file"));
  EXPECT_TRUE(calc.Core().Saved());
  tab->ProgDescr()->setFocus();
  QTest::keyClicks(tab->ProgDescr(), QStringLiteral("x"));
  EXPECT_FALSE(calc.Core().Saved());
  calc.Core().MarkSaved();
  tab->ProgDescr()->setPlainText(QStringLiteral("another file"));
  EXPECT_TRUE(calc.Core().Saved());
}

TEST_F(MemoryTabTest, FocusControlsAreTheFieldsListAndDescription) {
  const QList<QWidget*> list = tab->FocusControls();
  // The five stack fields, the fifteen registers, the listing and the description, 22 in all. A
  // new control that takes the focus has to be added to the list and to this sum.
  EXPECT_EQ(list.size(), 5 + 15 + 2);
  EXPECT_TRUE(list.contains(tab->EditX()));
  EXPECT_TRUE(list.contains(tab->RegEdits()[14]));
  EXPECT_TRUE(list.contains(tab->ProgList()));
  EXPECT_TRUE(list.contains(tab->ProgDescr()));
}

}  // namespace
