// Key notation and hex-digit shapes on the settings tab, and settings applied from a file; the
// two-item radio groups of the settings page on their own: a choice set by click or by code
// runs the handler once, an unchanged choice and clearing run nothing.
#include <gtest/gtest.h>

#include <QLabel>
#include <QPainter>
#include <QRadioButton>
#include <QSignalSpy>
#include <QSlider>
#include <QStyleOptionViewItem>
#include <QTest>
#include <algorithm>
#include <map>
#include <set>

#include "key_map_editor.h"
#include "memory_tab.h"
#include "notation_radios.h"
#include "seg_indi.h"
#include "settings_tab.h"
#include "ui_fixture.h"

using namespace keys;

namespace {

// The pictures the face shows now, by name: key faces, F and K legends.
std::map<QString, QImage> FacePictures(const TForm1& form) {
  std::map<QString, QImage> out;
  for (int c = 0; c < 5; ++c) {
    for (int r = 0; r < 6; ++r) {
      out[PictureName('M', c, r)] = form.MainPanel()->Keys()[c][r]->Picture().toImage();
      if (QLabel* y = form.MainPanel()->YImages()[c][r])
        out[PictureName('Y', c, r)] = y->pixmap().toImage();
      if (QLabel* b = form.MainPanel()->BImages()[c][r])
        out[PictureName('B', c, r)] = b->pixmap().toImage();
    }
  }
  return out;
}

QImage Named(const TForm1& form, const QString& name) {
  return form.Pictures().Picture(name).toImage();
}

TEST(NotationPictures, AreThePicturesTheKeyTableNamesOtherwise) {
  std::set<QString> renamed;
  const std::pair<char, Part> kinds[] = {
      {'M', Part::Face}, {'Y', Part::FLegend}, {'B', Part::KLegend}};
  for (int tag = 0; tag < Count; ++tag)
    for (const auto& [kind, part] : kinds)
      if (NameOf(tag, part).Alternative) renamed.insert(PictureName(kind, tag % 5, tag / 5));
  std::set<QString> listed;
  for (const TNotationPicture& p : NotationPictures()) {
    EXPECT_EQ(QLatin1String(p.Name), PictureName(p.Kind, p.Column, p.Row));
    listed.insert(QLatin1String(p.Name));
  }
  EXPECT_EQ(listed, renamed);
  EXPECT_EQ(NotationPictures().size(), 11u);
}

TEST_F(WindowTest, KeyNotationSwitchesTheElevenPicturesAndBack) {
  const std::map<QString, QImage> start = FacePictures(*form);
  TRadioGroup* radio = form->OpsTab()->KeysRadio();
  ASSERT_EQ(radio->ItemIndex(), 0);

  radio->SetItemIndex(1);
  EXPECT_FALSE(calc->Core().Saved());
  std::map<QString, QImage> alt = FacePictures(*form);
  int changed = 0;
  for (const auto& [name, image] : alt) {
    const bool swapped =
        std::any_of(NotationPictures().begin(), NotationPictures().end(),
                    [&](const TNotationPicture& p) { return name == QLatin1String(p.Name); });
    if (swapped) {
      EXPECT_EQ(image, Named(*form, QStringLiteral("A") + name)) << name.toStdString();
      EXPECT_NE(image, start.at(name)) << name.toStdString();
      ++changed;
    } else {
      EXPECT_EQ(image, start.at(name)) << name.toStdString();
    }
  }
  EXPECT_EQ(changed, int(NotationPictures().size()));

  calc->Core().MarkSaved();
  QTest::mouseClick(radio->Item(0), Qt::LeftButton, Qt::NoModifier, QPoint(6, 8));
  EXPECT_EQ(radio->ItemIndex(), 0);
  EXPECT_EQ(FacePictures(*form), start);  // exactly the start-up pictures again
  EXPECT_FALSE(calc->Core().Saved());
}

TEST_F(WindowTest, ListingAndKeyListDrawTheChosenNotation) {
  // The listing takes its pictures from the face: with the alternative notation 0x40 shows
  // the alternative face of X→П.
  TProgramListing* list = form->MemoTab()->ProgList();
  engine->Prog[0] = 0x40;
  form->OpsTab()->KeysRadio()->SetItemIndex(1);
  auto* delegate = list->itemDelegate();
  ASSERT_NE(delegate, nullptr);
  QImage line(161, 18, QImage::Format_RGB32);
  line.fill(Qt::black);
  {
    QPainter p(&line);
    QStyleOptionViewItem opt;
    opt.rect = QRect(0, 0, 161, 18);
    opt.palette = list->palette();
    opt.font = list->font();
    delegate->paint(&p, opt, list->model()->index(0, 0));
  }
  // Paint the expected picture on the same background and compare the place it occupies.
  QImage expected(28, 18, QImage::Format_RGB32);
  expected.fill(list->palette().color(QPalette::Button));
  {
    QPainter p(&expected);
    p.drawPixmap(0, 0, form->Pictures().Picture(QStringLiteral("AM21")));
  }
  EXPECT_EQ(line.copy(30, 0, 28, 18), expected);
  EXPECT_EQ(form->Shown().Face(2, 1).toImage(), Named(*form, QStringLiteral("AM21")));
}

TEST_F(WindowTest, HexShapesInProgrammingMode) {
  // 0x5A stored at step 0: in programming mode cells 1 and 2 show 5 and the hex digit A.
  engine->Prog[0] = 0x5A;
  engine->PC = 1;
  form->UpPanel()->PRGLabelClick();
  auto lit = [this](int i) {
    return form->Indi(i)->Cell().OnSegments() & form->Indi(i)->Cell().ExSegments();
  };
  const TIndiSegments five = SegmentsOfSymbol("AFGCD");
  EXPECT_EQ(lit(1), five);
  EXPECT_EQ(lit(2), SegmentsOfSymbol("G"));  // the standard A: a minus
  form->OpsTab()->IndiRadio()->SetItemIndex(1);
  EXPECT_EQ(lit(1), five);
  EXPECT_EQ(lit(2), SegmentsOfSymbol("ABCEFG"));  // the alternative: A
  EXPECT_FALSE(calc->Core().Saved());
  form->OpsTab()->IndiRadio()->SetItemIndex(0);
  EXPECT_EQ(lit(2), SegmentsOfSymbol("G"));
}

TEST_F(WindowTest, HexShapesKeepTheDecimalPoint) {
  Click({D3, Point, D5});
  form->OpsTab()->IndiRadio()->SetItemIndex(1);
  EXPECT_EQ(Indicator(), " 3.5");
}

TEST_F(WindowTest, AppliedSettingsChooseAsIfClicked) {
  TSettings s = calc->Core().Settings();
  EXPECT_EQ(s.KeyNotation, 0);
  EXPECT_EQ(s.HexDisplay, 0);
  EXPECT_EQ(s.KeyMap, DefaultKeyMap());

  s.KeyNotation = 1;
  s.HexDisplay = 1;
  s.KeyMap[0] = {90, 0};
  s.Speed = 0;
  s.AngleUnit = 2;
  calc->Core().ApplySettings(s);
  EXPECT_EQ(form->Shown().Face(1, 1).toImage(), Named(*form, QStringLiteral("AM11")));
  EXPECT_EQ(calc->Core().Settings().KeyMap[0][0], 90);
  EXPECT_EQ(form->OpsTab()->KeysGroup()->KeysHotKey->text(), "Z");  // key F is the one chosen
  EXPECT_EQ(calc->Core().Settings().Speed, 0);
  EXPECT_EQ(form->DegRadTrackBar()->value(), 2);
  EXPECT_EQ(calc->Core().Settings().KeyNotation, 1);

  // A negative value leaves neither item chosen and the pictures as they were.
  s.KeyNotation = -1;
  s.HexDisplay = -1;
  calc->Core().ApplySettings(s);
  EXPECT_EQ(form->OpsTab()->KeysRadio()->ItemIndex(), -1);
  EXPECT_EQ(form->OpsTab()->IndiRadio()->ItemIndex(), -1);
  EXPECT_EQ(form->Shown().Face(1, 1).toImage(), Named(*form, QStringLiteral("AM11")));
  EXPECT_EQ(calc->Core().Settings().KeyNotation, -1);
}

}  // namespace

