// The window in Russian and in English: the tabs' titles, a question, an error, the help's
// first section, the language setting and the core's texts it shows, each from its catalogue
// (the .ts built in for English, the source texts for Russian).
#include <gtest/gtest.h>

#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLocale>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTranslator>

#include "catalogue.h"
#include "config_check.h"
#include "help_file.h"
#include "print_qt.h"
#include "settings_tab.h"
#include "ui_fixture.h"
#include "window_language.h"
#include "zoom.h"

namespace {

struct TWindowTexts {
  TLanguage Language;
  QStringList Tabs;
  const char* ClearQuestion;
  const char* Unsaved;
  const char* NoNumber;
  const char* PasteCaption;
  const char* HelpFirstLine;
  const char* LanguageGroup;
  const char* SpeedGroup;
  const char* ProgramLabelTip;  // the file tab's Import button
  const char* ReportStart;      // the title strip after a run
};

const TWindowTexts Russian = {TLanguage::Russian,
                              {"Файл", "Память", "Настройки", "Помощь"},
                              "Очистить всю память калькулятора?",
                              "Изменения не сохранены",
                              "В буфере обмена нет числа.",
                              "Вставка",
                              "Вкладка «Помощь»",
                              "Язык / Language",
                              "Скорость работы",
                              "Прочитать программу из листинга (*.txt)",
                              "Стоп: С/П, шагов: 1, "};
const TWindowTexts English = {TLanguage::English,
                              {"File", "Memory", "Settings", "Help"},
                              "Clear all of the calculator's memory?",
                              "Changes not saved",
                              "The clipboard holds no number.",
                              "Paste",
                              "The \"Help\" tab",
                              "Язык / Language",
                              "Speed",
                              "Read a program from a listing (*.txt)",
                              "Stop: R/S, steps: 1, "};

// The window made in a language as start-up makes it: the core's catalogue, the window's
// translation (none for Russian, the source texts) and the locale, all put back afterwards.
class WindowLanguageTest : public WindowTest, public ::testing::WithParamInterface<TWindowTexts> {
 protected:
  void SetUp() override {
    language_ = std::make_unique<TLanguageScope>(GetParam().Language);
    if (GetParam().Language != TLanguage::Russian) {
      ASSERT_TRUE(translator_.load(QStringLiteral("qv27_") + LanguageCode(GetParam().Language),
                                   QStringLiteral(":/i18n")));
      QCoreApplication::installTranslator(&translator_);
    }
    WindowTest::SetUp();
  }
  void TearDown() override {
    WindowTest::TearDown();
    QCoreApplication::removeTranslator(&translator_);
    language_.reset();
  }
  static QString U(const char* text) { return QString::fromUtf8(text); }

