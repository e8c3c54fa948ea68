#include "file_tab.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStandardPaths>

#include "calc_engine.h"
#include "dialogs.h"
#include "file_access.h"
#include "file_state.h"
#include "program_file.h"

namespace {

// A name with a wildcard, such as the mask "*.qv" that the file list writes into the name
// field, names no file: it never counts as existing, and Open and Save of it end in their
// error messages. Linux would accept "*" and "?" in a file name, but a file created under the
// mask would then be opened by every later Open of the mask.
bool HasWildcard(const QString& name) {
  return name.contains(QLatin1Char('*')) || name.contains(QLatin1Char('?'));
}

// Only a regular file of exactly that name counts as existing.
bool FileExists(const QString& name) { return !HasWildcard(name) && IsRegularFile(name); }

constexpr int PathRole = Qt::UserRole;

}  // namespace

TFileTab::TFileTab(TCalcEngine& engine, TFileState& fileState, TDialogs& dialogs, QWidget* parent)
    : QWidget(parent), engine_(engine), fileState_(fileState), dialogs_(dialogs) {
  FolderLabel = new QLabel(this);
  FolderLabel->setObjectName("FolderLabel");
  FolderLabel->setGeometry(8, 8, 321, 14);

  // There are no drive letters here: the folder list takes the drive box's place as well and
  // reaches every folder from "/".
  DirListBox = new QListWidget(this);
  DirListBox->setObjectName("DirListBox");
  DirListBox->setGeometry(8, 24, 161, 161);

  FileListBox = new QListWidget(this);
  FileListBox->setObjectName("FileListBox");
  FileListBox->setGeometry(176, 24, 153, 161);
  FileListBox->setSelectionMode(QAbstractItemView::SingleSelection);
  FileListBox->installEventFilter(this);

  FileNameLabel = new QLabel(QString::fromUtf8("Файл:"), this);
  FileNameLabel->move(137, 201);
  FileNameLabel->adjustSize();

  FileName = new QLineEdit(QString::fromLatin1(FileMask), this);
  FileName->setObjectName("FileName");
  FileName->setGeometry(176, 192, 153, 28);
  QFont nameFont = FileName->font();
  nameFont.setPixelSize(16);
  FileName->setFont(nameFont);

  auto makeButton = [this](const char* text, const char* name, int left, int top, int width) {
    auto* button = new QPushButton(QString::fromUtf8(text), this);
    button->setObjectName(name);
    button->setGeometry(left, top, width, 25);
    return button;
  };
  OpenButt = makeButton("Открыть", "OpenButt", 32, 200, 75);
  SaveButt = makeButton("Сохранить", "SaveButt", 32, 240, 75);
  ExitButt = makeButton("Выход", "ExitButt", 280, 248, 43);
  QFont bold = OpenButt->font();
  bold.setBold(true);
  OpenButt->setFont(bold);
  SaveButt->setFont(bold);
  OpenButt->setDefault(true);
  OpenButt->setEnabled(false);  // the initial mask names no file

  FileDescrLabel = new QLabel(QString::fromUtf8("Описание файла:"), this);
  FileDescrLabel->move(8, 272);
  FileDescrLabel->adjustSize();

  FileDescr = new QPlainTextEdit(this);
  FileDescr->setObjectName("FileDescr");
  FileDescr->setGeometry(8, 288, 321, 65);
  FileDescr->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

  connect(FileName, &QLineEdit::textChanged, this, [this] { FileNameChange(); });
  // Enter in the tab presses the default button, Open.
  connect(FileName, &QLineEdit::returnPressed, this, [this] {
    if (OpenButt->isEnabled()) OpenButtClick();
  });
  connect(OpenButt, &QPushButton::clicked, this, [this] { OpenButtClick(); });
  connect(SaveButt, &QPushButton::clicked, this, [this] { SaveButtClick(); });
  connect(ExitButt, &QPushButton::clicked, this, [this] {
    if (Hooks.CloseWindow) {
      Hooks.CloseWindow();
    } else {
      window()->close();
    }
  });
  connect(FileListBox, &QListWidget::itemSelectionChanged, this, [this] {
    if (fillingList_) return;
    const QList<QListWidgetItem*> selected = FileListBox->selectedItems();
    if (selected.isEmpty()) return;
    SetFileNameText(selected.first()->text());
    FileName->selectAll();
    FileListBoxChange();
  });
  connect(FileListBox, &QListWidget::itemDoubleClicked, this, [this] { FileListBoxDblClick(); });
  // A double-click or Enter in the folder list enters that folder.
  connect(DirListBox, &QListWidget::itemActivated, this,
          [this](QListWidgetItem* item) { ChangeFolder(item->data(PathRole).toString()); });
  connect(FileDescr, &QPlainTextEdit::textChanged, this, [this] { FileDescrChange(); });

  FillDirList();
  ReReadFileList();
}

QList<QWidget*> TFileTab::FocusControls() const {
  return {DirListBox, FileListBox, FileName, FileDescr};
}

