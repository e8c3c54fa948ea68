// The file tab ("Файл"): folder and file lists, the file name, Open / Save / Exit and the file
// description with its preview. A view of the calculator's files: Open and Save are the
// calculator's, the tab keeps the lists and the name field and their rules.
#pragma once

#include <QPalette>
#include <QString>
#include <QWidget>

struct TDescrView;
class QFileSystemWatcher;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QToolButton;
class QPlainTextEdit;
class QPushButton;
class TCalculator;

class TFileTab : public QWidget {
  Q_OBJECT

 public:
  static constexpr const char* FileMask = "*.qv";

  explicit TFileTab(TCalculator& calc, QWidget* parent = nullptr);

  // The start-up sequence: the calculator loads its settings file as Open would (no message
  // when it is missing); its name is left in the name field.
  void StartUp();

  // --- Handlers ------------------------------------------------------------------------------
  void OpenButtClick();
  void SaveButtClick();
  // Listings (*.txt): Import reads the named listing into program memory, Export writes it.
  void ImportButtClick();
  void ExportButtClick();
  // Shows the folder of the example programs.
  void ExamplesButtClick();
  void FileNameChange();
  void FileListBoxDblClick();
  void FileListBoxChange();
  void FileListBoxKeyUp(int key);
  void FileDescrChange();
  // The file the description memo previews, or empty while it shows the machine's own.
  QString PreviewedFile() const { return previewed_; }
  // Puts text into the description as the program does: not a change made by the user.
  void SetFileDescrText(const QString& text);
  // A description too long for the field shows its start, read-only.
  void ShowFileDescr(const TDescrView& view);

  // Shows `path` in the folder list and its files in the file list; a folder that cannot be
  // entered leaves the one shown. The process's current folder never changes.
  void ChangeFolder(const QString& path);
  // The folder the lists show (absolute), against which the name field's text is read.
  QString Folder() const { return folder_; }
  // The name field's text as an absolute name (a wildcard stays a wildcard).
  QString FilePath(const QString& name) const;
  // Reads the shown folder anew: no file selected, the mask in the name field.
  void ReReadFileList();

  // The lists, edits and memo, which keep PC keys for themselves while they have the focus.
  QList<QWidget*> FocusControls() const;
  // Names of the page's controls for assistive tools.
  void NameForAssistiveTools();

  QLabel* FolderLabel() const { return folderLabel_; }
  QListWidget* DirListBox() const { return dirListBox_; }
  QListWidget* FileListBox() const { return fileListBox_; }
  QLabel* FileNameLabel() const { return fileNameLabel_; }
  QLineEdit* FileName() const { return fileName_; }
  QPushButton* OpenButt() const { return openButt_; }
  QPushButton* SaveButt() const { return saveButt_; }
  QPushButton* ExitButt() const { return exitButt_; }
  QPushButton* ImportButt() const { return importButt_; }
  QPushButton* ExportButt() const { return exportButt_; }
  QPushButton* ExamplesButt() const { return examplesButt_; }
  // «Недавние»: the menu of files opened lately (filled as it opens).
  QToolButton* RecentButt() const { return recentButt_; }
  QMenu* RecentMenu() const { return recentMenu_; }
  void FillRecentMenu();
  QLabel* FileDescrLabel() const { return fileDescrLabel_; }
  QPlainTextEdit* FileDescr() const { return fileDescr_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void FillDirList();
  void FillFileList();
  // The folder changed on disk: the list follows, keeping the selected file while it exists.
  void FolderChangedOnDisk();
  void WatchSelectedFile();
  QString SelectedPath() const;
  void SetFileNameText(const QString& text);
  // The memo with the machine's own file description, editable.
  void ShowOwnDescr();

  TCalculator& calc_;
  QString folder_;
  QFileSystemWatcher* watcher_;
  bool fillingList_ = false;
  bool settingDescr_ = false;
  // The name field holds what the user typed (not a name the list or the program put there):
  // «Сохранить» then writes that file.
  bool nameTyped_ = false;
  // The file whose description the memo previews (read-only), empty while it holds the
  // machine's own.
  QString previewed_;
  QPalette ownDescrPalette_;
  // The page's controls, made by the constructor.
  QLabel* folderLabel_ = nullptr;
  QListWidget* dirListBox_ = nullptr;
  QListWidget* fileListBox_ = nullptr;
  QLabel* fileNameLabel_ = nullptr;
  QLineEdit* fileName_ = nullptr;
  QPushButton* openButt_ = nullptr;
  QPushButton* saveButt_ = nullptr;
  QPushButton* exitButt_ = nullptr;
  QPushButton* importButt_ = nullptr;
  QPushButton* exportButt_ = nullptr;
  QPushButton* examplesButt_ = nullptr;
  QToolButton* recentButt_ = nullptr;
  QMenu* recentMenu_ = nullptr;
  QLabel* fileDescrLabel_ = nullptr;
  QPlainTextEdit* fileDescr_ = nullptr;
};
