// The memory page ("Память"): stack and register fields, the program listing and the program
// description. Typed values go straight into the machine, keystroke by keystroke.
#pragma once

#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QWidget>
#include <array>

#include "program_listing.h"

class QLabel;
class QLineEdit;
class QToolButton;
class TCalculator;
class TShownPictures;
class TTapeWindow;
class TTraceWindow;

// A memo that knows whether a change of its text comes from the user (typing, input method,
// drop, paste or undo from the context menu, middle-click paste) or from the program.
class TUserTextEdit : public QPlainTextEdit {
  Q_OBJECT
 public:
  using QPlainTextEdit::QPlainTextEdit;
  bool UserInput() const { return userInput_ > 0; }

 protected:
  bool event(QEvent* e) override;
  bool viewportEvent(QEvent* e) override;

 private:
  int userInput_ = 0;
};

// A stack or register field that shows its whole value: a text wider than the field is shown
// elided in the middle (the full text in its hint) while the field is not being edited.
// A number too long for `width` pixels: its exponent whole, its mantissa cut at the end with
// «…» ("-1.711224524…E98"); a number that fits as it is.
QString ElideNumber(const QString& text, const QFontMetrics& metrics, int width);

class TValueField : public QLineEdit {
  Q_OBJECT
 public:
  explicit TValueField(QWidget* parent = nullptr);
  // The text as painted now (elided or whole).
  QString ShownText() const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  QRect TextRect() const;
  QString Elided() const;
  void UpdateHint();
};

class TMemoryTab : public QWidget {
  Q_OBJECT
 public:
  // A view of the calculator: follows every change of the machine and shows its descriptions;
  // what is typed here goes into the machine.
  TMemoryTab(TCalculator& calc, const TShownPictures& pictures, QWidget* parent = nullptr);
  // The fields lose the focus while the window goes: no refresh of a tab half gone.
  ~TMemoryTab() override;

  // The memory-tab part of RefreshView: writes the stack and register fields (only those whose
  // text changes) with Updating set, moves the listing's selection to PC and, in programming
  // mode, repaints the listing.
  void RefreshView();

  // The decimal separator used to show and read values; the system's unless a test sets one.
  void SetLocale(const QLocale& locale);
  const QLocale& Locale() const { return locale_; }

  // Set while RefreshView writes the fields, so that their change handlers stay quiet.
  int Updating() const { return updating_; }

  QLineEdit* EditT() const { return editT_; }
  QLineEdit* EditZ() const { return editZ_; }
  QLineEdit* EditY() const { return editY_; }
  QLineEdit* EditX() const { return editX_; }
  QLineEdit* EditX1() const { return editX1_; }
  // Tag = register index, created at start-up.
  const std::array<QLineEdit*, 15>& RegEdits() const { return regEdits_; }
  TProgramListing* ProgList() const { return progList_; }
  TUserTextEdit* ProgDescr() const { return progDescr_; }
  // "Трасса...": opens the trace view, a window of its own.
  QToolButton* TraceButton() const { return traceButton_; }
  TTraceWindow* TraceView() const { return traceView_; }
  QToolButton* TapeButton() const { return tapeButton_; }
  TTapeWindow* TapeView() const { return tapeView_; }

  // Fields the last key, step or run changed carry this background.
  static QColor WatchColor();
  // Whether a field shows the mark (T, Z, Y, X, X1, then the registers, as the calculator
  // numbers them).
  bool Marked(int field) const { return (shownMarks_ >> field) & 1u; }

  // The listing's context menu: the whole program or the selected steps copied as a listing,
  // a listing pasted from the clipboard.
  void CopyProgram();
  void CopySelectedSteps();
  void PasteProgram();
  // Editing from the listing (its menu and its Insert and Delete keys): K НОП before the
  // selected step, the selected steps deleted, the clipboard's steps inserted before the
  // selected one, the listing with labels copied; the jumps follow their targets.
  void InsertStep();
  void DeleteSelectedSteps();
  void PasteSteps();
  void CopyWithLabels();

  // Every control that takes keys away from the calculator while focused.
  QList<QWidget*> FocusControls() const;
  // Names of the page's controls for assistive tools.
  void NameForAssistiveTools();

 signals:
  // The user chose a listing line: PC has been set and the indicator refreshed.
  void ProgListChosen(int step);

 private:
  void CreateRegisterFields();
  void StackFieldChange(QLineEdit* field, int which);
  void RegEditChange(QLineEdit* field);
  void ProgDescrChange();
  void ProgListClick(int step);
  void ShowListingMenu(const QPoint& at);
  // What RefreshView wrote into a field last: the value and the text it became.
  struct TShown {
    double Value = 0;
    QString Text = QStringLiteral("0");
  };
  void WriteField(QLineEdit* field, TShown& shown, double value);
  QLineEdit* WatchedField(int field) const;
  void ShowMarks();

  TCalculator& calc_;
  std::array<TShown, 20> shown_{};  // T, Z, Y, X, X1, then the registers
  int updating_ = 0;
  QLineEdit* editing_ = nullptr;  // the field whose typing is going into the calculator
  QLocale locale_;
  uint32_t shownMarks_ = 0;
  // The page's controls, made by the constructor.
  QLineEdit* editT_ = nullptr;
  QLineEdit* editZ_ = nullptr;
  QLineEdit* editY_ = nullptr;
  QLineEdit* editX_ = nullptr;
  QLineEdit* editX1_ = nullptr;
  std::array<QLineEdit*, 15> regEdits_{};
  TProgramListing* progList_ = nullptr;
  TUserTextEdit* progDescr_ = nullptr;
  QToolButton* traceButton_ = nullptr;
  TTraceWindow* traceView_ = nullptr;
  QToolButton* tapeButton_ = nullptr;  // the result tape, on the registers' heading line
  TTapeWindow* tapeView_ = nullptr;
};
