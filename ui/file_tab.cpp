#include "file_tab.h"

#include <QDir>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <algorithm>

#include "accessibility.h"
#include "calculator.h"
#include "descr_view.h"
#include "file_access.h"
#include "file_checks.h"
#include "listing_file.h"
#include "recent_files.h"

namespace {

constexpr int PathRole = Qt::UserRole;

// The preview of a listing: its description, the comment lines it starts with.
QString ReadListingDescr(const QString& path) {
  const std::optional<TListingImport> read = ReadListingFile(path);
  if (!read || !read->Ok) return QString();
  return DescrFromListing(read->Listing.Descr).join(QLatin1Char('\n'));
}

}  // namespace

TFileTab::TFileTab(TCalculator& calc, QWidget* parent)
    : QWidget(parent),
      calc_(calc),
      folder_(QDir::currentPath()),
      watcher_(new QFileSystemWatcher(this)) {
  folderLabel_ = new QLabel(this);
  folderLabel_->setObjectName("FolderLabel");
  folderLabel_->setGeometry(8, 8, 172, 14);

  // There are no drive letters here: the folder list takes the drive box's place as well and
  // reaches every folder from "/".
  dirListBox_ = new QListWidget(this);
  dirListBox_->setObjectName("DirListBox");
  dirListBox_->setGeometry(8, 24, 161, 161);

  fileListBox_ = new QListWidget(this);
  fileListBox_->setObjectName("FileListBox");
  fileListBox_->setGeometry(176, 24, 153, 161);
  fileListBox_->setSelectionMode(QAbstractItemView::SingleSelection);
  fileListBox_->installEventFilter(this);
  fileListBox_->viewport()->installEventFilter(this);

  fileNameLabel_ = new QLabel(tr("Файл:"), this);
  fileNameLabel_->move(137, 201);
  fileNameLabel_->adjustSize();

  fileName_ = new QLineEdit(QString::fromLatin1(FileMask), this);
  fileName_->setObjectName("FileName");
  fileName_->setGeometry(176, 192, 153, 28);
  QFont nameFont = fileName_->font();
  nameFont.setPixelSize(16);
  fileName_->setFont(nameFont);

  auto makeButton = [this](const char* text, const char* name, int left, int top, int width) {
    auto* button = new QPushButton(tr(text), this);
    button->setObjectName(name);
    button->setGeometry(left, top, width, 25);
    return button;
  };
  openButt_ = makeButton(QT_TR_NOOP("Открыть"), "OpenButt", 32, 200, 75);
  saveButt_ = makeButton(QT_TR_NOOP("Сохранить"), "SaveButt", 32, 240, 75);
  exitButt_ = makeButton(QT_TR_NOOP("Выход"), "ExitButt", 280, 248, 43);
  importButt_ = makeButton(QT_TR_NOOP("Импорт"), "ImportButt", 118, 240, 75);
  importButt_->setToolTip(tr("Прочитать программу из листинга (*.txt)"));
  exportButt_ = makeButton(QT_TR_NOOP("Экспорт"), "ExportButt", 199, 240, 75);
  exportButt_->setToolTip(tr("Записать программу листингом (*.txt)"));
  examplesButt_ = makeButton(QT_TR_NOOP("Примеры"), "ExamplesButt", 265, 3, 64);
  examplesButt_->setToolTip(tr("Папка с примерами программ"));
  examplesButt_->resize(64, 19);  // beside the folder's path
  examplesButt_->setEnabled(!ExamplesFolder().isEmpty());
  // The files opened lately, in a menu that opens them as Open would.
  recentButt_ = new QToolButton(this);
  recentButt_->setObjectName("RecentButt");
  recentButt_->setText(tr("Недавние"));
  recentButt_->setToolTip(tr("Недавно открытые файлы"));
  recentButt_->setGeometry(184, 3, 77, 19);
  recentButt_->setPopupMode(QToolButton::InstantPopup);
  recentMenu_ = new QMenu(recentButt_);
  recentMenu_->setObjectName("RecentMenu");
  recentButt_->setMenu(recentMenu_);
  connect(recentMenu_, &QMenu::aboutToShow, this, [this] { FillRecentMenu(); });
  QFont bold = openButt_->font();
  bold.setBold(true);
  openButt_->setFont(bold);
  saveButt_->setFont(bold);
  openButt_->setDefault(true);
  openButt_->setEnabled(false);  // the initial mask names no file

  fileDescrLabel_ = new QLabel(tr("Описание файла:"), this);
  fileDescrLabel_->setObjectName("FileDescrLabel");
  fileDescrLabel_->move(8, 272);
  fileDescrLabel_->adjustSize();
  // As wide as the memo: the heading names the previewed file there.
  fileDescrLabel_->resize(321, fileDescrLabel_->height());

  fileDescr_ = new QPlainTextEdit(this);
  fileDescr_->setObjectName("FileDescr");
  fileDescr_->setGeometry(8, 288, 321, 65);
  fileDescr_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  ownDescrPalette_ = fileDescr_->palette();

  connect(fileName_, &QLineEdit::textChanged, this, [this] { FileNameChange(); });
  connect(fileName_, &QLineEdit::textEdited, this, [this] { nameTyped_ = true; });
  // Enter in the tab presses the default button, Open.
  connect(fileName_, &QLineEdit::returnPressed, this, [this] {
    if (openButt_->isEnabled()) OpenButtClick();
  });
  connect(openButt_, &QPushButton::clicked, this, [this] { OpenButtClick(); });
  connect(saveButt_, &QPushButton::clicked, this, [this] { SaveButtClick(); });
  connect(importButt_, &QPushButton::clicked, this, [this] { ImportButtClick(); });
  connect(exportButt_, &QPushButton::clicked, this, [this] { ExportButtClick(); });
  connect(examplesButt_, &QPushButton::clicked, this, [this] { ExamplesButtClick(); });
  connect(exitButt_, &QPushButton::clicked, this, [this] { window()->close(); });
  connect(fileListBox_, &QListWidget::itemSelectionChanged, this, [this] {
    if (fillingList_) return;
    const QList<QListWidgetItem*> selected = fileListBox_->selectedItems();
    if (selected.isEmpty()) {
      // The selection was taken away: the machine's own description comes back.
      WatchSelectedFile();
      FileListBoxChange();
      return;
    }
    SetFileNameText(selected.first()->text());
    fileName_->selectAll();
    WatchSelectedFile();
    FileListBoxChange();
  });
  connect(fileListBox_, &QListWidget::itemDoubleClicked, this, [this] { FileListBoxDblClick(); });
  // A double-click or Enter in the folder list enters that folder.
  connect(dirListBox_, &QListWidget::itemActivated, this,
          [this](QListWidgetItem* item) { ChangeFolder(item->data(PathRole).toString()); });
  connect(fileDescr_, &QPlainTextEdit::textChanged, this, [this] { FileDescrChange(); });
  // Files made, renamed or deleted outside the program show at once; a selected file changed
  // outside is previewed again.
  connect(watcher_, &QFileSystemWatcher::directoryChanged, this, [this] { FolderChangedOnDisk(); });
  connect(watcher_, &QFileSystemWatcher::fileChanged, this, [this] {
    WatchSelectedFile();  // a file replaced by a rename is watched anew
    if (!SelectedPath().isEmpty()) FileListBoxChange();
  });

  // The tab follows the calculator: a load or a reset replaces the description, a save that
  // created a file has the list read anew.
  connect(&calc_, &TCalculator::DescriptionsReplaced, this, [this] {
    if (previewed_.isEmpty()) ShowOwnDescr();
  });
  // The file just opened or saved is the machine's own: its description is no preview.
  connect(&calc_.Files(), &TFileSession::CurFileChanged, this, [this] { FileListBoxChange(); });
  connect(&calc_.Files(), &TFileSession::FileWritten, this, [this](const QString&, bool created) {
    if (created) ReReadFileList();
  });
  connect(&calc_.Files(), &TFileSession::Opened, this, [](const QString& path) { recent::Add(path); });
  // A file opened from elsewhere (the command line, a drop) is named here, so that Save goes
  // to it too.
  connect(&calc_.Files(), &TFileSession::OpenRequested, this, [this](const QString& path) {
    if (FilePath(fileName_->text()) != path) SetFileNameText(path);
  });

  ChangeFolder(folder_);
}

