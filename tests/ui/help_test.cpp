// The help tab: ShowHelp's rules and the hooks that ask for sections.
#include <gtest/gtest.h>

#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include "help_tab.h"
#include "print_qt.h"

namespace {

// The fixture builds a tab control of four pages with the help tab last, and the tests drive it by
// direct ShowHelp calls or by mouse moves sent to hooked widgets. Both routes end in HelpSection,
// the section asked for last, and the tests compare that with the memo, which is refilled only
// while the help tab is the current page. A test that needs section text calls UseFile first; the
// others run with no help file open.
class HelpTabTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    pages.resize(347, 391);
    pages.addTab(new QWidget, QString::fromUtf8("Файл"));
    pages.addTab(new QWidget, QString::fromUtf8("Память"));
    pages.addTab(new QWidget, QString::fromUtf8("Настройки"));
    help = new THelpTab;
    // The tab control becomes the owner of the page, so help is a plain pointer and is never
    // deleted here.
    pages.addTab(help, QString::fromUtf8("Помощь"));
    help->HookTabStrip(&pages);
    pages.show();  // lays out the tab strip and the pages
  }
  // Writes the bytes unconverted, so a test controls the encoding and the last line end. A second
  // call overwrites the file and opens it again.
  void UseFile(const QByteArray& bytes) {
    const QString path = dir.filePath("qv27.hlp");
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    f.close();
    help->OpenHelpFile(path);
    ASSERT_TRUE(help->HelpFile.IsOpen());
  }
  QString Memo() const { return help->HelpMemo()->toPlainText(); }
  void ShowHelpTab() { pages.setCurrentWidget(help); }
  static void MoveOver(QWidget* w, QPoint at = QPoint(2, 2)) {
    QMouseEvent move(QEvent::MouseMove, at, w->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(w, &move);
  }

  // Declared before pages so that it is destroyed after them: the help tab is gone before its
  // folder is removed.
  QTemporaryDir dir;
  QTabWidget pages;
  THelpTab* help = nullptr;
};

TEST_F(HelpTabTest, KeySectionsAreColumnThenRow) {
  // The tag counts keys row by row, five to a row: 13 is column 13 % 5 = 3 and row 13 / 5 = 2,
  // giving B32.
  const std::pair<int, const char*> cases[] = {{0, "B00"},  {1, "B10"},  {5, "B01"},
                                               {13, "B32"}, {24, "B44"}, {29, "B45"}};
  for (const auto& [tag, name] : cases) EXPECT_EQ(THelpTab::KeySection(tag), name) << tag;
}

TEST_F(HelpTabTest, TabStripSectionsByX) {
  // Each pair of neighbours straddles a boundary: 42 is still FILE and 43 already MEMORY. From 217
  // on there is no header, and the name is empty.
  const std::pair<int, const char*> cases[] = {
      {0, "FILE"},      {42, "FILE"},     {43, "MEMORY"},   {96, "MEMORY"}, {97, "OPTIONS"},
      {161, "OPTIONS"}, {162, "DEFAULT"}, {216, "DEFAULT"}, {217, ""},      {340, ""}};
  for (const auto& [x, name] : cases) EXPECT_EQ(THelpTab::TabStripSection(x), name) << x;
}

TEST_F(HelpTabTest, ShowsSectionsWhileTheHelpTabIsShown) {
  UseFile("intro\n[B00]\nF key\n[B01]\nK key\nsecond line\n");
  ShowHelpTab();
  help->ShowHelp("B00");
  EXPECT_EQ(Memo(), "F key");
  help->ShowHelp("B01");
  EXPECT_EQ(Memo(), "K key\nsecond line");
  const int reads = help->HelpFile.ReadCount();
  help->ShowHelp("B01");
  help->ShowHelp("B01");
  EXPECT_EQ(help->HelpFile.ReadCount(), reads) << "the same section is read once";
  help->ShowHelp("NONE");
  EXPECT_EQ(Memo(), "") << "a missing section empties the memo";
}