namespace {

class RadioGroupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    group.resize(305, 49);
    group.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&group));
  }
  QList<int> Clicks(const QSignalSpy& spy) {
    QList<int> out;
    for (const QList<QVariant>& args : spy) out.append(args.at(0).toInt());
    return out;
  }
  TRadioGroup group{QStringLiteral("Обозначения клавиш"), QStringLiteral("Стандартные"),
                    QStringLiteral("Альтернативные")};
};

TEST_F(RadioGroupTest, StartsOnTheFirstItem) {
  EXPECT_EQ(group.ItemIndex(), 0);
  EXPECT_EQ(group.title(), "Обозначения клавиш");
  EXPECT_EQ(group.Item(1)->text(), "Альтернативные");
}

TEST_F(RadioGroupTest, SetByCode) {
  QSignalSpy spy(&group, &TRadioGroup::Click);
  const struct {
    int set;
    int index;
    QList<int> clicks;  // handler runs so far
  } steps[] = {
      {1, 1, {1}},         {1, 1, {1}},           // unchanged: no handler
      {0, 0, {1, 0}},      {-1, -1, {1, 0}},      // cleared: no handler, nothing chosen
      {-5, -1, {1, 0}},    {0, 0, {1, 0, 0}},     // from nothing back to the first item runs it
      {-1, -1, {1, 0, 0}}, {7, 1, {1, 0, 0, 1}},  // above 1 chooses the second item
  };
  for (const auto& s : steps) {
    group.SetItemIndex(s.set);
    EXPECT_EQ(group.ItemIndex(), s.index) << s.set;
    EXPECT_EQ(Clicks(spy), s.clicks) << s.set;
  }
  EXPECT_FALSE(group.Item(0)->isChecked() && group.Item(1)->isChecked());
}

