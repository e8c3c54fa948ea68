// The file tab ("Файл"): folder and file lists, the file name, Open / Save / Exit and the file
// description with its preview. It owns the current file name's rules, the unsaved-changes
// prompts and the settings file QV27.qv; the window supplies what lives in its other tabs
// through TFileTabHooks.
#pragma once

#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>

#include "program_file.h"
#include "settings.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class TCalcEngine;
class TDialogs;
struct TFileState;

// What a load or a save needs from the rest of the window. Any hook may be left empty.
struct TFileTabHooks {
  // The settings as the controls hold them now (written into every file).
  std::function<TSettings()> CurrentSettings;
  // A loaded file's settings: select the notation groups as if chosen (-1: neither), refill
  // the key map and its hot-key fields, apply the speed at once, move the angle switch.
  std::function<void(const TSettings&)> ApplySettings;
  // The program description of the memory tab, as text; setting it is not a user change.
  std::function<QString()> ProgDescrText;
  std::function<void(const QString&)> SetProgDescrText;
  // After a load: refresh the indicator and the view, bring the memory tab to the front.
  std::function<void()> AfterLoad;
  // After a file was written.
  std::function<void()> AfterSave;
  // The file tab's "Выход": ask the window to close.
  std::function<void()> CloseWindow;
};

class TFileTab : public QWidget {
  Q_OBJECT

 public:
  static constexpr const char* SettingsFileName = "QV27.qv";
  static constexpr const char* FileMask = "*.qv";

  TFileTab(TCalcEngine& engine, TFileState& fileState, TDialogs& dialogs,
           QWidget* parent = nullptr);

  TFileTabHooks Hooks;

  // The title strip's label that shows the current file name; without one the name is kept
  // here only.
  void SetCurFileLabel(QLabel* label);
  QString CurFileName() const;
  void SetCurFileName(const QString& name);

  // The folder of the settings file: the executable's folder, or the user's configuration
  // folder when the executable's folder cannot be written (an installed program).
  static QString DefaultSettingsFolder();

  // The start-up sequence: load <folder>/QV27.qv as Open would (no message when it is missing),
  // then leave the bare name "QV27.qv" in the name field and on the title strip.
  void StartUp(const QString& settingsFolder);
  // A file named on the command line: put it into the name field and press Open.
  void OpenFile(const QString& path);

  // --- Handlers ------------------------------------------------------------------------------
  void OpenButtClick();
  void SaveButtClick();
  void FileNameChange();
  void FileListBoxDblClick();
  void FileListBoxChange();
  void FileListBoxKeyUp(int key);
  void FileDescrChange();
  // Puts text into the description as the program does: not a change made by the user.
  void SetFileDescrText(const QString& text);
  // The window is about to close: false keeps it open.
  bool FormClose();
  // The settings tab's "Сохранить в QV27.qv".
  void SaveOpsButtonClick();

  // --- Reading and writing -------------------------------------------------------------------
  // Writes everything into the current file name; asks before overwriting when AskOverwrite.
  void SaveFile();
  // Reads the current file name into the machine, the descriptions and the settings; a file
  // that cannot be opened or is not a program file changes nothing and is reported.
  TReadStatus LoadFile();

  // Shows `path` in the folder list and makes it the process's current folder.
  void ChangeFolder(const QString& path);
  // Reads the current folder anew: no file selected, the mask in the name field.
  void ReReadFileList();

  // The lists, edits and memo, which keep PC keys for themselves while they have the focus.
  QList<QWidget*> FocusControls() const;

  QString SettingsFolder;  // where QV27.qv lives, set by StartUp

  QLabel* FolderLabel;
  QListWidget* DirListBox;
  QListWidget* FileListBox;
  QLabel* FileNameLabel;
  QLineEdit* FileName;
  QPushButton* OpenButt;
  QPushButton* SaveButt;
  QPushButton* ExitButt;
  QLabel* FileDescrLabel;
  QPlainTextEdit* FileDescr;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void FillDirList();
  void SetFileNameText(const QString& text);
  void AskToSaveChanges();  // the unsaved-changes prompt of Open and of the file-name change

  TCalcEngine& engine_;
  TFileState& fileState_;
  TDialogs& dialogs_;
  QLabel* curFile_ = nullptr;
  QString curFileName_;
  bool fillingList_ = false;
  bool settingDescr_ = false;
};
