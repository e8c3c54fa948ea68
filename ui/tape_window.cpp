/*
 * Shows the calculator's tape in a window of its own and exports it to the clipboard or a file.
 * The tape itself belongs to the core: the model keeps no copy and reads a line when the view asks
 * for it. Buttons that change the tape call the core, and the list is refreshed when the
 * calculator signals TapeChanged. Copying a selection goes through the model, while copying or
 * saving the whole tape takes its text from the core.
 */
#include "tape_window.h"

#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QListView>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QVBoxLayout>
#include <algorithm>

#include "calculator.h"
#include "file_access.h"
#include "program_file.h"
#include "tape.h"

// --- The lines -----------------------------------------------------------------------------------

void TTapeModel::Sync() {
  // The tape has already changed by now, so the views are told to start afresh instead of which
  // rows came or went. They lose their selection and current line by it.
  beginResetModel();
  endResetModel();
}

int TTapeModel::rowCount(const QModelIndex& parent) const {
  // A list's rows have no children, so a valid parent has to give 0.
  return parent.isValid() ? 0 : int(tape_.Size());
}

QVariant TTapeModel::data(const QModelIndex& index, int role) const {
  // The row is checked against the tape as it is now, which may be shorter than when the index was
  // made.
  if (role != Qt::DisplayRole || !index.isValid() || size_t(index.row()) >= tape_.Size())
    return QVariant();
  return QString::fromStdString(TapeLineText(tape_.At(size_t(index.row()))));
}

// --- The window ----------------------------------------------------------------------------------

namespace {

QPushButton* Button(const char* name, const QString& text, const QString& tip) {
  auto* b = new QPushButton(text);
  b->setObjectName(QString::fromLatin1(name));
  b->setToolTip(tip);
  return b;
}

}  // namespace

TTapeWindow::TTapeWindow(TCalculator& calc, QWidget* parent)
    : QWidget(parent, Qt::Window), calc_(calc) {
  setObjectName(QStringLiteral("TapeWindow"));
  setWindowTitle(msg::WindowCaption(tr("Лента")));
  setAccessibleName(tr("Лента"));
  // Closing the calculator ends the program even while this window is open.
  setAttribute(Qt::WA_QuitOnClose, false);
  resize(520, 360);

  PutButton = Button("TapePut", tr("На ленту"),
                     tr("Записать на ленту число на индикаторе (Ctrl+L)"));
  CopyButton = Button("TapeCopy", tr("Копировать"),
                      tr("Выбранные строки в буфер обмена"));
  CopyAllButton = Button("TapeCopyAll", tr("Копировать всё"),
                         tr("Всю ленту в буфер обмена"));
  ClearButton = Button("TapeClear", tr("Очистить"), tr("Стереть ленту"));
  SaveButton = Button("TapeSave", tr("Сохранить..."),
                      tr("Сохранить ленту как текст или CSV"));
  auto* top = new QHBoxLayout;
  top->addWidget(PutButton);
  top->addStretch();
  for (QPushButton* b : {CopyButton, CopyAllButton, ClearButton, SaveButton}) top->addWidget(b);

  Model = new TTapeModel(calc_.Core().Tape(), this);
  List = new QListView;
  List->setObjectName(QStringLiteral("TapeList"));
  List->setAccessibleName(tr("Строки ленты"));
  List->setModel(Model);
  List->setUniformItemSizes(true);  // ten thousand lines stay cheap to lay out
  List->setSelectionMode(QAbstractItemView::ExtendedSelection);
  List->setEditTriggers(QAbstractItemView::NoEditTriggers);

  // The buttons and the list were made without a parent; adding them to this window's layout makes
  // the window their owner.
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addWidget(List);

  connect(&calc_, &TCalculator::TapeChanged, this, &TTapeWindow::Sync);
  connect(PutButton, &QPushButton::clicked, this, [this] { calc_.Core().TapeValue(); });
  connect(CopyButton, &QPushButton::clicked, this, &TTapeWindow::CopySelected);
  connect(CopyAllButton, &QPushButton::clicked, this, &TTapeWindow::CopyAll);
  connect(ClearButton, &QPushButton::clicked, this, [this] { calc_.Core().ClearTape(); });
  connect(SaveButton, &QPushButton::clicked, this, &TTapeWindow::SaveClick);
}

