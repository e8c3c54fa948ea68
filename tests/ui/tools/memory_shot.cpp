// memory_shot OUT_DIR [NOTATION [ZOOM]]: the memory tab holding a program and the settings tab,
// as PNG files.
#include <QApplication>
#include <QTabWidget>
#include <QToolButton>

#include "key_map_editor.h"
#include "memory_tab.h"
#include "notation_radios.h"
#include "settings_tab.h"
#include "shot_window.h"
#include "window_language.h"

int main(int argc, char** argv) {
  UseOffscreenByDefault();
  QApplication app(argc, argv);
  const QString out = ShotOutDir(argc, argv);
  // The system's first language, as the program would start (LANGUAGE=en for English).
  window_language::Apply(window_language::FromSystem(QLocale::system().uiLanguages()));
  const int notation = argc > 2 ? atoi(argv[2]) : 0;
  TShotWindow shot;
  TCalcEngine& engine = shot.Engine;
  TForm1& form = shot.Form;
  if (argc > 3) form.SetZoom(QString::fromLocal8Bit(argv[3]).toDouble());
  const int16_t prog[] = {0x63, 0x0E, 0x40, 0x4B, 0x51, 0xA3, 0x57, 0x05, 0xC3, 0x19,
                          0x26, 0x5A, 0x10, 0x0F, 0x50, 0x6E, 0xEE, 0x1F, 0x53, 0x12};
  for (size_t i = 0; i < sizeof prog / sizeof prog[0]; ++i) engine.Prog[i] = prog[i];
  engine.X = 1.0 / 3;
  engine.Y = 1e20;
  engine.Z = -1.71122452428141e98;  // -69!: longer than its field
  engine.Reg[11] = -1.5e-7;
  engine.PC = 3;
  shot.Calc.Core().ToggleBreakpoint(2);  // the breakpoint plate
  form.OpsTab()->KeysRadio()->SetItemIndex(notation);
  emit shot.Calc.ViewChanged();
  form.UpPanel()->MenuButton()->click();
  form.MenuPages()->setCurrentWidget(form.MemoTab());
  app.processEvents();
  form.grab().save(out + QStringLiteral("/memory_tab.png"));
  // The key map with the main-block minus keying − as well as /−/, so that its warning shows.
  shot.Calc.Core().SetKeyCode(13, 1, 189);
  form.OpsTab()->KeysGroup()->KeysComboBox->setCurrentIndex(13);
  form.MenuPages()->setCurrentWidget(form.OpsTab());
  app.processEvents();
  form.grab().save(out + QStringLiteral("/settings_tab.png"));
  return 0;
}
