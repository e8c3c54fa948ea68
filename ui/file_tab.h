// The file tab ("Файл"): folder and file lists, the file name, Open / Save / Exit and the file
// description with its preview. A view of the calculator's files: Open and Save are the
// calculator's, the tab keeps the lists and the name field and their rules.
#pragma once

#include <QString>
#include <QStringList>
#include <QWidget>

class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class TCalculator;

class TFileTab : public QWidget {
  Q_OBJECT

 public:
  static constexpr const char* FileMask = "*.qv";

  explicit TFileTab(TCalculator& calc, QWidget* parent = nullptr);

  // The start-up sequence: the calculator loads its settings file as Open would (no message
  // when it is missing); the bare name "QV27.qv" is left in the name field.
  void StartUp();
  // A file named on the command line or dropped on the window: put it into the name field and
  // press Open (a listing: Import).
  void OpenFile(const QString& path);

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
  // Puts text into the description as the program does: not a change made by the user.
  void SetFileDescrText(const QString& text);

  // Shows `path` in the folder list and makes it the process's current folder.
  void ChangeFolder(const QString& path);
  // Reads the current folder anew: no file selected, the mask in the name field.
  void ReReadFileList();

  // The lists, edits and memo, which keep PC keys for themselves while they have the focus.
  QList<QWidget*> FocusControls() const;

  QLabel* FolderLabel;
  QListWidget* DirListBox;
  QListWidget* FileListBox;
  QLabel* FileNameLabel;
  QLineEdit* FileName;
  QPushButton* OpenButt;
  QPushButton* SaveButt;
  QPushButton* ExitButt;
  QPushButton* ImportButt;
  QPushButton* ExportButt;
  QPushButton* ExamplesButt;
  QLabel* FileDescrLabel;
  QPlainTextEdit* FileDescr;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void FillDirList();
  void SetFileNameText(const QString& text);

  TCalculator& calc_;
  bool fillingList_ = false;
  bool openingFile_ = false;  // OpenFile is naming the file it opens
  bool settingDescr_ = false;
};
