// What a screen reader finds on the window: names, roles and descriptions of the keys,
// switches, labels, fields and tabs, and the indicator as a text that reads the number aloud
// and reports every change.
#pragma once

#include <QFrame>
#include <QString>
#include <functional>

// The indicator panel (IndiPanel): to assistive tools a text whose name is the number as
// read aloud. The cells inside it only paint.
class TIndicatorPanel : public QFrame {
  Q_OBJECT
 public:
  using QFrame::QFrame;

  // The indicator as read aloud, computed when asked for.
  std::function<QString()> Reading;
  QString ReadingNow() const { return Reading ? Reading() : QString(); }

  // Tells assistive tools when the reading differs from the one they were told last. Costs
  // nothing while no assistive tool listens.
  void ReadingMayHaveChanged();

  // Whether an assistive tool listens (Qt's accessibility is active); tests may listen too.
  std::function<bool()> Listening;

 signals:
  // The reading that assistive tools were just told of.
  void ReadingChanged(const QString& reading);

 private:
  QString told_;
};

// Makes the indicator panel known to Qt's accessibility as a text of its own. Call once, before
// any assistive tool looks at the window.
void InstallIndicatorAccessibility();

// Every part of the window names its own controls; these name what is left. LabelFields names
// each field of a page without a name by the text of the label beside or above it (its buddy);
// NameByHints names what still has no name by the first line of its hint.
void LabelFields(QWidget* page);
void NameByHints(QWidget* root);

// The plain text of a picture (its legend without drawing marks): "ШГ→", "sin−1", "←°′".
QString PictureText(const QString& name);
