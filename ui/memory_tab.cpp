#include "memory_tab.h"

#include <QClipboard>
#include <QFont>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QStyleOptionFrame>
#include <QToolButton>
#include <QToolTip>
#include <algorithm>
#include <limits>

#include "accessibility.h"
#include "calculator.h"
#include "descr_view.h"
#include "number_text.h"
#include "shown_pictures.h"
#include "tape_window.h"
#include "trace_window.h"

namespace {

bool IsUserInput(QEvent::Type t) {
  switch (t) {
    case QEvent::KeyPress:
    case QEvent::InputMethod:
    case QEvent::Drop:
    case QEvent::ContextMenu:         // the menu runs inside this event: paste, cut, undo, delete
    case QEvent::MouseButtonRelease:  // middle-click paste
      return true;
    default:
      return false;
  }
}

}  // namespace

bool TUserTextEdit::event(QEvent* e) {
  const bool user = IsUserInput(e->type());
  userInput_ += user;
  const bool r = QPlainTextEdit::event(e);
  userInput_ -= user;
  return r;
}

bool TUserTextEdit::viewportEvent(QEvent* e) {
  const bool user = IsUserInput(e->type());
  userInput_ += user;
  const bool r = QPlainTextEdit::viewportEvent(e);
  userInput_ -= user;
  return r;
}

namespace {

QLabel* AddLabel(QWidget* parent, const QString& text, int x, int y, bool bold = false) {
  auto* label = new QLabel(text, parent);
  label->move(x, y);
  if (bold) {
    QFont f = label->font();
    f.setBold(true);
    label->setFont(f);
  }
  label->adjustSize();
  return label;
}

// A field's name, right-aligned a little short of the fields' left edge (24) so that a wide
// name («X1:») never touches its field, at any zoom.
QLabel* AddFieldLabel(QWidget* parent, const QString& text, int y, bool bold = false) {
  QLabel* label = AddLabel(parent, text, 2, y, bold);
  label->setAlignment(Qt::AlignRight | Qt::AlignTop);
  label->setGeometry(1, y, 21, label->height());
  return label;
}

QLineEdit* AddField(QWidget* parent, int x, int y, int w, bool bold = false) {
  auto* edit = new TValueField(parent);
  edit->setText(QStringLiteral("0"));
  edit->setGeometry(x, y, w, 17);
  edit->setTextMargins(0, 0, 0, 0);
  if (bold) {
    QFont f = edit->font();
    f.setBold(true);
    edit->setFont(f);
  }
  return edit;
}

}  // namespace

TValueField::TValueField(QWidget* parent) : QLineEdit(parent) {
  connect(this, &QLineEdit::textChanged, this, &TValueField::UpdateHint);
}

// The hint carries the whole value whenever the field cannot show it.
void TValueField::UpdateHint() { setToolTip(Elided() == text() ? QString() : text()); }

void TValueField::resizeEvent(QResizeEvent* event) {
  QLineEdit::resizeEvent(event);
  UpdateHint();
}

QRect TValueField::TextRect() const {
  QStyleOptionFrame option;
  initStyleOption(&option);
  QRect r = style()->subElementRect(QStyle::SE_LineEditContents, &option, this);
  r = r.marginsRemoved(textMargins());
  // The line edit keeps two pixels on each side of its text.
  return r.adjusted(2, 0, -2, 0);
}

QString ElideNumber(const QString& text, const QFontMetrics& metrics, int width) {
  if (metrics.horizontalAdvance(text) <= width) return text;
  // The exponent stays whole; the mantissa loses digits from its end, where they matter least.
  const int e = text.lastIndexOf(QRegularExpression(QStringLiteral("[Ee]")));
  const QString exponent = e > 0 ? text.mid(e) : QString();
  QString mantissa = e > 0 ? text.left(e) : text;
  const QString ellipsis(QChar(0x2026));
  while (!mantissa.isEmpty() &&
         metrics.horizontalAdvance(mantissa + ellipsis + exponent) > width)
    mantissa.chop(1);
  // At least the sign and a digit; past that the field is simply too narrow.
  return mantissa + ellipsis + exponent;
}

QString TValueField::Elided() const { return ElideNumber(text(), fontMetrics(), TextRect().width()); }

QString TValueField::ShownText() const { return hasFocus() ? text() : Elided(); }

