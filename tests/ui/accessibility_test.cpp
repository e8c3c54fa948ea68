// What a screen reader finds: names, roles and descriptions of the window's controls, and the
// indicator read aloud with a notice of every change.
#include "accessibility.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QSlider>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolButton>

#include "badge_label.h"
#include "key_map_editor.h"
#include "memory_tab.h"
#include "settings_tab.h"
#include "spoken_indicator.h"
#include "ui_fixture.h"

using namespace keys;

namespace {

QAccessibleInterface* Of(QObject* o) { return QAccessible::queryAccessibleInterface(o); }
std::string NameOf(QObject* o) { return Of(o)->text(QAccessible::Name).toStdString(); }

TEST_F(WindowTest, ControlsHaveNamesAndRoles) {
  const struct {
    QWidget* control;
    const char* name;
    QAccessible::Role role;
  } cases[] = {
      {form->Key(D7), "7", QAccessible::Button},
      {form->Key(F), "F", QAccessible::Button},
      {form->Key(StepForward), "ШГ→", QAccessible::Button},
      {form->Key(Clear), "СХ", QAccessible::Button},
      {form->MainPanel()->YImages()[0][2], "F sin", QAccessible::Graphic},
      {form->MainPanel()->BImages()[2][3], "K ←°′", QAccessible::Graphic},
      {form->OnTrackBar(), "Выключатель Вкл", QAccessible::Slider},
      {form->DegRadTrackBar(), "Единицы угла", QAccessible::Slider},
      {form.get(), "QV-27", QAccessible::Client},
      {form->BasePanel(), "Калькулятор", QAccessible::Border},
      {form->MenuPanel(), "Меню", QAccessible::Border},
      {form->UpPanel(), "Строка заголовка", QAccessible::Border},
      {form->OpsTab()->ZoomBox(), "Масштаб", QAccessible::ComboBox},
      {form->MainPanel(), "Клавиатура калькулятора", QAccessible::Border},
      {form->MainPanel()->Label4(), "ГРД", QAccessible::StaticText},
      {form->UpPanel()->MenuButton(), "Меню", QAccessible::CheckBox},
      {form->UpPanel()->CloseButton(), "Закрыть", QAccessible::Button},
      {form->UpPanel()->PRGLabel(), "АВТ", QAccessible::StaticText},
      {form->UpPanel()->CurFile(), "QV27.qv", QAccessible::StaticText},
      {form->MemoTab()->EditT(), "T", QAccessible::EditableText},
      {form->MemoTab()->EditX(), "X", QAccessible::EditableText},
      {form->MemoTab()->EditX1(), "X1", QAccessible::EditableText},
      {form->MemoTab()->RegEdits()[3], "Регистр 3", QAccessible::EditableText},
      {form->MemoTab()->RegEdits()[12], "Регистр c", QAccessible::EditableText},
      {form->MemoTab()->ProgList(), "Программа", QAccessible::List},
      {form->MemoTab()->ProgDescr(), "Описание программы", QAccessible::EditableText},
      {form->FileTab()->FileName(), "Файл", QAccessible::EditableText},
      {form->FileTab()->FileDescr(), "Описание файла", QAccessible::EditableText},
      {form->MemoTab(), "Память", QAccessible::Client},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.control->objectName().toStdString());
    EXPECT_EQ(NameOf(c.control), c.name);
    EXPECT_EQ(Of(c.control)->role(), c.role);
  }
  // A field carries its label: the label names it as its buddy.
  const auto labels = Of(form->MemoTab()->EditX())->relations(QAccessible::Label);
  ASSERT_EQ(labels.size(), 1);
  EXPECT_EQ(labels.first().first->text(QAccessible::Name).toStdString(), "X:");
}

