// What comes into and goes out of the window besides keys and clicks: the number on the
// indicator and program listings through the clipboard (Ctrl+C, Ctrl+V, Ctrl+Shift+V), and
// program files and listings dropped on the window.
#pragma once

#include <QObject>
#include <QString>

class QMimeData;
class TCalculator;
class TMemoryTab;

class TWindowTransfer : public QObject {
  Q_OBJECT
 public:
  // Watches `window` (installs itself as its event filter and lets it accept drops).
  TWindowTransfer(TCalculator& calc, TMemoryTab& memory, QWidget* window);

  // Ctrl+C: the number on the indicator as it shows it (eight digits).
  void CopyNumber();
  // Ctrl+V: a number into X; a listing is offered as a program, as Ctrl+Shift+V does.
  void PasteNumber();
  // Ctrl+Shift+V: a listing into program memory.
  void PasteListing();

  // The one program file or listing a drop carries, or an empty text.
  static QString DroppedFile(const QMimeData* data);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // Ctrl+C in a memory-tab field with nothing selected copies the field's whole text.
  bool CopyWholeField(QObject* watched, QEvent* event);
  // A key the PC key map owns (with its modifiers) is the map's, never a clipboard key.
  bool MapOwns(int hotKey) const;

  TCalculator& calc_;
  TMemoryTab& memory_;
};
