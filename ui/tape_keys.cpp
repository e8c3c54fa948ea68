/*
 * Handles the tape's two shortcuts among the key presses that reach the calculator window, giving
 * way to the key map in the settings.
 */
#include "tape_keys.h"

#include <QKeyEvent>
#include <QWidget>

#include "calculator.h"
#include "pc_keys.h"
#include "tape_window.h"

TTapeKeys::TTapeKeys(TCalculator& calc, TTapeWindow& tape, QWidget* window)
    : QObject(window), calc_(calc), tape_(tape) {
  window->installEventFilter(this);
}

bool TTapeKeys::eventFilter(QObject* watched, QEvent* event) {
  if (watched != parent() || event->type() != QEvent::KeyPress)
    return QObject::eventFilter(watched, event);
  // Only keys no control of the window took for itself arrive here.
  auto* key = static_cast<QKeyEvent*>(event);
  // The keypad flag says nothing about the combination, so it goes before the exact test below,
  // which turns away Ctrl with Alt or Meta.
  const Qt::KeyboardModifiers mods = key->modifiers() & ~Qt::KeypadModifier;
  const bool shift = mods & Qt::ShiftModifier;
  if ((mods & ~Qt::ShiftModifier) != Qt::ControlModifier || pckeys::VkFromEvent(*key) != 'L')
    return false;
  const int hotKey = 'L' | pckeys::CtrlBit | (shift ? pckeys::ShiftBit : 0);
  // Either of a key's two codes claims the combination; false lets the press travel on.
  for (const auto& codes : calc_.Core().Settings().KeyMap)
    if (codes[0] == hotKey || codes[1] == hotKey) return false;
  if (shift) {
    tape_.Open();
  } else {
    calc_.Core().TapeValue();
  }
  return true;
}
