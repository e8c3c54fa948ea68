// Tooltips of the keys, switches and indicator, made from the help file we ship.
#include <QHelpEvent>
#include <QLabel>
#include <QSlider>
#include <QToolButton>
#include <QToolTip>

#include "badge_label.h"
#include "help_tab.h"
#include "seg_indi.h"
#include "ui_fixture.h"

using namespace keys;

namespace {

class ToolTipTest : public WindowTest {
 protected:
  // The order is fixed: the base class makes the window, then the help file is opened, and only
  // then can ShowToolTips build the texts from it. A help file that does not open ends the set-up
  // before that step.
  void SetUp() override {
    WindowTest::SetUp();
    ASSERT_TRUE(form->HelpTab()->HelpFile.Open(QStringLiteral(QV27_HELP_FILE)));
    form->ShowToolTips();
  }
};

TEST_F(ToolTipTest, KeysShowTheirNameAndTheirFAndKMeaningsWithCodes) {
  // Each case gives a whole tooltip, not fragments. The five lines are joined by line feeds and
  // compared exactly, so a missing, additional or reordered line fails. For D7 they are the name,
  // the digit with code 07, F sin with 1C, K [x] with 34, and the PC keys.
  const struct {
    int tag;
    const char* lines[5];  // name, own meaning, F meaning, K meaning, PC keys
  } cases[] = {
      {D7,
       {"Клавиша «7»", "Цифра 7 (код 07); после X->П или П->X – регистр 7.",
        "F sin (код 1C): синус X в единицах переключателя Р/ГРД/Г.",
        "K [x] (код 34): целая часть X (дробная часть отбрасывается).",
        "Клавиши компьютера: Num 7, 7"}},
      {D6,
       {"Клавиша «6»", "Цифра 6 (код 06); после X->П или П->X – регистр 6.",
        "F tg^-1 (код 1B): арктангенс X в единицах переключателя.",
        "K <-°' (код 33): градусы в градусы и минуты: 10.5 даёт 10.3 (10 градусов 30 минут).",
        "Клавиши компьютера: Num 6, 6"}},
      {Enter,
       {"Клавиша «В^»",
        "Ввод (код 0E): стек поднимается, X копируется в Y; следующая цифра начнёт новое число в "
        "X.",
        "F Bx (код 0F): стек поднимается, в X возвращается прежнее X из регистра X1 (значение до "
        "последней операции).",
        "K СЧ (код 3B): случайное число от 0 до 0.99999999.", "Клавиши компьютера: Enter"}},
      {Point,
       {"Клавиша «.» (точка)", "Десятичная точка (код 0A).",
        "F (круговая стрелка, код 25): поворот стека: X идёт в T, T в Z, Z в Y, Y в X.",
        "K (знак «и», код 37): на этой модели ничего не делает.", "Клавиши компьютера: Num ., ."}},
      {StepForward,
       {"Клавиша «ШГ->»", "Шаг вперёд: счётчик шагов программы увеличивается на 1.",
        "F x<0 (код 5C): условный переход; за ним два шага адреса.",
        "K x<0 (коды C0–CE): косвенный условный переход; за ним клавиша регистра, в котором "
        "лежит номер шага.",
        "Клавиши компьютера: W"}},
      {Clear,
       {"Клавиша «СХ»", "Сброс X (код 0D): X становится нулём, стек не меняется.",
        "F CF: отмена префикса F.", "K ИНВ (код 3A): на этой модели ничего не делает.",
        "Клавиши компьютера: Backspace, Del"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.tag);
    QStringList want;
    // The help file's 8-bit spellings, as the face prints them.
    for (const char* line : c.lines) want << THelpTab::FaceSpelling(QString::fromUtf8(line));
    // Both sides become std::string so that a mismatch is printed as readable text.
    EXPECT_EQ(form->Key(c.tag)->toolTip().toStdString(), want.join('\n').toStdString());
  }
  // Every key has one, with its name first.
  for (int tag = 0; tag < 30; ++tag)
    EXPECT_TRUE(form->Key(tag)->toolTip().startsWith(QStringLiteral("Клавиша «"))) << tag;
}

TEST_F(ToolTipTest, SwitchesIndicatorAndTitleStripHaveTheirs) {
  const QString power = form->OnTrackBar()->toolTip();
  // Only the beginning and the end of this long text are pinned, so the help file's wording
  // between them may change without breaking the test.
  EXPECT_TRUE(power.startsWith(QStringLiteral("Выключатель «Вкл»\nЕсли сдвинуть его влево")));
  EXPECT_TRUE(power.endsWith(QStringLiteral("(стек, регистры, программа, описания).")));
  // The label beside the switch must carry the same text as the switch, so resting the mouse on
  // either one explains it.
  EXPECT_EQ(form->MainPanel()->Label2()->toolTip(), power);
  const QString angle = form->DegRadTrackBar()->toolTip();
  EXPECT_EQ(angle.toStdString(),
            "Переключатель единиц угла: Р – ГРД – Г\n"
            "Р – радианы, ГРД – грады (прямой угол 100 градов), Г – градусы.");
  // The three labels of the angle switch share its whole tooltip instead of each describing one
  // position.
  for (QWidget* label :
       {form->MainPanel()->Label3(), form->MainPanel()->Label4(), form->MainPanel()->Label5()})
    EXPECT_EQ(label->toolTip(), angle);
  EXPECT_TRUE(form->IndiPanel()->toolTip().startsWith(QStringLiteral("Индикатор\n")));
  // toolTip() returns a widget's own text and does not fall back to its parent, so this checks
  // that the text was set on the digit itself as well as on the panel.
  EXPECT_EQ(form->Indi(5)->toolTip(), form->IndiPanel()->toolTip());
  // These tips are short and are compared whole, unlike the power switch's.
  const struct {
    QWidget* control;
    const char* tip;
  } strip[] = {{form->UpPanel()->PRGLabel(), "Режим работы"},
               {form->UpPanel()->FKLabel(), "Регистр клавиатуры"},
               {form->UpPanel()->CurFile(), "Имя открытого файла."},
               {form->UpPanel()->MinimizeButton(), "Свернуть"},
               {form->UpPanel()->MenuButton(), "Меню"},
               {form->UpPanel()->CloseButton(), "Закрыть"}};
  for (const auto& s : strip) EXPECT_EQ(s.control->toolTip().toStdString(), s.tip);
}

TEST_F(ToolTipTest, ATooltipShowsWhenTheMouseRests) {
  QWidget* key = form->Key(D7);
  const QPoint at(key->width() / 2, key->height() / 2);
  // The event is made by hand, so the test does not wait for Qt's hover delay. It needs the same
  // point twice: in the key's coordinates and on the screen.
  QHelpEvent rest(QEvent::ToolTip, at, key->mapToGlobal(at));
  // sendEvent delivers at once, so the tooltip can be checked on the next line without running the
  // event loop.
  QApplication::sendEvent(key, &rest);
  EXPECT_TRUE(QToolTip::isVisible());
  EXPECT_EQ(QToolTip::text(), key->toolTip());
  // Qt has one tooltip for the whole application, so it is dismissed here rather than left for the
  // next test.
  QToolTip::hideText();
}

}  // namespace