TEST_F(HelpTabTest, RemembersTheSectionWhileAnotherPageIsShown) {
  UseFile("[B00]\nF key\n[B01]\nK key\n[DEFAULT]\nhelp tab\n");
  // This uses up the first opening, which would load DEFAULT. The opening further down is then a
  // later one and must leave the memo alone.
  ShowHelpTab();
  help->ShowHelp("B00");
  pages.setCurrentIndex(0);
  help->ShowHelp("B01");
  EXPECT_EQ(help->HelpSection, "B01");
  EXPECT_EQ(Memo(), "F key") << "the memo changes only while the help tab is shown";
  ShowHelpTab();
  EXPECT_EQ(Memo(), "F key") << "switching pages does not refill it";
  // HelpSection has been B01 since the call on the other page, so this counts as a repeat and
  // reads nothing, although the memo still shows B00.
  help->ShowHelp("B01");
  EXPECT_EQ(Memo(), "F key") << "B01 is the section asked for last";
  help->ShowHelp("DEFAULT");
  EXPECT_EQ(Memo(), "help tab");
}

TEST_F(HelpTabTest, WithoutAHelpFileTheMemoIsEmptied) {
  ShowHelpTab();
  // Text put in beforehand makes the empty memo below proof that ShowHelp cleared it.
  help->HelpMemo()->setPlainText("old");
  help->ShowHelp("B00");
  EXPECT_EQ(Memo(), "");
  EXPECT_EQ(help->HelpSection, "B00");
}

TEST_F(HelpTabTest, LongNamesAreCut) {
  ShowHelpTab();
  // 26 letters go in and 23 stay, A to W.
  help->ShowHelp("ABCDEFGHIJKLMNOPQRSTUVWXYZ");
  EXPECT_EQ(help->HelpSection, "ABCDEFGHIJKLMNOPQRSTUVW");
}

TEST_F(HelpTabTest, LastSectionLinesAppearOnce) {
  // The last section ends at the end of the file, with or without a final line break.
  for (const QByteArray& tail : {QByteArray("\n"), QByteArray()}) {
    UseFile("[A]\na\n[B]\nb1\nb2" + tail);
    ShowHelpTab();
    // On the second pass HelpSection is still B from the first; asking for A in between keeps the
    // next request from being a repeat.
    help->ShowHelp("A");
    help->ShowHelp("B");
    EXPECT_EQ(Memo(), "b1\nb2");
  }
}

TEST_F(HelpTabTest, MemoShowsWindows1251AsUnicode) {
  // One byte per letter, as in 0xCE for О, so reading the file as UTF-8 would not give the
  // expected text.
  UseFile("[ABOUT]\n\xce \xef\xf0\xee\xe3\xf0\xe0\xec\xec\xe5\n");
  ShowHelpTab();
  MoveOver(help->Label38());
  EXPECT_EQ(Memo(), QString::fromUtf8("О программе"));
}

TEST_F(HelpTabTest, TopicLabelsAndHooksAskForTheirSections) {
  ShowHelpTab();
  QPushButton key;
  QLabel power;
  // Tag 16 is column 1, row 3, hence B13.
  help->HookKey(&key, 16);
  help->HookControl(&power, "ON_OFF");
  const std::pair<QWidget*, const char*> cases[] = {{help->Label38(), "ABOUT"},
                                                    {help->Label39(), "CALC"},
                                                    {help->Label40(), "PROG"},
                                                    {&key, "B13"},
                                                    {&power, "ON_OFF"}};
  for (const auto& [w, name] : cases) {
    MoveOver(w);
    EXPECT_EQ(help->HelpSection, name);
  }
  EXPECT_EQ(help->Label38()->text(), QString::fromUtf8("О программе"));
  EXPECT_EQ(help->Label39()->text(), QString::fromUtf8("О КВ-27"));
  EXPECT_EQ(help->Label40()->text(), QString::fromUtf8("О программировании"));
  // They look like links and stand apart.
  for (QLabel* link : {help->Label38(), help->Label39(), help->Label40()}) {
    EXPECT_TRUE(link->font().underline());
    EXPECT_EQ(link->cursor().shape(), Qt::PointingHandCursor);
    EXPECT_EQ(link->palette().color(QPalette::WindowText), link->palette().color(QPalette::Link));
  }
  EXPECT_EQ(help->Label38()->pos(), QPoint(8, 336));
  // right() is the last pixel inside the label, so a difference of 16 leaves 15 free pixels
  // between the two.
  EXPECT_GE(help->Label39()->x() - help->Label38()->geometry().right(), 16);
  EXPECT_GE(help->Label40()->x() - help->Label39()->geometry().right(), 16);
  EXPECT_EQ(help->Label39()->y(), 336);
  EXPECT_LE(help->Label40()->geometry().right(), help->HelpMemo()->geometry().right());
  EXPECT_EQ(help->HelpMemo()->geometry(), QRect(8, 8, 321, 321));
  EXPECT_TRUE(help->HelpMemo()->isReadOnly());
}