// show() alone would leave a window that is already open behind the others.
void TTapeWindow::Open() {
  show();
  raise();
  activateWindow();
}

void TTapeWindow::showEvent(QShowEvent* e) {
  FollowZoom();
  QWidget::showEvent(e);
  List->scrollToBottom();
}

void TTapeWindow::FollowZoom() {
  // This widget is a window itself, so its own window() would return it; the search has to start
  // at the parent.
  const QWidget* root = parentWidget() ? parentWidget()->window() : nullptr;
  if (!root) return;
  setFont(root->font());
  // The zoomed window's style measures every size at its zoom.
  if (!root->testAttribute(Qt::WA_SetStyle)) return;
  // setStyle does not reach child widgets, so each one is given the style. It doesn't take
  // ownership either: the style must outlive its use here.
  QList<QWidget*> all = findChildren<QWidget*>();
  all.prepend(this);
  for (QWidget* w : all) w->setStyle(root->style());
}

void TTapeWindow::Sync() {
  // Newest at the bottom: a list scrolled to the end stays there, one scrolled up stays put.
  QScrollBar* bar = List->verticalScrollBar();
  // Read before the reset, which can change the scroll range. When the lines all fit, value and
  // maximum are both 0 and the list counts as at its end.
  const bool atEnd = bar->value() >= bar->maximum();
  Model->Sync();
  if (atEnd) List->scrollToBottom();
}

QString TTapeWindow::SelectedText() const {
  QModelIndexList rows = List->selectionModel()->selectedRows();
  if (rows.isEmpty() && List->currentIndex().isValid()) rows.push_back(List->currentIndex());
  std::sort(rows.begin(), rows.end(),
            [](const QModelIndex& a, const QModelIndex& b) { return a.row() < b.row(); });
  QString text;
  for (const QModelIndex& row : rows) text += Model->data(row).toString() + QLatin1Char('\n');
  return text;
}

void TTapeWindow::CopySelected() {
  const QString text = SelectedText();
  // With nothing to copy, the clipboard keeps what it had.
  if (!text.isEmpty()) QGuiApplication::clipboard()->setText(text);
}

void TTapeWindow::CopyAll() {
  QGuiApplication::clipboard()->setText(QString::fromStdString(calc_.Core().TapeText()));
}

// The folder is that of the open file, the settings file included, or the home folder when there
// is none. Only the last extension is dropped, so a.b.qv proposes a.b-tape.txt.
QString TTapeWindow::ProposedName() const {
  const QString current = calc_.Files().CurFileName();
  const QFileInfo file(current);
  const QString folder = current.isEmpty() ? QDir::homePath() : file.absolutePath();
  // gcd.qv proposes gcd-tape.txt; no program file, or the settings file, tape.txt.
  const bool own = !current.isEmpty() && !IsSettingsFileName(current);
  return QDir(folder).filePath((own ? file.completeBaseName() + QStringLiteral("-") : QString()) +
                               QStringLiteral("tape.txt"));
}

void TTapeWindow::SaveClick() {
  const QString name =
      calc_.Dialogs().AskSaveName(tr("Сохранить ленту"), ProposedName(),
                                  tr("Текст (*.txt);;CSV (*.csv);;Все файлы (*)"));
  // An empty name from the dialog ends it with nothing written.
  if (!name.isEmpty()) SaveTo(name);
}

// Asks about replacing first, so a refusal returns before the tape is turned into text or the file
// is touched. A refusal gives false without an error message; a failed write shows one.
bool TTapeWindow::SaveTo(const QString& path) {
  if (PathExists(path) &&
      !calc_.Dialogs().Ask(msg::Overwrite(QFileInfo(path).fileName()), msg::FileExists()))
    return false;
  // The name's ending decides the format, not the filter picked in the dialog; RUN.CSV counts as
  // CSV too.
  const bool csv = path.endsWith(QStringLiteral(".csv"), Qt::CaseInsensitive);
  const std::string bytes = csv ? calc_.Core().TapeCsv() : calc_.Core().TapeText();
  const TSaveResult result = WriteFileSafely(path, QByteArray::fromStdString(bytes));
  if (result.Ok) return true;
  calc_.Dialogs().ShowError(msg::CannotSave(path, result.Error), msg::SaveError());
  return false;
}
