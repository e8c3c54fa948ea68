// The two-item radio groups of the settings page: a choice set by click or by code runs the
// handler once; an unchanged choice and clearing run nothing.
#include <gtest/gtest.h>

#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>

#include "notation_radios.h"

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