QList<QWidget*> TFileTab::FocusControls() const {
  return {dirListBox_, fileListBox_, fileName_, fileDescr_};
}

void TFileTab::SetFileNameText(const QString& text) {
  fileName_->setText(text);
  nameTyped_ = false;
}

QString TFileTab::FilePath(const QString& name) const {
  if (name.isEmpty()) return QString();
  return QDir::cleanPath(QDir(folder_).absoluteFilePath(name));
}

QString TFileTab::SelectedPath() const {
  const QList<QListWidgetItem*> selected = fileListBox_->selectedItems();
  return selected.isEmpty() ? QString() : FilePath(selected.first()->text());
}

// --- The folder and file lists -----------------------------------------------------------------

void TFileTab::FillDirList() {
  const QString current = folder_;
  dirListBox_->clear();
  // The chain of folders from "/" down to the current one, then its subfolders, indented by
  // depth as a tree would show them.
  QStringList parts = current.split('/', Qt::SkipEmptyParts);
  QString path = "/";
  auto add = [this](const QString& text, const QString& target, int depth) {
    auto* item = new QListWidgetItem(QString(depth * 2, ' ') + text, dirListBox_);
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
  dirListBox_->setCurrentItem(currentItem);
  folderLabel_->setText(
      folderLabel_->fontMetrics().elidedText(current, Qt::ElideMiddle, folderLabel_->width()));
  folderLabel_->setToolTip(current);
}

void TFileTab::ChangeFolder(const QString& path) {
  const QFileInfo info(FilePath(path));
  // A folder that cannot be entered or read leaves the one shown.
  if (info.isDir() && info.isExecutable() && info.isReadable()) {
    if (!watcher_->directories().isEmpty()) watcher_->removePaths(watcher_->directories());
    folder_ = info.absoluteFilePath();
    watcher_->addPath(folder_);
  }
  FillDirList();
  ReReadFileList();
}

void TFileTab::FillFileList() {
  fillingList_ = true;
  fileListBox_->clear();
  // The mask "*.qv": visible regular files ending in ".qv" in any letter case, and the
  // listings beside them.
  QStringList names =
      FolderFiles(folder_, QStringLiteral(".qv")) + FolderFiles(folder_, QStringLiteral(".txt"));
  std::sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
    return a.compare(b, Qt::CaseInsensitive) < 0;
  });
  fileListBox_->addItems(names);
  fileListBox_->setCurrentRow(-1);
  fileListBox_->clearSelection();
  fillingList_ = false;
}