  QTranslator translator_;
  std::unique_ptr<TLanguageScope> language_;
};

TEST_P(WindowLanguageTest, TabsQuestionErrorAndSettingsSpeakTheLanguage) {
  const TWindowTexts& t = GetParam();
  QStringList tabs;
  for (int i = 0; i < form->MenuPages()->count(); ++i) tabs << form->MenuPages()->tabText(i);
  EXPECT_EQ(tabs, t.Tabs);
  EXPECT_EQ(form->OpsTab()->SpeedGroup()->title(), U(t.SpeedGroup));
  EXPECT_EQ(form->OpsTab()->LanguageGroup()->title(), U(t.LanguageGroup));
  EXPECT_EQ(form->FileTab()->findChild<QWidget*>("ImportButt")->toolTip(), U(t.ProgramLabelTip));

  // A question: the power switch over unsaved changes.
  Click({keys::D5, keys::Enter, keys::D6});
  ASSERT_FALSE(calc->Core().Saved());
  dialogs.ExpectAsk(U(t.ClearQuestion), U(t.Unsaved), false);
  form->OnTrackBar()->setValue(0);
  // An error: a paste that is no number.
  dialogs.ExpectError(U(t.NoNumber), U(t.PasteCaption));
  EXPECT_FALSE(calc->PasteNumber(QStringLiteral("abc")));
}

TEST_P(WindowLanguageTest, TheHelpTabReadsTheLanguagesHelpFile) {
  // The help files beside a program, as the build and the install put them.
  const QString exe = QDir(SettingsFolder()).filePath(QStringLiteral("qv27"));
  for (const char* name : {"qv27.hlp", "qv27.en.hlp"})
    ASSERT_TRUE(QFile::copy(QStringLiteral(QV27_SOURCE_DIR "/data/") + name,
                            QDir(SettingsFolder()).filePath(QString::fromLatin1(name))));
  THelpTab* help = form->HelpTab();
  ASSERT_TRUE(help->OpenHelpFile(FindHelpFile(exe)));
  form->MenuPages()->setCurrentWidget(help);
  help->ShowHelp(QStringLiteral("DEFAULT"));
  EXPECT_EQ(help->HelpMemo()->toPlainText().section('\n', 0, 0), U(GetParam().HelpFirstLine));
}

TEST_P(WindowLanguageTest, TheTitleStripShowsTheCoresReportInTheLanguage) {
  ASSERT_TRUE(calc->Core().ImportListingText("00  50  С/П\n").Ok);
  Click(keys::RunStop);
  ASSERT_TRUE(WaitFor([&] { return !calc->Core().Running(); }));
  const QString report = QString::fromStdString(calc->Core().RunReportText());
  EXPECT_TRUE(report.startsWith(U(GetParam().ReportStart))) << report.toStdString();
  // The strip's hint holds the whole report after its own words.
  EXPECT_TRUE(form->UpPanel()->RunInfo()->toolTip().endsWith(report))
      << form->UpPanel()->RunInfo()->toolTip().toStdString();
}

INSTANTIATE_TEST_SUITE_P(Languages, WindowLanguageTest, ::testing::Values(Russian, English),
                         [](const ::testing::TestParamInfo<TWindowTexts>& info) {
                           return std::string(LanguageCode(info.param.Language));
                         });

// The setting overrides the system and is kept in qv27.conf, not in the settings file.
TEST_F(WindowTest, TheLanguageSettingIsKeptWithTheWindowsPreferences) {
  QComboBox* box = form->OpsTab()->LanguageBox();
  ASSERT_EQ(box->count(), 2);
  EXPECT_EQ(box->itemText(0), QString::fromUtf8("Русский"));
  EXPECT_EQ(box->itemText(1), QStringLiteral("English"));
  EXPECT_EQ(box->currentIndex(), 0);  // the tests speak Russian
  TLanguage kept;
  EXPECT_FALSE(window_language::Remembered(kept));
  box->setCurrentIndex(1);
  emit box->activated(1);
  ASSERT_TRUE(window_language::Remembered(kept));
  EXPECT_EQ(kept, TLanguage::English);
  EXPECT_EQ(window_language::Chosen(), TLanguage::English);
  EXPECT_EQ(ConfigValue(ReadConfigFile(zoom::ConfigPath()).Bytes, "Window", "Language"),
            QByteArray("en"));
  // Said in the language chosen; the texts shown change at the next start.
  EXPECT_EQ(form->OpsTab()->LanguageNote()->text(), QStringLiteral("At the next start"));
  EXPECT_EQ(CurrentLanguage(), TLanguage::Russian);
  EXPECT_FALSE(QFile::exists(QDir(SettingsFolder()).filePath("QV27.qv")));
  emit box->activated(0);
  ASSERT_TRUE(window_language::Remembered(kept));
  EXPECT_EQ(kept, TLanguage::Russian);
  EXPECT_EQ(form->OpsTab()->LanguageNote()->text(), QString());
}

TEST(WindowLanguage, TheSystemsFirstLanguageChooses) {
  using window_language::FromSystem;
  EXPECT_EQ(FromSystem({"ru-RU", "en-US"}), TLanguage::Russian);
  EXPECT_EQ(FromSystem({"en-GB", "ru-RU"}), TLanguage::English);
  EXPECT_EQ(FromSystem({"de-DE"}), TLanguage::English);
  EXPECT_EQ(FromSystem({}), TLanguage::English);
}

}  // namespace