TEST_F(WindowTest, TheAngleSwitchReadsItsPosition) {
  QSlider* angle = form->DegRadTrackBar();
  QAccessibleInterface* a = Of(angle);
  ASSERT_NE(a->valueInterface(), nullptr);
  const char* marks[] = {"Р", "ГРД", "Г"};
  for (int v = 0; v < 3; ++v) {
    angle->setValue(v);
    EXPECT_EQ(a->text(QAccessible::Value).toStdString(), marks[v]);
    EXPECT_EQ(a->valueInterface()->currentValue().toInt(), v);
  }
  // Set through the reader, it turns the switch as a hand would.
  a->valueInterface()->setCurrentValue(1);
  EXPECT_EQ(angle->value(), 1);
}

TEST_F(WindowTest, ListingLinesSayStepKeysAndCode) {
  // П→X 4 at step 12, БП with its address at 13 and 14, a code no key gives at 15.
  engine->Prog[12] = 0x64;
  engine->Prog[13] = 0x51;
  engine->Prog[14] = 0x25;
  engine->Prog[15] = 0x3F;
  QListWidget* list = form->MemoTab()->ProgList();
  auto name = [&](int step) {
    return list->item(step)->data(Qt::AccessibleTextRole).toString().toStdString();
  };
  EXPECT_EQ(name(12), "12: П→X 4, код 64");
  EXPECT_EQ(name(13), "13: БП, код 51");
  EXPECT_EQ(name(14), "14: адрес 25, код 25");
  EXPECT_EQ(name(15), "15: #3F, код 3F");
  EXPECT_EQ(name(0), "0: 0, код 00");
  // The line's text stays the step number, as drawn.
  EXPECT_EQ(list->item(12)->text().toStdString(), "12");
  engine->Prog[12] = 0x10;  // read at the time it is asked
  EXPECT_EQ(name(12), "12: +, код 10");
}

TEST_F(WindowTest, KeyMapClearButtonsAreNamedAtEveryZoom) {
  form->UpPanel()->MenuButton()->click();
  form->MenuPages()->setCurrentWidget(form->OpsTab());
  for (qreal z : {1.0, 3.0, 1.5}) {
    form->SetZoom(z);
    for (THotKeyEdit* field :
         {form->OpsTab()->KeysGroup()->KeysHotKey, form->OpsTab()->KeysGroup()->KeysHotKey2}) {
      QAbstractButton* clear = field->ClearButton();
      ASSERT_NE(clear, nullptr);
      EXPECT_EQ(NameOf(clear), "Очистить: " + field->toolTip().toStdString()) << z;
      // Shown while the field holds a key, inside the field and beside the text, not over it.
      field->SetHotKey(81);
      EXPECT_TRUE(clear->isVisibleTo(field)) << z;
      EXPECT_TRUE(field->rect().contains(clear->geometry())) << z;
      EXPECT_GE(field->textMargins().right(), clear->width()) << z;
      EXPECT_GE(clear->iconSize().height(), clear->height() - 2) << z;
    }
  }
}

TEST_F(WindowTest, EveryControlHasAName) {
  form->UpPanel()->MenuButton()->click();
  for (QWidget* w : form->findChildren<QWidget*>()) {
    const bool control = qobject_cast<QAbstractButton*>(w) || qobject_cast<QSlider*>(w) ||
                         qobject_cast<QLineEdit*>(w) || qobject_cast<QPlainTextEdit*>(w) ||
                         qobject_cast<QListWidget*>(w) || qobject_cast<QComboBox*>(w) ||
                         qobject_cast<QSpinBox*>(w) || qobject_cast<QLabel*>(w);
    // The spin box's and the combo box's own parts speak for them.
    const bool part = qobject_cast<QSpinBox*>(w->parentWidget()) ||
                      qobject_cast<QComboBox*>(w->parentWidget()) ||
                      qobject_cast<QLineEdit*>(w->parentWidget()) || w->inherits("QTabBar") ||
                      w->window() != form.get();
    if (!control || part) continue;
    EXPECT_FALSE(Of(w)->text(QAccessible::Name).isEmpty())
        << w->metaObject()->className() << " " << w->objectName().toStdString();
  }
  // The tab headers.
  QAccessibleInterface* bar = Of(form->MenuPages()->tabBar());
  QStringList tabs;
  for (int i = 0; i < bar->childCount(); ++i)
    if (bar->child(i)->role() == QAccessible::PageTab)
      tabs << bar->child(i)->text(QAccessible::Name);
  EXPECT_EQ(tabs.join('|').toStdString(), "Файл|Память|Настройки|Помощь");
}

