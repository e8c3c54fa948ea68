// The help tab ("Помощь"): the memo that shows the help section of whatever the mouse last
// moved over, the three topic labels, and the mouse-move hooks that ask for sections.
#pragma once

#include <QString>
#include <QStringList>
#include <QTabWidget>
#include <QWidget>
#include <functional>

#include "help_file.h"

class QLabel;
class QPlainTextEdit;
class TCalculatorFace;

// The menu's page control with its four headers as wide as the help sections by x take them
// (FILE below 43, MEMORY below 97, OPTIONS below 162, DEFAULT below 217), so that the help of
// a header is the help of the header under the mouse.
class TMenuPages : public QTabWidget {
  Q_OBJECT
 public:
  explicit TMenuPages(QWidget* parent = nullptr);
};

class THelpTab : public QWidget {
  Q_OBJECT

 public:
  // Section names are kept to this length.
  static constexpr int MaxSectionLength = 23;

  explicit THelpTab(QWidget* parent = nullptr);

  // Opens the help file; without one every request just empties the memo.
  // False, with the reason in `why`, when the file cannot be used.
  bool OpenHelpFile(const QString& path, QString& why);
  bool OpenHelpFile(const QString& path) {
    QString why;
    return OpenHelpFile(path, why);
  }
  void CloseHelpFile() { HelpFile.Close(); }
  // Names of the page's controls for assistive tools.
  void NameForAssistiveTools();

  // Shows the section `name` in the memo if it differs from the one asked for last. The name is
  // remembered even while the help tab is not the page shown; the memo changes only when it is.
  void ShowHelp(const QString& name);

  // Hooks: a mouse move over the widget asks for its section.
  void HookControl(QWidget* control, const QString& section);
  // A calculator key asks for "B" + column + row of its Tag.
  void HookKey(QWidget* key, int tag);
  // The tab strip asks for a section chosen by the mouse's x over the tab headers and the
  // control's border, never over the pages' contents.
  void HookTabStrip(QTabWidget* pages);

  // Every hook of the calculator: the 30 keys, "Вкл", the three angle labels, the indicator
  // panel and the tab strip.
  void HookWindow(TCalculatorFace* face, QWidget* indiPanel, QTabWidget* pages);

  // The section's lines with the names spelled as the face prints them (→, ≥, x², −), which
  // the 8-bit help file cannot hold; the tooltips are made from these too.
  QStringList Section(const QString& name);
  // The 8-bit spellings of a help line replaced by the face's ("П->X" → "П→X", "x>=0" → "x≥0").
  static QString FaceSpelling(QString line);
  // A section's lines as paragraphs: lines joined with spaces, so that the memo wraps them at
  // its width. A paragraph ends at an empty line (kept); the heading, and lines that begin a
  // key's F or K meaning or a list item ("- "), stand on their own.
  static QString Reflowed(const QStringList& lines);

  static QString KeySection(int tag);
  // "FILE", "MEMORY", "OPTIONS", "DEFAULT" by x from the page control's left edge; empty
  // beyond the last header.
  static QString TabStripSection(int x);

  // Whether the help tab is the page shown. By default: the current page of the page control
  // holding this tab (or simply visible when it stands alone).
  std::function<bool()> IsShown;

  THelpFile HelpFile;
  QString HelpSection;
  QPlainTextEdit* HelpMemo() const { return helpMemo_; }
  // The topic links: "О программе", "О КВ-27", "О программировании".
  QLabel* Label38() const { return label38_; }
  QLabel* Label39() const { return label39_; }
  QLabel* Label40() const { return label40_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  // Shown for the first time with nothing in the memo: the default section («DEFAULT»).
  void showEvent(QShowEvent* event) override;

 private:
  bool ShownByDefault() const;
  void Fill(const QString& section);

  QTabWidget* MenuPages = nullptr;
  // The page's controls, made by the constructor.
  QPlainTextEdit* helpMemo_ = nullptr;
  bool filled_ = false;  // the memo has shown a section
  QLabel* label38_ = nullptr;
  QLabel* label39_ = nullptr;
  QLabel* label40_ = nullptr;
};
