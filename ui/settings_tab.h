// The settings page ("Настройки") of the menu panel. Holds the run speed group; the key
// notation, hex-digit, key map and settings-file controls are added to this class later.
#pragma once

#include <QWidget>

class QGroupBox;
class QLabel;
class QLineEdit;
class QSpinBox;

class TSettingsTab : public QWidget {
  Q_OBJECT
 public:
  explicit TSettingsTab(QWidget* parent = nullptr);

  // The speed in milliseconds per program step, 0..5000.
  int Speed() const;
  // Sets the control without telling anybody (a loaded file applies the speed itself).
  void SetSpeed(int ms);

  // "Скорость работы"
  QGroupBox* SpeedGroup = nullptr;
  // The up-down control; its own edit is SpeedEdit, read-only so the arrows are the only input.
  QSpinBox* SpeedUpDown = nullptr;
  QLineEdit* SpeedEdit = nullptr;
  QLabel* SpeedLabel = nullptr;

 signals:
  // The user changed the speed with the up-down control.
  void SpeedUpDownClick(int ms);
};