void TValueField::paintEvent(QPaintEvent* event) {
  const QString shown = ShownText();
  if (shown == text()) {
    QLineEdit::paintEvent(event);
    return;
  }
  // Too long to show whole and not being edited: the frame as the style draws it, the mantissa
  // cut at its end so that the exponent stays in sight.
  QPainter p(this);
  QStyleOptionFrame option;
  initStyleOption(&option);
  style()->drawPrimitive(QStyle::PE_PanelLineEdit, &option, &p, this);
  p.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::Text));
  p.drawText(TextRect(), Qt::AlignLeft | Qt::AlignVCenter, shown);
}

TMemoryTab::TMemoryTab(TCalculator& calc, const TShownPictures& pictures, QWidget* parent)
    : QWidget(parent), calc_(calc) {
  setObjectName(QStringLiteral("MemoTab"));
  AddLabel(this, tr("Стек:"), 16, 0);
  AddFieldLabel(this, QStringLiteral("T:"), 18);
  AddFieldLabel(this, QStringLiteral("Z:"), 34);
  AddFieldLabel(this, QStringLiteral("Y:"), 50);
  AddFieldLabel(this, QStringLiteral("X:"), 66, true);
  AddFieldLabel(this, QStringLiteral("X1:"), 82);
  editT_ = AddField(this, 24, 16, 121);
  editZ_ = AddField(this, 24, 32, 121);
  editY_ = AddField(this, 24, 48, 121);
  editX_ = AddField(this, 24, 64, 121, true);
  editX1_ = AddField(this, 24, 80, 121);
  editT_->setObjectName(QStringLiteral("EditT"));
  editZ_->setObjectName(QStringLiteral("EditZ"));
  editY_->setObjectName(QStringLiteral("EditY"));
  editX_->setObjectName(QStringLiteral("EditX"));
  editX1_->setObjectName(QStringLiteral("EditX1"));
  AddLabel(this, tr("Регистры:"), 16, 99);
  static const char* const kRegNames = "0123456789abcde";
  for (int i = 0; i < 15; ++i) {
    AddFieldLabel(this, QStringLiteral("%1:").arg(QChar(kRegNames[i])), 117 + 16 * i);
  }
  CreateRegisterFields();

  AddLabel(this, tr("Программа:"), 160, 0);
  progList_ = new TProgramListing(
      calc_.Core().Engine().Prog,
      [&pictures](listing::GlyphKind kind, int column, int row) {
        return pictures.Picture(kind, column, row);
      },
      this);
  progList_->setObjectName(QStringLiteral("ProgList"));
  progList_->setGeometry(160, 16, 161, 166);
  AddLabel(this, tr("Описание программы:"), 160, 184);
  progDescr_ = new TUserTextEdit(this);
  progDescr_->setObjectName(QStringLiteral("ProgDescr"));
  progDescr_->setGeometry(160, 200, 161, 153);
  progDescr_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  // On the heading line of the listing, flush with its right edge.
  traceButton_ = new QToolButton(this);
  traceButton_->setObjectName(QStringLiteral("TraceButton"));
  traceButton_->setText(tr("Трасса..."));
  traceButton_->setToolTip(tr("Шаги, выполненные программой"));
  traceButton_->setAutoRaise(true);
  traceButton_->setFocusPolicy(Qt::NoFocus);
  traceButton_->setGeometry(251, 0, 70, 16);
  traceView_ = new TTraceWindow(calc_, this);
  connect(traceButton_, &QToolButton::clicked, traceView_, &TTraceWindow::Open);
  tapeButton_ = new QToolButton(this);
  tapeButton_->setObjectName(QStringLiteral("TapeButton"));
  tapeButton_->setText(tr("Лента..."));
  tapeButton_->setToolTip(tr("Числа, на которых останавливалась программа"));
  tapeButton_->setAutoRaise(true);
  tapeButton_->setFocusPolicy(Qt::NoFocus);
  tapeButton_->setGeometry(85, 99, 60, 16);
  tapeView_ = new TTapeWindow(calc_, this);
  connect(tapeButton_, &QToolButton::clicked, tapeView_, &TTapeWindow::Open);

  const std::array<QLineEdit*, 5> stack{editT_, editZ_, editY_, editX_, editX1_};
  for (int i = 0; i < 5; ++i) {
    QLineEdit* field = stack[size_t(i)];
    connect(field, &QLineEdit::textChanged, this, [this, field, i] { StackFieldChange(field, i); });
    // An edit ended (Enter, Escape, the focus gone): the field shows its value again, so a
    // text that is no number does not stay.
    connect(field, &QLineEdit::editingFinished, this, &TMemoryTab::RefreshView);
  }
  connect(progDescr_, &QPlainTextEdit::textChanged, this, [this] { ProgDescrChange(); });
  connect(progList_, &TProgramListing::StepChosen, this, [this](int s) { ProgListClick(s); });
  progList_->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(progList_, &QWidget::customContextMenuRequested, this, &TMemoryTab::ShowListingMenu);
  progList_->SetBreakpointSource([this](int step) { return calc_.Core().HasBreakpoint(step); });
  connect(progList_, &TProgramListing::BreakpointToggleRequested, this,
          [this](int step) { calc_.Core().ToggleBreakpoint(step); });
  connect(&calc_, &TCalculator::BreakpointsChanged, progList_, &TProgramListing::RepaintAll);
  progList_->SetChangedSource([this](int step) { return calc_.Core().StepChanged(step); });
  connect(progList_, &TProgramListing::InsertRequested, this, [this](int) { InsertStep(); });
  connect(progList_, &TProgramListing::DeleteRequested, this,
          [this](int, int) { DeleteSelectedSteps(); });
  // What an edit could not follow is said beside the listing, until the next edit.
  connect(&calc_, &TCalculator::EditReported, this, [this](const QString& report) {
    progList_->setToolTip(report);
    if (!report.isEmpty() && progList_->isVisible())
      QToolTip::showText(progList_->mapToGlobal(QPoint(0, progList_->height())), report, progList_);
  });

  connect(&calc_, &TCalculator::ViewChanged, this, &TMemoryTab::RefreshView);
  // A load or the power switch may have changed every step; a change of notation, every picture.
  connect(&calc_, &TCalculator::ProgramReplaced, progList_, &TProgramListing::RepaintAll);
  connect(&calc_, &TCalculator::SettingsChanged, progList_, &TProgramListing::RepaintAll);
  connect(&calc_, &TCalculator::DescriptionsReplaced, this,
          [this] {
            // A description too long for the field shows its start, read-only, so that
            // typing there never cuts it.
            TDescrView view = DescrView(calc_.Core().ProgDescr());
            view.Text = FaceSpelled(view.Text);
            progDescr_->setPlainText(view.Text);
            progDescr_->setReadOnly(!view.Whole);
          });
}

