// Questions and error boxes go through this one small object, so that the window shows real
// message boxes, the command line prints, and tests answer from a script and fail on any
// question they did not expect.
#pragma once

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

// The texts the calculator asks and reports with, written once (those the page shows too come
// from the plain catalogue, messages.h).
namespace msg {
inline QString SaveChanges() { return QStringLiteral("Сохранить изменения в файл?"); }
// The question names the file that would receive the changes.
inline QString SaveChangesInto(const QString& fileName) {
  return QStringLiteral("Сохранить изменения в файл «%1»?").arg(fileName);
}
inline QString SaveButton() { return QStringLiteral("Сохранить"); }
inline QString DiscardButton() { return QStringLiteral("Не сохранять"); }
inline QString CancelButton() { return QStringLiteral("Отмена"); }
inline QString SaveProgramAs() { return QStringLiteral("Сохранить программу"); }
inline QString ProgramFilter() { return QStringLiteral("Программы (*.qv)"); }
inline QString ExportListingCaption() { return QStringLiteral("Экспорт листинга"); }
inline QString ListingFilter() { return QStringLiteral("Листинги (*.txt)"); }
inline QString ChangesNotSaved() { return QStringLiteral("Изменения не сохранены"); }
// The question names the file that would be replaced.
inline QString Overwrite(const QString& fileName) {
  return QStringLiteral("Перезаписать файл «%1»?").arg(fileName);
}
inline QString FileExists() { return QStringLiteral("Файл уже существует"); }
inline QString CannotSave() { return QStringLiteral("Файл не сохраняется."); }
// The save error naming the file and the system's reason.
inline QString CannotSave(const QString& path, const QString& reason) {
  return QStringLiteral("Файл не сохраняется.\n«%1»: %2").arg(path, reason);
}
inline QString SaveError() { return QStringLiteral("Ошибка сохранения"); }
inline QString CannotOpen() { return QStringLiteral("Файл не открывается."); }
// The open error naming the file and the system's reason.
inline QString CannotOpen(const QString& path, const QString& reason) {
  return QStringLiteral("Файл не открывается.\n«%1»: %2").arg(path, reason);
}
// A save into a folder that takes no new files names the folder.
inline QString CannotSaveInFolder(const QString& path, const QString& folder,
                                  const QString& reason) {
  return QStringLiteral("Файл не сохраняется: в папку «%1» нельзя записывать.\n«%2»: %3")
      .arg(folder, path, reason);
}
inline QString NoWildcardFile() { return QStringLiteral("имя с * или ? не называет файла"); }
inline QString ImportListingCaption() { return QStringLiteral("Импорт листинга"); }
inline QString OpenProgramCaption() { return QStringLiteral("Открыть программу"); }
inline QString ProgramsAndListingsFilter() {
  return QStringLiteral("Программы и листинги (*.qv *.txt)");
}
inline QString OpenError() { return QStringLiteral("Ошибка открытия"); }
inline QString NotProgram() { return QString::fromStdString(messages::NotProgram()); }
// Start-up's one notice: every file it could not read, with the reason.
inline QString StartupProblems() { return QStringLiteral("При запуске не удалось прочитать:"); }
inline QString StartupCaption() { return QStringLiteral("Ошибка запуска"); }
// Before a save replaces a settings file that start-up could not read.
inline QString OverwriteUnread(const QString& path) {
  return QStringLiteral(
             "Файл «%1» не удалось прочитать при запуске: его содержимое будет "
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
inline QString PasteProgram() { return QStringLiteral("Вставка программы"); }
inline QString NoNumber() { return QString::fromStdString(messages::NoNumber()); }
inline QString Paste() { return QStringLiteral("Вставка"); }
// Before an insertion pushes steps holding a program off the end of program memory.
inline QString LoseLastSteps(int count) {
  return count == 1 ? QStringLiteral("Шаг 104 не пуст: вставка сдвинет его за конец памяти, и он "
                                     "пропадёт. Вставить шаг?")
                    : QStringLiteral("Последние шаги памяти не пусты: вставка %1 шагов сдвинет их "
                                     "за конец памяти, и они пропадут. Вставить шаги?")
                          .arg(count);
}
inline QString InsertSteps() { return QStringLiteral("Вставка шагов"); }
// The last line of a calculator key's tooltip: the PC keys that press it.
inline QString PcKeysOfKey(const QString& keys) {
  return QStringLiteral("Клавиши компьютера: %1").arg(keys);
}
// A window's own caption: «Трасса — QV-27», as every window and dialog of the program.
inline QString WindowCaption(const QString& name) {
  return QStringLiteral("%1 — QV-27").arg(name);
}
inline QString ExportTraceCaption() { return QStringLiteral("Экспорт трассы"); }
inline QString CsvFilter() { return QStringLiteral("CSV (*.csv);;Все файлы (*)"); }
inline QString DeleteFile() { return QStringLiteral("Удалить файл?"); }
inline QString Confirm() { return QStringLiteral("Подтверждение"); }
}  // namespace msg
