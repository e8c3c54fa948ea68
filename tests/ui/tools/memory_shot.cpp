// memory_shot OUT_DIR: the memory tab holding a program and the settings tab, as PNG files.
#include <QApplication>
#include <QDir>
#include <QTabWidget>
#include <QToolButton>

#include "calc_engine.h"
#include "dialogs.h"
#include "file_state.h"
#include "indicator_driver.h"
#include "machine_wiring.h"
#include "main_window.h"
#include "memory_tab.h"
#include "notation_radios.h"
#include "settings_tab.h"

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
  const int notation = argc > 2 ? atoi(argv[2]) : 0;
  QDir().mkpath(out);
  TCalcEngine engine;
  TIndicatorDriver driver(engine);
  TFileState fileState;
  TMessageBoxDialogs dialogs;
  TForm1 form(engine, driver, fileState, dialogs);
  WireEngineHooks(engine, driver, fileState, form);
  form.Start();
  form.show();
  const int16_t prog[] = {0x63, 0x0E, 0x40, 0x4B, 0x51, 0xA3, 0x57, 0x05, 0xC3, 0x19,
                          0x26, 0x5A, 0x10, 0x0F, 0x50, 0x6E, 0xEE, 0x1F, 0x53, 0x12};
  for (size_t i = 0; i < sizeof prog / sizeof prog[0]; ++i) engine.Prog[i] = prog[i];
  engine.X = 1.0 / 3;
  engine.Y = 1e20;
  engine.Reg[11] = -1.5e-7;
  engine.PC = 3;
  form.OpsTab->KeysRadio->SetItemIndex(notation);
  form.RefreshView();
  form.MenuButton->click();
  form.MenuPages->setCurrentWidget(form.MemoTab);
  app.processEvents();
  form.grab().save(out + QStringLiteral("/memory_tab.png"));
  form.MenuPages->setCurrentWidget(form.OpsTab);
  app.processEvents();
  form.grab().save(out + QStringLiteral("/settings_tab.png"));
  return 0;
}