void TFileTab::ReReadFileList() {
  FillFileList();
  WatchSelectedFile();
  // No file is selected now: the list writes its mask and previews no file.
  SetFileNameText(QString::fromLatin1(FileMask));
  FileListBoxChange();
}

void TFileTab::FolderChangedOnDisk() {
  if (!QFileInfo(folder_).isDir()) {
    ChangeFolder(QFileInfo(folder_).absolutePath());  // gone: its parent, or "/" at the end
    return;
  }
  const QString selected =
      SelectedPath().isEmpty() ? QString() : fileListBox_->selectedItems().first()->text();
  FillFileList();
  FillDirList();  // subfolders made or removed show as well
  const QList<QListWidgetItem*> again = fileListBox_->findItems(selected, Qt::MatchExactly);
  if (!selected.isEmpty() && again.size() == 1) {
    fillingList_ = true;  // the same file stays selected: the name field keeps its text
    fileListBox_->setCurrentItem(again.first());
    fillingList_ = false;
    // A save replaces a file by renaming another over it: a folder change, so preview anew.
    WatchSelectedFile();
    FileListBoxChange();
    return;
  }
  if (!selected.isEmpty()) {
    // The previewed file is gone: the preview goes with it.
    ReReadFileList();
    return;
  }
  WatchSelectedFile();
}

