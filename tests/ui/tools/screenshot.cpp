// ui_screenshot OUT_DIR [ZOOM]: renders the window narrow and wide at the zoom (1 by default,
// up to 3), and every key picture enlarged, to PNG files; in the system's first language
// (LANGUAGE=en ui_screenshot ... for English), as the program would start.
#include <QApplication>
#include <QFile>
#include <QListWidget>
#include <QTemporaryDir>
#include <QPainter>
#include <QTabWidget>
#include <QToolButton>

#include "file_tab.h"
#include "help_file.h"
#include "window_language.h"
#include "shot_window.h"

int main(int argc, char** argv) {
  UseOffscreenByDefault();
  QApplication app(argc, argv);
  const QString out = ShotOutDir(argc, argv);
  window_language::Apply(window_language::FromSystem(QLocale::system().uiLanguages()));
  TShotWindow shot;
  TCalcEngine& engine = shot.Engine;
  TForm1& form = shot.Form;
  if (argc > 2) form.SetZoom(QString::fromLocal8Bit(argv[2]).toDouble());
  for (int tag : {20, 21, 26, 16, 27}) engine.DecodeKey(tag);  // -12.5 on the display
  app.processEvents();
  form.grab().save(out + QStringLiteral("/window_narrow.png"));
  form.UpPanel()->MenuButton()->click();
  app.processEvents();
  form.grab().save(out + QStringLiteral("/window_wide.png"));
  form.MenuPages()->setCurrentIndex(2);
  app.processEvents();
  form.grab().save(out + QStringLiteral("/window_settings.png"));
  // The file tab previewing another file's description beside the open one.
  QTemporaryDir files;
  for (const char* name : {"open.qv", "other.qv"}) {
    QFile f(files.filePath(QString::fromLatin1(name)));
    if (f.open(QIODevice::WriteOnly))
      f.write(QByteArray("[FILE_DESCR]\r\nabout ") + name + "\r\n");  // Latin: the file is 8-bit
  }
  form.FileTab()->ChangeFolder(files.path());
  shot.Calc.Core().MarkSaved();  // no question: the keys above were only for the pictures
  shot.Calc.Files().Open(files.filePath(QStringLiteral("open.qv")));
  form.MenuPages()->setCurrentIndex(0);
  const auto other = form.FileTab()->FileListBox()->findItems(QStringLiteral("other.qv"), Qt::MatchExactly);
  if (!other.isEmpty()) form.FileTab()->FileListBox()->setCurrentItem(other.first());
  app.processEvents();
  form.grab().save(out + QStringLiteral("/window_file_preview.png"));
  form.FileTab()->FileListBox()->clearSelection();
  app.processEvents();
  form.grab().save(out + QStringLiteral("/window_file_own.png"));
  form.MenuPages()->setCurrentIndex(3);
  QString why;
  // The shipped one of the language (data/qv27.hlp stands for the executable's own).
  form.HelpTab()->OpenHelpFile(FindHelpFile(QStringLiteral(QV27_HELP_FILE).chopped(4)), why);
  form.HelpTab()->ShowHelp(QStringLiteral("B34"));
  app.processEvents();
  form.grab().save(out + QStringLiteral("/window_help.png"));
  form.MenuPages()->setCurrentIndex(0);
  form.UpPanel()->MenuButton()->click();
  app.processEvents();
  const QImage narrow = form.grab().toImage();
  narrow.scaled(narrow.size() * 3).save(out + QStringLiteral("/window_narrow_x3.png"));
  // The legends of the digit rows pixel by pixel, where they are smallest.
  const QRect legends(form.MainPanel()->mapTo(&form, QPoint(0, form.Z(168))),
                      QSize(form.Z(214), form.Z(130)));
  narrow.copy(legends).scaled(legends.size() * 6).save(out + QStringLiteral("/legends_x6.png"));

  // Programming mode with F pending, the mouse over key 8 and key 5 held down.
  for (int tag : {0, 28, 0}) engine.DecodeKey(tag);
  form.Key(11)->setAttribute(Qt::WA_UnderMouse);
  form.Key(16)->setDown(true);
  app.processEvents();
  const QImage marks = form.grab().toImage();
  marks.scaled(marks.size() * 3).save(out + QStringLiteral("/window_states_x3.png"));
  form.Key(11)->setAttribute(Qt::WA_UnderMouse, false);
  form.Key(16)->setDown(false);

  // All pictures on one sheet, four times enlarged, on the face colour.
  const auto& table = KeyPictureTable();
  const int scale = 4, cols = 8;
  QImage sheet(cols * 32 * scale, int((table.size() + cols - 1) / cols) * 22 * scale,
               QImage::Format_RGB32);
  sheet.fill(form.palette().color(QPalette::Button));
  sheet.setDevicePixelRatio(scale);
  QPainter p(&sheet);
  for (size_t i = 0; i < table.size(); ++i) {
    const QPixmap pm = PaintKeyPicture(table[i], scale);
    p.drawPixmap(int(i % cols) * 32, int(i / cols) * 22, pm);
  }
  p.end();
  sheet.save(out + QStringLiteral("/pictures.png"));

  // The same at the plain pixel ratio, enlarged pixel by pixel: what a normal screen shows.
  QImage plain(cols * 32, int((table.size() + cols - 1) / cols) * 22, QImage::Format_RGB32);
  plain.fill(form.palette().color(QPalette::Button));
  QPainter q(&plain);
  for (size_t i = 0; i < table.size(); ++i)
    q.drawPixmap(int(i % cols) * 32, int(i / cols) * 22, PaintKeyPicture(table[i], 1.0));
  q.end();
  plain.scaled(plain.size() * scale).save(out + QStringLiteral("/pictures_1x.png"));
  return 0;
}
