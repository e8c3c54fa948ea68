#include "window_language.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QDir>
#include <QTranslator>
#include <string>
#include <vector>

#include "config_check.h"
#include "file_access.h"
#include "zoom.h"

namespace window_language {

namespace {


// Installs a translation that stays for the program's life; false when there is none.
bool Install(const QString& name, const QString& folder) {
  auto* translator = new QTranslator(QCoreApplication::instance());
  if (!translator->load(name, folder)) {
    delete translator;
    return false;
  }
  QCoreApplication::installTranslator(translator);
  return true;
}

QLocale::Language QtLanguage(TLanguage language) {
  return language == TLanguage::Russian ? QLocale::Russian : QLocale::English;
}

}  // namespace

TLanguage FromSystem(const QStringList& uiLanguages) {
  std::vector<std::string> tags;
  for (const QString& tag : uiLanguages) tags.push_back(tag.toStdString());
  return PreferredLanguage(tags);
}

bool Remembered(TLanguage& language) {
  const std::optional<QByteArray> code =
      ConfigValue(ReadConfigFile(zoom::ConfigPath()).Bytes, "Window", "Language");
  TLanguage read;
  if (!code || !LanguageOfCode(code->toStdString(), read) || *code != LanguageCode(read))
    return false;
  language = read;
  return true;
}

void Remember(TLanguage language) {
  // As the zoom: a file that could not be read is left as it is, start-up has said why.
  const TConfigRead conf = ReadConfigFile(zoom::ConfigPath());
  if (!conf.Problem.isEmpty()) return;
  QDir().mkpath(zoom::ConfigPath().section(QLatin1Char('/'), 0, -2));
  WriteFileSafely(zoom::ConfigPath(),
                  WithConfigValue(conf.Bytes, "Window", "Language", LanguageCode(language)));
}

TLanguage Chosen() {
  TLanguage language;
  return Remembered(language) ? language : FromSystem(QLocale::system().uiLanguages());
}

bool Apply(TLanguage language) {
  SetLanguage(language);
  // Numbers in the memory fields follow the language, whatever country the system names.
  if (QLocale().language() != QtLanguage(language))
    QLocale::setDefault(QLocale(QtLanguage(language)));
  const QString code = QString::fromLatin1(LanguageCode(language));
  const QString qtFolder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
  if (language == TLanguage::Russian) {
    // The window's texts are written in Russian; Qt's own (Yes/No: «Да»/«Нет») come from Qt.
    Install(QStringLiteral("qtbase_ru"), qtFolder);
    return true;
  }
  Install(QStringLiteral("qtbase_") + code, qtFolder);  // English has none: Qt speaks it
  return Install(QStringLiteral("qv27_") + code, QStringLiteral(":/i18n"));
}

}  // namespace window_language