void TFileTab::WatchSelectedFile() {
  if (!watcher_->files().isEmpty()) watcher_->removePaths(watcher_->files());
  const QString selected = SelectedPath();
  if (!selected.isEmpty()) watcher_->addPath(selected);
}

// --- Handlers ------------------------------------------------------------------------------------

void TFileTab::OpenButtClick() { calc_.Files().OpenNamed(FilePath(fileName_->text())); }

void TFileTab::ImportButtClick() {
  // With no listing chosen (the mask, or nothing) an open dialog chooses one.
  const QString name = fileName_->text().trimmed();
  if (name.isEmpty() || HasWildcard(name)) {
    calc_.Files().ImportListingAs(folder_);
    return;
  }
  calc_.Files().ImportListingFile(FilePath(name));
}

// The save dialog proposes the program's own name with ".txt" in the folder shown.
void TFileTab::ExportButtClick() { calc_.Files().ExportListingAs(folder_); }

void TFileTab::FillRecentMenu() {
  recentMenu_->clear();
  const QStringList files = recent::Files();
  if (files.isEmpty()) recentMenu_->addAction(tr("Нет недавних файлов"))->setEnabled(false);
  for (const QString& path : files) {
    // The name first, its folder after it: the menu is as wide as it needs.
    QAction* item = recentMenu_->addAction(
        QStringLiteral("%1   (%2)").arg(QFileInfo(path).fileName(), QFileInfo(path).absolutePath()));
    item->setData(path);
    connect(item, &QAction::triggered, this, [this, path] { calc_.Files().OpenNamed(path); });
  }
}

void TFileTab::ExamplesButtClick() {
  const QString folder = ExamplesFolder();
  if (!folder.isEmpty()) ChangeFolder(folder);
}

void TFileTab::SaveButtClick() {
  // A file selected in the list is only what Open would open and what the preview shows:
  // «Сохранить» writes the open file (or asks for a name), and another file only when the
  // user typed its name.
  if (!nameTyped_) {
    calc_.Files().SaveChanges();
    return;
  }
  QString name = fileName_->text();
  if (!name.toLower().contains(".qv")) name += ".qv";
  if (calc_.Files().SaveAs(FilePath(name))) nameTyped_ = false;
}

// Naming a file only enables Open: nothing is replaced yet, so nothing is asked.
void TFileTab::FileNameChange() {
  openButt_->setEnabled(IsExistingFile(FilePath(fileName_->text())));
}

void TFileTab::FileListBoxDblClick() { OpenButtClick(); }

void TFileTab::FileListBoxChange() {
  // The memo previews the selected file, unless that is the open file or none is selected:
  // then it holds the machine's own description, which the user edits and a save writes.
  const QString path = SelectedPath();
  if (path.isEmpty() || path == calc_.Files().CurFileName()) {
    ShowOwnDescr();
    return;
  }
  // The preview ends every line with a line end; the memo holds just the lines.
  QString text = FaceSpelled(IsListingName(path) ? ReadListingDescr(path) : ReadFileDescr(path));
  if (text.endsWith('\n')) text.chop(1);
  previewed_ = path;
  fileDescr_->setReadOnly(true);
  QPalette preview = ownDescrPalette_;
  preview.setColor(QPalette::Base, ownDescrPalette_.color(QPalette::Window));
  fileDescr_->setPalette(preview);
  fileDescr_->setToolTip(tr("Описание выбранного файла, только для чтения. "
                                        "Описание программы в памяти вернётся, когда выбор "
                                        "файла снят (Esc или щелчок мимо файлов)."));
  const QString name = QFileInfo(path).fileName();
  const QFontMetrics metrics = fileDescrLabel_->fontMetrics();
  const int room = fileDescrLabel_->width() - metrics.horizontalAdvance(
                                                  tr("Описание файла «»:"));
  fileDescrLabel_->setText(tr("Описание файла «%1»:")
                               .arg(metrics.elidedText(name, Qt::ElideMiddle, room)));
  SetFileDescrText(text);
}

