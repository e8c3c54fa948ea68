// The settings page ("Настройки") of the menu panel: key notation, hex-digit display, the PC
// key map, the run speed and the settings-file button.
#pragma once

#include <QWidget>
#include <functional>

#include "settings.h"

class QGroupBox;
class TKeyMapEditor;
class TRadioGroup;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;

class TSettingsTab : public QWidget {
  Q_OBJECT
 public:
  explicit TSettingsTab(QWidget* parent = nullptr);

  // The speed in milliseconds per program step, 0..5000.
  int Speed() const;
  // Sets the control without telling anybody (a loaded file applies the speed itself).
  void SetSpeed(int ms);

  // Creates the notation groups and the key-map group. `face` gives a key's current face
  // picture; `setSaved` the file state's Saved flag.
  void CreateKeyControls(TKeyMap& map, std::function<QPixmap(int tag)> face,
                         std::function<void(int)> setSaved);

  // "Обозначения клавиш" and "Индикация HEX цифр"
  TRadioGroup* KeysRadio = nullptr;
  TRadioGroup* IndiRadio = nullptr;
  // "Раскладка клавиатуры": KeysComboBox, KeysHotKey, KeysHotKey2
  TKeyMapEditor* KeysGroup = nullptr;

  // "Скорость работы"
  QGroupBox* SpeedGroup = nullptr;
  // The up-down control; its own edit is SpeedEdit, read-only so the arrows are the only input.
  QSpinBox* SpeedUpDown = nullptr;
  QLineEdit* SpeedEdit = nullptr;
  QLabel* SpeedLabel = nullptr;

  // "Сохранить в QV27.qv": writes the settings file (the file tab's SaveOpsButtonClick).
  QPushButton* SaveOpsButton = nullptr;

 signals:
  // The user changed the speed with the up-down control.
  void SpeedUpDownClick(int ms);
};