TMemoryTab::~TMemoryTab() {
  for (QLineEdit* field : {editT_, editZ_, editY_, editX_, editX1_})
    disconnect(field, &QLineEdit::editingFinished, this, nullptr);
  for (QLineEdit* field : regEdits_) disconnect(field, &QLineEdit::editingFinished, this, nullptr);
}

void TMemoryTab::CreateRegisterFields() {
  // As wide as the stack fields: a register holds the same numbers.
  for (int i = 0; i < 15; ++i) {
    QLineEdit* edit = AddField(this, 24, 115 + 16 * i, 121);
    edit->setObjectName(QStringLiteral("RegEdit%1").arg(i));
    edit->setProperty("Tag", i);
    regEdits_[i] = edit;
    connect(edit, &QLineEdit::textChanged, this, [this, edit] { RegEditChange(edit); });
    connect(edit, &QLineEdit::editingFinished, this, &TMemoryTab::RefreshView);
  }
}

QList<QWidget*> TMemoryTab::FocusControls() const {
  QList<QWidget*> list{editT_, editZ_, editY_, editX_, editX1_};
  for (QLineEdit* e : regEdits_) list.append(e);
  list.append(progList_);
  list.append(progDescr_);
  return list;
}

void TMemoryTab::SetLocale(const QLocale& locale) {
  locale_ = locale;
  // NaN equals nothing, so the next refresh formats every field anew.
  for (TShown& s : shown_) s.Value = std::numeric_limits<double>::quiet_NaN();
}

void TMemoryTab::StackFieldChange(QLineEdit* field, int which) {
  if (updating_) return;
  editing_ = field;
  calc_.Core().SetStackValue(TCalculatorCore::TStackField(which), ParseValue(field->text(), locale_));
  editing_ = nullptr;
}