void TFileTab::ShowOwnDescr() {
  previewed_.clear();
  fileDescr_->setReadOnly(false);
  fileDescr_->setPalette(ownDescrPalette_);
  fileDescr_->setToolTip(QString());
  fileDescrLabel_->setText(tr("Описание файла:"));
  // Shown at most a view's length of it, so the comparison stays cheap.
  TDescrView own = DescrView(calc_.Core().FileDescr());
  own.Text = FaceSpelled(own.Text);
  if (fileDescr_->toPlainText() != own.Text) {
    ShowFileDescr(own);
  } else {
    fileDescr_->setReadOnly(!own.Whole);
  }
}

void TFileTab::FileListBoxKeyUp(int key) {
  if (key != Qt::Key_Delete) return;
  if (!calc_.Dialogs().Ask(msg::DeleteFile(), msg::Confirm())) return;
  const QList<QListWidgetItem*> selected = fileListBox_->selectedItems();
  // A file that cannot be deleted is passed over without a word; the list shows what is left.
  if (!selected.isEmpty()) RemoveFile(FilePath(selected.first()->text()));
  ReReadFileList();
}

void TFileTab::SetFileDescrText(const QString& text) { ShowFileDescr(DescrView(text)); }

void TFileTab::ShowFileDescr(const TDescrView& view) {
  // The document reports itself modified while setPlainText is under way and resets the mark
  // only afterwards, so the change handler is told explicitly that this one is ours.
  settingDescr_ = true;
  fileDescr_->setPlainText(view.Text);
  // Only its start is shown: typing there must not cut the description to it. Another file's
  // description is only shown.
  fileDescr_->setReadOnly(!view.Whole || !previewed_.isEmpty());
  settingDescr_ = false;
}

void TFileTab::FileDescrChange() {
  // Only the user's typing goes to the calculator: the field filled by the calculator itself or
  // by another file's preview is never written back.
  if (settingDescr_ || !previewed_.isEmpty() || !fileDescr_->document()->isModified()) return;
  calc_.Core().SetFileDescr(DescrUtf8LinesFromText(ByteSpelled(fileDescr_->toPlainText())));
}

void TFileTab::StartUp() {
  calc_.Files().StartUp();
  // The settings file by its bare name when it is in the folder shown.
  const QFileInfo settings(calc_.Files().CurFileName());
  SetFileNameText(QFileInfo(settings.absolutePath()) == QFileInfo(folder_) ? settings.fileName()
                                                                           : settings.filePath());
}

bool TFileTab::eventFilter(QObject* watched, QEvent* event) {
  if (watched == fileListBox_ && event->type() == QEvent::KeyRelease) {
    auto* key = static_cast<QKeyEvent*>(event);
    if (!key->isAutoRepeat()) FileListBoxKeyUp(key->key());
  }
  if (watched == fileListBox_->viewport() && event->type() == QEvent::MouseButtonPress) {
    // A click beside every file takes the selection away, and with it the preview.
    const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
    if (!fileListBox_->itemAt(at)) fileListBox_->clearSelection();
  }
  if (watched == fileListBox_ && event->type() == QEvent::KeyPress) {
    // Enter in the file list presses the tab's default button, Open; Escape takes the
    // selection away.
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Escape && !fileListBox_->selectedItems().isEmpty()) {
      fileListBox_->clearSelection();
      return true;
    }
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      if (openButt_->isEnabled()) OpenButtClick();
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

void TFileTab::NameForAssistiveTools() {
  dirListBox_->setAccessibleName(tr("Папки"));
  fileListBox_->setAccessibleName(tr("Файлы"));
  LabelFields(this);
}
