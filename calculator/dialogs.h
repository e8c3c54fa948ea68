// Questions and error boxes go through this one small object, so that the window shows real
// message boxes, the command line prints, and tests answer from a script and fail on any
// question they did not expect.
#pragma once

#include <QCoreApplication>
#include <QString>

#include "messages.h"

// The answers to the question before unsaved changes would be lost.
enum class TSaveAnswer { Save, Discard, Cancel };

class TDialogs {
 public:
  virtual ~TDialogs() = default;
  // A question with the question icon and the buttons Yes and No; true for Yes.
  virtual bool Ask(const QString& text, const QString& caption) = 0;
  // The unsaved-changes question: «Сохранить», «Не сохранять», «Отмена» (Escape and the
  // window's close button answer Cancel).
  virtual TSaveAnswer AskSaveChanges(const QString& text, const QString& caption) = 0;
  // A save dialog proposing `proposed` (an absolute name); the chosen absolute name, or an empty
  // text when the user cancelled. It does not ask about overwriting: the caller does.
  virtual QString AskSaveName(const QString& caption, const QString& proposed,
                              const QString& filter) = 0;
  // An open dialog starting in `folder`; the chosen absolute name, or an empty text when the
  // user cancelled.
  virtual QString AskOpenName(const QString& caption, const QString& folder,
                              const QString& filter) = 0;
  // An error with the error icon and the button OK.
  virtual void ShowError(const QString& text, const QString& caption) = 0;
};

// The texts the calculator asks and reports with, written once, in the window's catalogue
// (translations/qv27_<code>.ts, context "msg"; those the page shows too come from the plain
// catalogue, messages.h).
namespace msg {
inline QString SaveChanges() { return QCoreApplication::translate("msg", "Сохранить изменения в файл?"); }
// The question names the file that would receive the changes.
inline QString SaveChangesInto(const QString& fileName) {
  return QCoreApplication::translate("msg", "Сохранить изменения в файл «%1»?").arg(fileName);
}
inline QString SaveButton() { return QCoreApplication::translate("msg", "Сохранить"); }
inline QString DiscardButton() { return QCoreApplication::translate("msg", "Не сохранять"); }
inline QString CancelButton() { return QCoreApplication::translate("msg", "Отмена"); }
inline QString SaveProgramAs() { return QCoreApplication::translate("msg", "Сохранить программу"); }
inline QString ProgramFilter() { return QCoreApplication::translate("msg", "Программы (*.qv)"); }
inline QString ExportListingCaption() { return QCoreApplication::translate("msg", "Экспорт листинга"); }
inline QString ListingFilter() { return QCoreApplication::translate("msg", "Листинги (*.txt)"); }
inline QString ChangesNotSaved() { return QCoreApplication::translate("msg", "Изменения не сохранены"); }
// The question names the file that would be replaced.
inline QString Overwrite(const QString& fileName) {
  return QCoreApplication::translate("msg", "Перезаписать файл «%1»?").arg(fileName);
}
inline QString FileExists() { return QCoreApplication::translate("msg", "Файл уже существует"); }
inline QString CannotSave() { return QCoreApplication::translate("msg", "Файл не сохраняется."); }
// The save error naming the file and the system's reason.
inline QString CannotSave(const QString& path, const QString& reason) {
  return QCoreApplication::translate("msg", "Файл не сохраняется.\n«%1»: %2").arg(path, reason);
}
inline QString SaveError() { return QCoreApplication::translate("msg", "Ошибка сохранения"); }
inline QString CannotOpen() { return QCoreApplication::translate("msg", "Файл не открывается."); }
// The open error naming the file and the system's reason.
inline QString CannotOpen(const QString& path, const QString& reason) {
  return QCoreApplication::translate("msg", "Файл не открывается.\n«%1»: %2").arg(path, reason);
}
// A save into a folder that takes no new files names the folder.
inline QString CannotSaveInFolder(const QString& path, const QString& folder,
                                  const QString& reason) {
  return QCoreApplication::translate("msg",
                                     "Файл не сохраняется: в папку «%1» нельзя записывать.\n«%2»: %3")
      .arg(folder, path, reason);
}
inline QString NoWildcardFile() {
  return QCoreApplication::translate("msg", "имя с * или ? не называет файла");
}
inline QString ImportListingCaption() { return QCoreApplication::translate("msg", "Импорт листинга"); }
inline QString OpenProgramCaption() { return QCoreApplication::translate("msg", "Открыть программу"); }
inline QString ProgramsAndListingsFilter() {
  return QCoreApplication::translate("msg", "Программы и листинги (*.qv *.txt)");
}
inline QString OpenError() { return QCoreApplication::translate("msg", "Ошибка открытия"); }
inline QString NotProgram() { return QString::fromStdString(messages::NotProgram()); }
// Start-up's one notice: every file it could not read, with the reason.
inline QString StartupProblems() { return QCoreApplication::translate("msg", "При запуске не удалось прочитать:"); }
inline QString StartupCaption() { return QCoreApplication::translate("msg", "Ошибка запуска"); }
// Before a save replaces a settings file that start-up could not read.
inline QString OverwriteUnread(const QString& path) {
  return QCoreApplication::translate("msg", "Файл «%1» не удалось прочитать при запуске: его содержимое будет "
             "потеряно. Перезаписать его?")
      .arg(path);
}
inline QString ClearMemory() { return QString::fromStdString(messages::ClearMemory()); }
// Captions end without a full stop, as Qt appends « — QV-27» to them.
inline QString ListingError() {
  QString caption = QString::fromStdString(messages::ListingError());
  if (caption.endsWith(QLatin1Char('.'))) caption.chop(1);
  return caption;
}
inline QString ReplaceProgram() { return QString::fromStdString(messages::ReplaceProgram()); }
inline QString PasteProgram() { return QCoreApplication::translate("msg", "Вставка программы"); }
inline QString NoNumber() { return QString::fromStdString(messages::NoNumber()); }
inline QString Paste() { return QCoreApplication::translate("msg", "Вставка"); }
// Before an insertion pushes steps holding a program off the end of program memory.
inline QString LoseLastSteps(int count) {
  return count == 1 ? QCoreApplication::translate("msg", "Шаг 104 не пуст: вставка сдвинет его за конец памяти, и он "
                                     "пропадёт. Вставить шаг?")
                    : QCoreApplication::translate("msg", "Последние шаги памяти не пусты: вставка %1 шагов сдвинет их "
                                     "за конец памяти, и они пропадут. Вставить шаги?")
                          .arg(count);
}
inline QString InsertSteps() { return QCoreApplication::translate("msg", "Вставка шагов"); }
// The last line of a calculator key's tooltip: the PC keys that press it.
inline QString PcKeysOfKey(const QString& keys) {
  return QCoreApplication::translate("msg", "Клавиши компьютера: %1").arg(keys);
}
// A window's own caption: «Трасса — QV-27», as every window and dialog of the program.
inline QString WindowCaption(const QString& name) {
  return QCoreApplication::translate("msg", "%1 — QV-27").arg(name);
}
inline QString ExportTraceCaption() { return QCoreApplication::translate("msg", "Экспорт трассы"); }
inline QString CsvFilter() { return QCoreApplication::translate("msg", "CSV (*.csv);;Все файлы (*)"); }
inline QString DeleteFile() { return QCoreApplication::translate("msg", "Удалить файл?"); }
inline QString Confirm() { return QCoreApplication::translate("msg", "Подтверждение"); }
}  // namespace msg