TEST_F(WindowTest, AKeyDescribesItsShiftedMeanings) {
  // Without a help file: the legends; with one: the help's lines with their codes.
  EXPECT_EQ(Of(form->Key(D7))->text(QAccessible::Description).toStdString(), "F sin; K [x]");
  ASSERT_TRUE(form->HelpTab()->HelpFile.Open(QStringLiteral(QV27_HELP_FILE)));
  form->ShowToolTips();
  const QString d = Of(form->Key(D7))->text(QAccessible::Description);
  EXPECT_TRUE(d.contains(QStringLiteral("F sin (код 1C)"))) << d.toStdString();
  EXPECT_TRUE(d.contains(QStringLiteral("K [x] (код 34)"))) << d.toStdString();
}

TEST_F(WindowTest, IndicatorReadsTheNumberAndReportsChanges) {
  QAccessibleInterface* indicator = Of(form->IndiPanel());
  EXPECT_EQ(indicator->role(), QAccessible::StaticText);
  EXPECT_EQ(indicator->text(QAccessible::Description).toStdString(), "Индикатор");
  EXPECT_EQ(indicator->childCount(), 0);
  // What a listening screen reader is told (the offscreen platform has no accessibility
  // bridge to hand the events to; the end-to-end test hears them over AT-SPI).
  QStringList told;
  form->IndiPanel()->Listening = [] { return true; };
  QObject::connect(form->IndiPanel(), &TIndicatorPanel::ReadingChanged,
                   [&told](const QString& r) { told << r; });
  Click({D1, D2, Enter, D3, Plus});
  EXPECT_EQ(indicator->text(QAccessible::Name).toStdString(), "15");
  // Each change once: В↑ leaves 12 on the indicator, so it tells nothing.
  EXPECT_EQ(told.join('|').toStdString(), "1|12|3|15");
  Click(ChangeSign);
  EXPECT_EQ(indicator->text(QAccessible::Name).toStdString(), "минус 15");
  Click({D0, F, Divide});  // 1/x of 0: the error word
  EXPECT_EQ(indicator->text(QAccessible::Name).toStdString(), "ошибка");
  EXPECT_EQ(told.join('|').toStdString(), "1|12|3|15|минус 15|0|ошибка");
}

}  // namespace

namespace {

TEST_F(WindowTest, ARunningProgramTellsTheReaderOnceAFrame) {
  QStringList told;
  form->IndiPanel()->Listening = [] { return true; };
  QObject::connect(form->IndiPanel(), &TIndicatorPanel::ReadingChanged,
                   [&told](const QString& r) { told << r; });
  const int16_t loop[] = {0x01, 0x10, 0x51, 0x00};  // 1 + БП 00: X grows by one a lap
  for (int i = 0; i < 4; ++i) engine->Prog[i] = loop[i];
  calc->Core().SetSpeed(0);
  Click(RunStop);
  QTest::qWait(300);
  Click(F);  // any key but СХ stops the run
  ASSERT_EQ(engine->Running, 0);
  // Thousands of steps ran. (X alone does not tell: a slice may end after the digit step,
  // which leaves the count in Y and 1 in X.)
  EXPECT_GT(calc->Core().LastRun().Steps, 1000);
  EXPECT_LT(told.size(), 60) << "one notice a step would flood the reader";
  EXPECT_EQ(told.last().toStdString(),
            SpokenIndicator(Indicator()));
}

}  // namespace