void TMemoryTab::RegEditChange(QLineEdit* field) {
  if (updating_) return;
  editing_ = field;
  calc_.Core().SetRegister(field->property("Tag").toInt(), ParseValue(field->text(), locale_));
  editing_ = nullptr;
}

void TMemoryTab::ProgDescrChange() {
  // Only what the user typed goes to the calculator, never the calculator's own text coming back.
  if (!progDescr_->UserInput()) return;
  calc_.Core().SetProgDescr(DescrUtf8LinesFromText(ByteSpelled(progDescr_->toPlainText())));
}

void TMemoryTab::ProgListClick(int step) {
  calc_.Core().SetPC(step);
  emit ProgListChosen(step);
}

void TMemoryTab::ShowListingMenu(const QPoint& at) {
  QMenu menu(this);
  menu.addAction(tr("Копировать программу"), this, &TMemoryTab::CopyProgram);
  QAction* steps = menu.addAction(tr("Копировать выбранные шаги"), this,
                                  &TMemoryTab::CopySelectedSteps);
  steps->setEnabled(!progList_->SelectedSteps().isEmpty());
  QAction* paste =
      menu.addAction(tr("Вставить программу"), this, &TMemoryTab::PasteProgram);
  paste->setEnabled(!QGuiApplication::clipboard()->text().trimmed().isEmpty());
  menu.addAction(tr("Копировать с метками"), this, &TMemoryTab::CopyWithLabels);
  // Editing: the jumps follow their targets.
  menu.addSeparator();
  const QList<int> selected = progList_->SelectedSteps();
  const bool idle = !calc_.Core().Running();
  QAction* insert = menu.addAction(tr("Вставить шаг"), this, &TMemoryTab::InsertStep);
  insert->setShortcut(QKeySequence(Qt::Key_Insert));
  insert->setEnabled(idle && !selected.isEmpty());
  QAction* remove =
      menu.addAction(selected.size() > 1 ? tr("Удалить выбранные шаги")
                                         : tr("Удалить шаг"),
                     this, &TMemoryTab::DeleteSelectedSteps);
  remove->setShortcut(QKeySequence(Qt::Key_Delete));
  remove->setEnabled(idle && !selected.isEmpty());
  QAction* pasteSteps =
      menu.addAction(tr("Вставить шаги из буфера"), this, &TMemoryTab::PasteSteps);
  pasteSteps->setEnabled(idle && !selected.isEmpty() &&
                         !QGuiApplication::clipboard()->text().trimmed().isEmpty());
  QAction* undo = menu.addAction(tr("Отменить"), this, [this] { calc_.Core().Undo(); });
  undo->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
  undo->setEnabled(calc_.Core().CanUndo());
  QAction* redo = menu.addAction(tr("Повторить"), this, [this] { calc_.Core().Redo(); });
  redo->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z));
  redo->setEnabled(calc_.Core().CanRedo());
  // Breakpoints: the line under the mouse, all of them, and whether a load keeps them.
  menu.addSeparator();
  const QModelIndex line = progList_->indexAt(at);
  QAction* mark = menu.addAction(tr("Точка останова"));
  mark->setCheckable(true);
  mark->setChecked(line.isValid() && calc_.Core().HasBreakpoint(line.row()));
  // A run steps over a jump's address byte with its jump: a mark there would never stop it.
  const bool addressCell = line.isValid() && !calc_.Core().CanBreakAt(line.row());
  if (addressCell) mark->setText(tr("Точка останова (адрес перехода — не ставится)"));
  mark->setEnabled(line.isValid() && (!addressCell || mark->isChecked()));
  connect(mark, &QAction::triggered, this,
          [this, line] { calc_.Core().ToggleBreakpoint(line.row()); });
  QAction* clear = menu.addAction(tr("Снять все точки останова"));
  clear->setEnabled(calc_.Core().Breakpoints().any());
  connect(clear, &QAction::triggered, this, [this] { calc_.Core().ClearBreakpoints(); });
  QAction* keep = menu.addAction(tr("Оставлять точки при загрузке файла"));
  keep->setCheckable(true);
  keep->setChecked(calc_.Core().KeepBreakpointsOnLoad());
  connect(keep, &QAction::triggered, this,
          [this](bool on) { calc_.Core().SetKeepBreakpointsOnLoad(on); });
  menu.exec(progList_->viewport()->mapToGlobal(at));
}

void TMemoryTab::CopyProgram() {
  QGuiApplication::clipboard()->setText(QString::fromStdString(calc_.Core().Listing()));
}