void TFileTab::SetCurFileLabel(QLabel* label) {
  curFile_ = label;
  if (!curFile_) return;
  // The label's own text is the name until the tab sets one.
  if (curFileName_.isEmpty()) {
    curFileName_ = curFile_->text();
  } else {
    SetCurFileName(curFileName_);
  }
}

QString TFileTab::CurFileName() const { return curFileName_; }

void TFileTab::SetCurFileName(const QString& name) {
  curFileName_ = name;
  if (curFile_) {
    curFile_->setText(name);
    curFile_->adjustSize();  // the label's width follows its text
  }
}

QString TFileTab::DefaultSettingsFolder() {
  const QString appDir = QCoreApplication::applicationDirPath();
  if (QFileInfo(appDir).isWritable()) return appDir;
  return QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
}

void TFileTab::SetFileNameText(const QString& text) { FileName->setText(text); }

// --- The folder and file lists -----------------------------------------------------------------

void TFileTab::FillDirList() {
  const QString current = CurrentFolder();
  DirListBox->clear();
  // The chain of folders from "/" down to the current one, then its subfolders, indented by
  // depth as a tree would show them.
  QStringList parts = current.split('/', Qt::SkipEmptyParts);
  QString path = "/";
  auto add = [this](const QString& text, const QString& target, int depth) {
    auto* item = new QListWidgetItem(QString(depth * 2, ' ') + text, DirListBox);
    item->setData(PathRole, target);
    return item;
  };
  QListWidgetItem* currentItem = add("/", "/", 0);
  for (int i = 0; i < parts.size(); ++i) {
    path = (path.endsWith('/') ? path : path + '/') + parts[i];
    currentItem = add(parts[i], path, i + 1);
  }
  const QString prefix = current.endsWith('/') ? current : current + '/';
  for (const QString& sub : Subfolders(current)) add(sub, prefix + sub, parts.size() + 1);
  DirListBox->setCurrentItem(currentItem);
  FolderLabel->setText(
      FolderLabel->fontMetrics().elidedText(current, Qt::ElideMiddle, FolderLabel->width()));
  FolderLabel->setToolTip(current);
}

void TFileTab::ChangeFolder(const QString& path) {
  SetCurrentFolder(path);  // a folder that cannot be entered leaves the current one
  FillDirList();
  ReReadFileList();
}

void TFileTab::ReReadFileList() {
  fillingList_ = true;
  FileListBox->clear();
  // The mask "*.qv": visible regular files ending in ".qv" in any letter case.
  FileListBox->addItems(FolderFiles(QStringLiteral("."), QStringLiteral(".qv")));
  FileListBox->setCurrentRow(-1);
  FileListBox->clearSelection();
  fillingList_ = false;
  // No file is selected now: the list writes its mask and previews no file.
  SetFileNameText(QString::fromLatin1(FileMask));
  FileListBoxChange();
}

// --- Handlers ------------------------------------------------------------------------------------

void TFileTab::AskToSaveChanges() {
  fileState_.AskOverwrite = 0;
  if (dialogs_.Ask(QString::fromUtf8("Сохранить изменения в файл?"),
                   QString::fromUtf8("Изменения не сохранены"))) {
    SaveFile();
  }
  fileState_.AskOverwrite = 1;
}

void TFileTab::OpenButtClick() {
  if (fileState_.Saved == 0) AskToSaveChanges();
  const QString previous = CurFileName();
  SetCurFileName(FileName->text());
  // A file that is no program file must not become the file a later Save overwrites.
  if (LoadFile() == TReadStatus::NotProgram) SetCurFileName(previous);
}

void TFileTab::SaveButtClick() {
  if (!FileName->text().toLower().contains(".qv")) SetFileNameText(FileName->text() + ".qv");
  SetCurFileName(FileName->text());
  SaveFile();
}

void TFileTab::FileNameChange() {
  if (FileExists(FileName->text())) {
    OpenButt->setEnabled(true);
    if (fileState_.Saved == 0) AskToSaveChanges();
  } else {
    OpenButt->setEnabled(false);
  }
}

void TFileTab::FileListBoxDblClick() { OpenButtClick(); }

void TFileTab::FileListBoxChange() {
  // Text put there by the program resets the memo's modified mark: no change of the machine.
  // The preview ends every line with a line end; the memo holds just the lines, so that a
  // later save writes them without an extra empty one.
  const QString name = FileName->text();
  QString text = HasWildcard(name) ? QString() : ReadFileDescr(name);
  if (text.endsWith('\n')) text.chop(1);
  SetFileDescrText(text);
}

void TFileTab::FileListBoxKeyUp(int key) {
  if (key != Qt::Key_Delete) return;
  if (!dialogs_.Ask(QString::fromUtf8("Удалить файл?"), QString::fromUtf8("Подтверждение"))) return;
  const QList<QListWidgetItem*> selected = FileListBox->selectedItems();
  // A file that cannot be deleted is passed over without a word; the list shows what is left.
  if (!selected.isEmpty()) RemoveFile(selected.first()->text());
  ReReadFileList();
}