TEST_F(RadioGroupTest, SetByClick) {
  QSignalSpy spy(&group, &TRadioGroup::Click);
  QTest::mouseClick(group.Item(1), Qt::LeftButton, Qt::NoModifier, QPoint(6, 8));
  EXPECT_EQ(group.ItemIndex(), 1);
  QTest::mouseClick(group.Item(1), Qt::LeftButton, Qt::NoModifier, QPoint(6, 8));
  EXPECT_EQ(Clicks(spy), QList<int>{1});  // clicking the chosen item changes nothing

  group.SetItemIndex(-1);
  QTest::mouseClick(group.Item(1), Qt::LeftButton, Qt::NoModifier, QPoint(6, 8));
  EXPECT_EQ(group.ItemIndex(), 1);
  EXPECT_EQ(Clicks(spy), (QList<int>{1, 1}));
  // The group is exclusive again after being cleared.
  QTest::mouseClick(group.Item(0), Qt::LeftButton, Qt::NoModifier, QPoint(6, 8));
  EXPECT_EQ(group.ItemIndex(), 0);
  EXPECT_FALSE(group.Item(1)->isChecked());
}

}  // namespace

namespace {

TEST(NotationPictures, ElevenPicturesAndTheirAlternatives) {
  const std::vector<TNotationPicture>& list = NotationPictures();
  ASSERT_EQ(list.size(), 11u);
  QStringList standard, alternative, none;
  for (const TNotationPicture& p : list) {
    // The name says where the picture shows: kind letter, column, row.
    EXPECT_EQ(p.Name[0], p.Kind);
    EXPECT_EQ(p.Name[1] - '0', p.Column);
    EXPECT_EQ(p.Name[2] - '0', p.Row);
    standard << NotationPictureName(p, 0);
    alternative << NotationPictureName(p, 1);
    none << NotationPictureName(p, -1);
  }
  EXPECT_EQ(standard.join(' '), "M21 M11 M34 M44 Y03 Y13 Y23 B23 B33 B24 B34");
  EXPECT_EQ(alternative.join(' '), "AM21 AM11 AM34 AM44 AY03 AY13 AY23 AB23 AB33 AB24 AB34");
  EXPECT_EQ(none, standard);
}

}  // namespace
