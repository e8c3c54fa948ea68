/*
 * Moves numbers and listings through the clipboard and opens files dropped on the window, all from
 * one event filter. The filter sits on the window and on the memory tab's fields, and the watched
 * object decides the path: a field gets only the whole-text copy, the window gets the clipboard
 * keys and the drops. Numbers, listings and files are passed on to the calculator, which does the
 * actual work.
 */
#include "window_transfer.h"

#include <QClipboard>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QUrl>
#include <QWidget>

#include "calculator.h"
#include "file_checks.h"
#include "memory_tab.h"
#include "pc_keys.h"

TWindowTransfer::TWindowTransfer(TCalculator& calc, TMemoryTab& memory, QWidget* window)
    : QObject(window), calc_(calc), memory_(memory) {
  window->setAcceptDrops(true);
  window->installEventFilter(this);
  for (QLineEdit* field :
       {memory.EditT(), memory.EditZ(), memory.EditY(), memory.EditX(), memory.EditX1()})
    if (field) field->installEventFilter(this);
  for (QLineEdit* field : memory.RegEdits())
    if (field) field->installEventFilter(this);
}

// Qt sends ShortcutOverride before the key press; accepting it claims Ctrl+C for the field, so
// that it arrives as a key press and not as a shortcut. The text is copied at the press only, so
// the clipboard is set once.
bool TWindowTransfer::CopyWholeField(QObject* watched, QEvent* event) {
  auto* field = qobject_cast<QLineEdit*>(watched);
  if (!field || field->hasSelectedText()) return false;
  if (event->type() != QEvent::KeyPress && event->type() != QEvent::ShortcutOverride) return false;
  if (!static_cast<QKeyEvent*>(event)->matches(QKeySequence::Copy)) return false;
  if (event->type() == QEvent::KeyPress) QGuiApplication::clipboard()->setText(field->text());
  event->accept();
  return true;
}

void TWindowTransfer::CopyNumber() {
  QGuiApplication::clipboard()->setText(calc_.CopyNumber(memory_.Locale()));
}

void TWindowTransfer::PasteNumber() { calc_.Paste(QGuiApplication::clipboard()->text()); }

void TWindowTransfer::PasteListing() { calc_.PasteListing(QGuiApplication::clipboard()->text()); }

QString TWindowTransfer::DroppedFile(const QMimeData* data) {
  // A drop of several files is refused whole; no file is picked out of it.
  if (!data || data->urls().size() != 1) return QString();
  const QUrl url = data->urls().first();
  if (!url.isLocalFile()) return QString();
  const QString path = url.toLocalFile();
  return IsProgramName(path) || IsListingName(path) ? path : QString();
}

bool TWindowTransfer::MapOwns(int hotKey) const {
  // Each map entry holds two codes, and a match with either makes the key the map's.
  for (const auto& codes : calc_.Core().Settings().KeyMap) {
    if (codes[0] == hotKey || codes[1] == hotKey) return true;
  }
  return false;
}

bool TWindowTransfer::eventFilter(QObject* watched, QEvent* event) {
  if (watched != parent()) {
    // The key press stops here, while an accepted override still goes on to the field.
    if (CopyWholeField(watched, event)) return event->type() == QEvent::KeyPress;
    return QObject::eventFilter(watched, event);
  }
  switch (event->type()) {
    case QEvent::KeyPress: {
      // Only keys no control of the window took for itself arrive here: a text field keeps
      // its own Ctrl+C and Ctrl+V.
      auto* key = static_cast<QKeyEvent*>(event);
      const Qt::KeyboardModifiers mods = key->modifiers() & ~Qt::KeypadModifier;
      const bool shift = mods & Qt::ShiftModifier;
      // Apart from Shift, Ctrl must be the only modifier, so Ctrl+Alt+V goes on unhandled.
      if ((mods & ~Qt::ShiftModifier) != Qt::ControlModifier) break;
      const int vk = pckeys::VkFromEvent(*key);  // by place: Ctrl+С under a Russian layout too
      if (vk != 'C' && vk != 'V') break;
      if (MapOwns(vk | pckeys::CtrlBit | (shift ? pckeys::ShiftBit : 0))) break;
      if (vk == 'C' && !shift) {
        CopyNumber();
      } else if (vk == 'V') {
        if (shift) {
          PasteListing();
        } else {
          PasteNumber();
        }
      } else {
        // Ctrl+Shift+C has no action here and is passed on like any other key.
        break;
      }
      return true;
    }
    case QEvent::DragEnter: {
      auto* drag = static_cast<QDragEnterEvent*>(event);
      // Qt delivers the drop only if the enter was accepted, so a refused file is turned away
      // while still being dragged.
      if (!DroppedFile(drag->mimeData()).isEmpty()) drag->acceptProposedAction();
      return true;
    }
    case QEvent::Drop: {
      auto* drop = static_cast<QDropEvent*>(event);
      const QString path = DroppedFile(drop->mimeData());
      if (path.isEmpty()) return true;
      drop->acceptProposedAction();
      calc_.Files().OpenNamed(path);  // as Open or Import would, with the unsaved-changes question
      return true;
    }
    default:
      break;
  }
  return QObject::eventFilter(watched, event);
}
