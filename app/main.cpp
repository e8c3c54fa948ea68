// QV-27: creates the machine, the indicator driver, the file state and the window, wires them
// together and runs the event loop.
#include <QApplication>
#include <QCoreApplication>
#include <QFile>
#include <QMessageBox>
#include <cstdio>
#include <cstring>
#include <exception>

#include "calculator.h"
#include "file_names.h"
#include "help_file.h"
#include "main_window.h"
#include "message_box_dialogs.h"
#include "window_language.h"

namespace {

constexpr const char* Usage =
    "Usage: qv27 [FILE.qv]\n"
    "The QV-27 programmable calculator.\n"
    "\n"
    "  FILE.qv        program file to open after the settings file QV27.qv\n"
    "  -h, --help     show this text and exit\n"
    "  -v, --version  show the version, the help file and the settings file, and exit\n";

struct TCommandLine {
  bool Help = false;
  bool Version = false;
  QString File;
  QString Error;
};

// Read before any window exists, so that --help and --version work without a display.
TCommandLine ParseCommandLine(int argc, char* argv[]) {
  TCommandLine cl;
  bool optionsEnd = false;
  for (int i = 1; i < argc; ++i) {
    const char* a = argv[i];
    if (!optionsEnd && std::strcmp(a, "--") == 0) {
      optionsEnd = true;
    } else if (!optionsEnd && (std::strcmp(a, "-h") == 0 || std::strcmp(a, "--help") == 0)) {
      cl.Help = true;
    } else if (!optionsEnd && (std::strcmp(a, "-v") == 0 || std::strcmp(a, "--version") == 0)) {
      cl.Version = true;
    } else if (!optionsEnd && a[0] == '-' && a[1] != 0) {
      cl.Error = QStringLiteral("unknown option '%1'").arg(QString::fromLocal8Bit(a));
    } else if (cl.File.isEmpty()) {
      // The very bytes given, made absolute here: Qt's own conversions of a name that is not
      // UTF-8 would name another file.
      cl.File = AbsoluteFileName(DecodeFileName(QByteArray(a)));
    } else {
      cl.Error = QStringLiteral("more than one file named");
    }
  }
  return cl;
}

void SetIdentity() {
  // The program's name for its configuration folder (~/.config/qv27); the title is QV-27.
  QCoreApplication::setApplicationName(QStringLiteral("qv27"));
  QCoreApplication::setApplicationVersion(QStringLiteral(QV27_VERSION));
}

}  // namespace

int main(int argc, char* argv[]) {
  const TCommandLine cl = ParseCommandLine(argc, argv);
  if (!cl.Error.isEmpty()) {
    std::fprintf(stderr, "qv27: %s\nTry 'qv27 --help'.\n", cl.Error.toLocal8Bit().constData());
    return 1;
  }
  if (cl.Help || cl.Version) {
    QCoreApplication core(argc, argv);
    SetIdentity();
    if (cl.Help) std::fputs(Usage, stdout);
    if (cl.Version) {
      SetLanguage(window_language::Chosen());  // the help file of the window's language
      const QString help = FindHelpFile(QCoreApplication::applicationFilePath());
      std::printf("qv27 %s\nhelp file: %s%s\nsettings file: %s/%s\n", QV27_VERSION,
                  QFile::encodeName(help).constData(), QFile::exists(help) ? "" : " (missing)",
                  QFile::encodeName(TFileSession::DefaultSettingsFolder()).constData(),
                  TFileSession::SettingsFileName);
    }
    return 0;
  }

  QApplication app(argc, argv);
  SetIdentity();
  QApplication::setApplicationDisplayName(QStringLiteral("QV-27"));
  // Matches the installed desktop entry, so that the desktop shows our icon and name.
  QGuiApplication::setDesktopFileName(QStringLiteral("org.qv27.QV27"));
  // Before any window: every text from here on is in the chosen language.
  window_language::Apply(window_language::Chosen());
  try {
    TMessageBoxDialogs dialogs;
    TCalculator calc(dialogs);  // machine reset, generator seeded with the time
    TForm1 form(calc);
    dialogs.SetParent(&form);
    form.Start();
    calc.Core().ClearHistory();  // the settings file read at start-up is nothing to undo
    // A file named on the command line opens after the settings file, as Open would.
    if (!cl.File.isEmpty()) calc.Files().OpenFromCommandLine(cl.File);
    form.show();
    // Whatever start-up could not read, told once the window is there.
    calc.Files().ReportStartupProblems();
    return app.exec();
  } catch (const std::exception& e) {
    QMessageBox::critical(nullptr, QStringLiteral("QV-27"), QString::fromLocal8Bit(e.what()));
  } catch (...) {
    QMessageBox::critical(nullptr, QStringLiteral("QV-27"), QStringLiteral("Unknown error"));
  }
  return 0;  // an error shown in the box still ends the program normally
}