void TFileTab::SetFileDescrText(const QString& text) {
  // The document reports itself modified while setPlainText is under way and resets the mark
  // only afterwards, so the change handler is told explicitly that this one is ours.
  settingDescr_ = true;
  FileDescr->setPlainText(text);
  settingDescr_ = false;
}

void TFileTab::FileDescrChange() {
  if (!settingDescr_ && FileDescr->document()->isModified()) fileState_.Saved = 0;
}

bool TFileTab::FormClose() {
  if (fileState_.Saved == 1) return true;
  if (!dialogs_.Ask(QString::fromUtf8("Сохранить изменения в файл?"),
                    QString::fromUtf8("Изменения не сохранены"))) {
    return true;
  }
  SaveFile();
  return fileState_.Saved == 1;
}

void TFileTab::SaveOpsButtonClick() {
  const QString remembered = CurFileName();
  QString folder = SettingsFolder.isEmpty() ? DefaultSettingsFolder() : SettingsFolder;
  QDir().mkpath(folder);  // the configuration folder may not exist yet
  SetCurFileName(QDir(folder).filePath(QString::fromLatin1(SettingsFileName)));
  SaveFile();
  SetCurFileName(remembered);
}

void TFileTab::StartUp(const QString& settingsFolder) {
  SettingsFolder = settingsFolder;
  SetFileNameText(QDir(settingsFolder).filePath(QString::fromLatin1(SettingsFileName)));
  OpenButtClick();
  SetFileNameText(QString::fromLatin1(SettingsFileName));
  SetCurFileName(QString::fromLatin1(SettingsFileName));
}

void TFileTab::OpenFile(const QString& path) {
  SetFileNameText(path);
  OpenButtClick();
}

// --- Reading and writing -------------------------------------------------------------------------

void TFileTab::SaveFile() {
  const QString path = CurFileName();
  const bool existed = FileExists(path);
  if (existed && fileState_.AskOverwrite == 1 &&
      !dialogs_.Ask(QString::fromUtf8("Перезаписать существующий файл?"),
                    QString::fromUtf8("Файл уже существует"))) {
    return;
  }
  const TSettings settings = Hooks.CurrentSettings ? Hooks.CurrentSettings() : TSettings();
  const QString progDescr = Hooks.ProgDescrText ? Hooks.ProgDescrText() : QString();
  TSaveResult result;
  if (!HasWildcard(path)) {
    result = SaveProgramFile(path, engine_, DescrLinesFromText(FileDescr->toPlainText()),
                             DescrLinesFromText(progDescr), settings);
  }
  if (!result.Ok) {
    dialogs_.ShowError(QString::fromUtf8("Файл не сохраняется."),
                       QString::fromUtf8("Ошибка сохранения."));
    return;
  }
  if (!existed) ReReadFileList();
  fileState_.AskOverwrite = 1;
  fileState_.Saved = 1;
  if (Hooks.AfterSave) Hooks.AfterSave();
}

TReadStatus TFileTab::LoadFile() {
  const QString path = CurFileName();
  const TReadResult read = HasWildcard(path) ? TReadResult() : ReadProgramFile(path);
  if (read.Status == TReadStatus::CannotOpen && !IsSettingsFileName(path)) {
    dialogs_.ShowError(QString::fromUtf8("Файл не открывается."),
                       QString::fromUtf8("Ошибка открытия."));
  }
  // Reported for QV27.qv too: its settings were not loaded, and a missing one is no news,
  // but one that is there and holds something else is.
  if (read.Status == TReadStatus::NotProgram) {
    dialogs_.ShowError(QString::fromUtf8("Файл не является файлом программы."),
                       QString::fromUtf8("Ошибка открытия."));
  }
  if (read.Status != TReadStatus::Ok) return read.Status;
  const TFileContents& file = read.Contents;
  SetFileDescrText(DescrTextFromLines(file.FileDescr));
  if (Hooks.SetProgDescrText) Hooks.SetProgDescrText(DescrTextFromLines(file.ProgDescr));
  ApplyToEngine(file, engine_);
  if (file.Held[secOptions] && Hooks.ApplySettings) {
    TSettings settings = Hooks.CurrentSettings ? Hooks.CurrentSettings() : TSettings();
    ApplyOptions(file, settings);
    Hooks.ApplySettings(settings);
  }
  if (Hooks.AfterLoad) Hooks.AfterLoad();
  fileState_.Saved = 1;
  return TReadStatus::Ok;
}

bool TFileTab::eventFilter(QObject* watched, QEvent* event) {
  if (watched == FileListBox && event->type() == QEvent::KeyRelease) {
    auto* key = static_cast<QKeyEvent*>(event);
    if (!key->isAutoRepeat()) FileListBoxKeyUp(key->key());
  }
  if (watched == FileListBox && event->type() == QEvent::KeyPress) {
    // Enter in the file list presses the tab's default button, Open.
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      if (OpenButt->isEnabled()) OpenButtClick();
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}