TEST_F(HelpTabTest, PanelHookIgnoresMovesOverItsChildren) {
  // With no help file open, the first opening leaves HelpSection empty, which the first check
  // relies on.
  ShowHelpTab();
  QWidget panel;
  panel.resize(100, 40);
  QWidget cell(&panel);
  cell.setGeometry(10, 10, 18, 20);
  help->HookControl(&panel, "INDI");
  // The cell covers x 10 to 27 and y 10 to 29. The event goes straight to the panel, so only its
  // position tells that it belongs to the child.
  MoveOver(&panel, QPoint(15, 15));  // over the cell, passed up to the panel
  EXPECT_EQ(help->HelpSection, "");
  MoveOver(&panel, QPoint(50, 5));
  EXPECT_EQ(help->HelpSection, "INDI");
}

TEST_F(HelpTabTest, TabStripHookWorksOverHeadersNotOverPages) {
  ShowHelpTab();
  QTabBar* bar = pages.tabBar();
  // The section boundaries count from the left edge of the tab control, while the bar gets
  // positions relative to itself; subtracting its offset converts them.
  const int barLeft = bar->mapTo(&pages, QPoint(0, 0)).x();
  MoveOver(bar, QPoint(50 - barLeft, 3));
  EXPECT_EQ(help->HelpSection, "MEMORY");
  MoveOver(bar, QPoint(170 - barLeft, 3));
  EXPECT_EQ(help->HelpSection, "DEFAULT");
  MoveOver(bar, QPoint(230 - barLeft, 3));
  EXPECT_EQ(help->HelpSection, "DEFAULT") << "beyond the headers nothing happens";
  // The same move reaching the page control from inside a page is not the strip's.
  const QPoint insidePage = help->mapTo(&pages, QPoint(10, 10));
  // By x alone this would be FILE, so an unchanged DEFAULT shows that the height is checked too.
  MoveOver(&pages, QPoint(5, insidePage.y()));
  EXPECT_EQ(help->HelpSection, "DEFAULT");
  MoveOver(&pages, QPoint(5, 2));
  EXPECT_EQ(help->HelpSection, "FILE");
}

// Opened for the first time the tab shows its own section, whatever was pointed at while
// another page was shown; later openings keep what it showed.
TEST_F(HelpTabTest, FirstOpeningShowsTheDefaultSection) {
  UseFile("[B00]\nF key\n[DEFAULT]\nhelp tab\n");
  help->ShowHelp("B00");  // the mouse over a key while the file page is shown
  EXPECT_EQ(Memo(), "");
  ShowHelpTab();
  EXPECT_EQ(Memo(), "help tab");
  // B00 was asked for before, but the opening made DEFAULT the latest section, so this is no
  // repeat and fills the memo.
  help->ShowHelp("B00");
  EXPECT_EQ(Memo(), "F key");
  pages.setCurrentIndex(0);
  ShowHelpTab();
  EXPECT_EQ(Memo(), "F key");
}

}  // namespace
