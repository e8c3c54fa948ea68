// The memory tab inside the window: fields, refresh, listing and PC.
#include "memory_tab.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSlider>
#include <QTabWidget>
#include <QToolButton>

#include "ui_fixture.h"

using namespace keys;

namespace {

class MemoryTabWindowTest : public WindowTest {
 protected:
  void ShowMemoryTab() {
    if (!form->MenuButton->isChecked()) form->MenuButton->click();
    form->MenuPages->setCurrentWidget(form->MemoTab);
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
  }
  // Types into a field key by key after emptying it.
  void Type(QLineEdit* field, const QString& text) {
    field->setFocus();
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Backspace);
    QTest::keyClicks(field, text);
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
    form->MemoTab->SetLocale(c.locale);
    fileState->Saved = 1;
    Type(form->MemoTab->EditX, QString::fromLatin1(c.typed));
    EXPECT_EQ(engine->X, c.x) << c.typed;
    EXPECT_EQ(Indicator(), c.indicator) << c.typed;
    EXPECT_EQ(fileState->Saved, 0) << c.typed;
  }
}

TEST_F(MemoryTabWindowTest, YFieldLeavesTheIndicatorAlone) {
  ShowMemoryTab();
  Click({D4, D2});
  const std::string before = Indicator();
  Type(form->MemoTab->EditY, QStringLiteral("7"));
  EXPECT_EQ(engine->Y, 7);
  EXPECT_EQ(Indicator(), before);
}

TEST_F(MemoryTabWindowTest, KeysRefreshTheFieldsWithoutMarkingUnsaved) {
  form->MemoTab->SetLocale(QLocale(QLocale::Russian, QLocale::Russia));
  Click({D1, Enter, D3, Divide, Store, D5});  // 1/3 into X and register 5
  fileState->Saved = 1;
  engine->NotifyRefreshView();
  EXPECT_EQ(form->MemoTab->EditX->text(), "0,333333333333333");
  EXPECT_EQ(form->MemoTab->RegEdits[5]->text(), "0,333333333333333");
  EXPECT_EQ(form->MemoTab->EditX1->text(), "3");
  EXPECT_EQ(Indicator(), " 3.3333333-01");  // eight digits on the indicator
  EXPECT_EQ(fileState->Saved, 1);           // a refresh writes the fields, it changes nothing
  EXPECT_EQ(engine->X, 1.0 / 3);            // and the 15 digits shown do not come back
  EXPECT_EQ(form->MemoTab->Updating(), 0);
}

TEST_F(MemoryTabWindowTest, ListingSelectionFollowsPC) {
  Click({StepForward, StepForward, StepForward});
  EXPECT_EQ(form->MemoTab->ProgList->SelectedStep(), 3);
  Click(Return);  // В/О
  EXPECT_EQ(form->MemoTab->ProgList->SelectedStep(), 0);
  engine->PC = 105;
  engine->NotifyRefreshView();
  EXPECT_EQ(form->MemoTab->ProgList->SelectedStep(), -1);
}

TEST_F(MemoryTabWindowTest, ChoosingALineSetsPCAndTheIndicator) {
  ShowMemoryTab();
  TProgramListing* list = form->MemoTab->ProgList;
  auto choose = [&](int n) {
    list->scrollToItem(list->item(n));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier,
                      list->visualItemRect(list->item(n)).center());
  };
  Click({D4, D2});
  fileState->Saved = 1;
  choose(17);
  EXPECT_EQ(engine->PC, 17);
  EXPECT_EQ(Indicator(), " 42.");  // automatic mode keeps showing X
  EXPECT_EQ(fileState->Saved, 1);

  engine->Prog[14] = 0x12;
  engine->Prog[15] = 0x5A;
  engine->Prog[16] = 0x4B;
  form->PRGLabelClick();  // programming mode
  choose(17);
  EXPECT_EQ(engine->PC, 17);
  // PC 17 and the codes of steps 16, 15 and 14.
  EXPECT_EQ(Indicator(), " 4B 5A 12 17");
  EXPECT_EQ(fileState->Saved, 1);
}

TEST_F(MemoryTabWindowTest, DescriptionChangesByTheUserOnly) {
  ShowMemoryTab();
  form->MemoTab->ProgDescr->setPlainText(QStringLiteral("from a file"));
  EXPECT_EQ(fileState->Saved, 1);
  form->MemoTab->ProgDescr->setFocus();
  QTest::keyClicks(form->MemoTab->ProgDescr, QStringLiteral("a"));
  EXPECT_EQ(fileState->Saved, 0);
}

TEST_F(MemoryTabWindowTest, PowerSwitchEmptiesTheProgramDescription) {
  form->MemoTab->ProgDescr->setPlainText(QStringLiteral("text"));
  form->OnTrackBar()->setValue(0);
  EXPECT_TRUE(form->MemoTab->ProgDescr->toPlainText().isEmpty());
}

}  // namespace