void TMemoryTab::CopySelectedSteps() {
  // The selected lines, each as the whole listing writes it (a selection may have gaps).
  QString text;
  for (int step : progList_->SelectedSteps())
    text += QString::fromStdString(calc_.Core().ListingSteps(step, step));
  if (!text.isEmpty()) QGuiApplication::clipboard()->setText(text);
}

void TMemoryTab::PasteProgram() { calc_.PasteListing(QGuiApplication::clipboard()->text()); }

void TMemoryTab::InsertStep() {
  const int step = progList_->SelectedStep();
  if (step >= 0) calc_.InsertStep(step);
}

void TMemoryTab::DeleteSelectedSteps() {
  const QList<int> steps = progList_->SelectedSteps();
  if (!steps.isEmpty()) calc_.DeleteSteps(steps.first(), steps.last());
}

void TMemoryTab::PasteSteps() {
  const int step = progList_->SelectedStep();
  if (step >= 0) calc_.PasteSteps(step, QGuiApplication::clipboard()->text());
}

void TMemoryTab::CopyWithLabels() {
  QGuiApplication::clipboard()->setText(QString::fromStdString(calc_.Core().ListingWithLabels()));
}

void TMemoryTab::WriteField(QLineEdit* field, TShown& shown, double value) {
  // This runs after every program step: a value that has not changed since it was written,
  // in a field nobody has typed into since, needs no formatting at all.
  if (value == shown.Value && field->text() == shown.Text) return;
  // The field the user is typing into keeps the text that gave its value ("2," is 2) until
  // the next refresh.
  if (field == editing_) return;
  const QString text = FormatValue(value, locale_);
  shown.Value = value;
  shown.Text = text;
  // Rewriting an unchanged text would move the cursor of a field being edited.
  if (field->text() == text) return;
  field->setText(text);
  // Show the leading digits, as a fresh field does, unless the user is in the field.
  if (!field->hasFocus()) field->setCursorPosition(0);
}

void TMemoryTab::RefreshView() {
  const TCalcEngine& engine = calc_.Core().Engine();
  updating_ = 1;
  WriteField(editT_, shown_[0], engine.T);
  WriteField(editZ_, shown_[1], engine.Z);
  WriteField(editY_, shown_[2], engine.Y);
  WriteField(editX_, shown_[3], engine.X);
  WriteField(editX1_, shown_[4], engine.X1);
  for (int i = 0; i < 15; ++i) WriteField(regEdits_[i], shown_[5 + i], engine.Reg[i]);
  updating_ = 0;
  ShowMarks();
  progList_->SelectStep(engine.PC);
  if (engine.ProgMode) progList_->RepaintAll();
}

QColor TMemoryTab::WatchColor() { return QColor(0xFF, 0xE8, 0x8C); }

QLineEdit* TMemoryTab::WatchedField(int field) const {
  switch (field) {
    case TCalculatorCore::WatchT:
      return editT_;
    case TCalculatorCore::WatchZ:
      return editZ_;
    case TCalculatorCore::WatchY:
      return editY_;
    case TCalculatorCore::WatchX:
      return editX_;
    case TCalculatorCore::WatchX1:
      return editX1_;
    default:
      return regEdits_[size_t(field - TCalculatorCore::WatchReg0)];
  }
}

void TMemoryTab::ShowMarks() {
  const uint32_t marks = calc_.Core().ChangedFields();
  const uint32_t flipped = marks ^ shownMarks_;
  if (flipped == 0) return;
  shownMarks_ = marks;
  for (int f = 0; f < TCalculatorCore::WatchCount; ++f) {
    if (!((flipped >> f) & 1u)) continue;
    QLineEdit* field = WatchedField(f);
    QPalette pal = field->palette();
    if ((marks >> f) & 1u) {
      pal.setColor(QPalette::Base, WatchColor());
    } else {
      pal.setColor(QPalette::Base, palette().color(QPalette::Base));
    }
    field->setPalette(pal);
  }
}

void TMemoryTab::NameForAssistiveTools() {
  // The registers by their number, the other fields by the labels beside or above them.
  for (size_t i = 0; i < regEdits_.size(); ++i)
    regEdits_[i]->setAccessibleName(
        tr("Регистр %1").arg(QLatin1Char("0123456789abcde"[i])));
  LabelFields(this);
}
