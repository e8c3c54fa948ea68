// QV-27: creates the machine, the indicator driver, the file state and the window, wires them
// together and runs the event loop.
#include <QApplication>
#include <QMessageBox>
#include <exception>

#include "calc_engine.h"
#include "dialogs.h"
#include "file_state.h"
#include "indicator_driver.h"
#include "machine_wiring.h"
#include "main_window.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("QV-27"));
  QApplication::setApplicationDisplayName(QStringLiteral("QV-27"));
  LoadQtRussianTranslation();  // Yes/No read «Да»/«Нет»; without it they stay in English
  try {
    TCalcEngine engine;  // reset, generator seeded with the time
    TIndicatorDriver driver(engine);
    TFileState fileState;
    TMessageBoxDialogs dialogs;
    TForm1 form(engine, driver, fileState, dialogs);
    dialogs.SetParent(&form);
    WireEngineHooks(engine, driver, fileState, form);
    form.Start();
    form.show();
    return app.exec();
  } catch (const std::exception& e) {
    QMessageBox::critical(nullptr, QStringLiteral("QV-27"), QString::fromLocal8Bit(e.what()));
  } catch (...) {
    QMessageBox::critical(nullptr, QStringLiteral("QV-27"), QStringLiteral("Unknown error"));
  }
  return 0;  // an error shown in the box still ends the program normally
}
