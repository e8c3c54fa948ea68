// The settings page ("Настройки") of the menu panel: key notation, hex-digit display, the PC
// key map, the run speed and the settings-file button. A view of the calculator's settings:
// it shows them and hands every change to the calculator.
#pragma once

#include <QList>
#include <QWidget>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class TCalculator;
class TKeyMapEditor;
class TRadioGroup;
class TShownPictures;

class TSettingsTab : public QWidget {
  Q_OBJECT
 public:
  TSettingsTab(TCalculator& calc, const TShownPictures& pictures, QWidget* parent = nullptr);

  // --- Handlers ------------------------------------------------------------------------------
  void KeysRadioClick(int index);
  void IndiRadioClick(int index);
  void SpeedUpDownClick(int ms);
  void SaveOpsButtonClick();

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

  // "Масштаб": the window's zoom, 100 % to 300 %. A setting of this window, not of the file.
  QGroupBox* ZoomGroup = nullptr;
  QComboBox* ZoomBox = nullptr;
  QLabel* ZoomLabel = nullptr;  // the keys that zoom
  // Shows the window's zoom without reporting it as a choice.
  void ShowZoom(qreal zoom);

  // "Сохранить в QV27.qv": writes the settings file.
  QPushButton* SaveOpsButton = nullptr;

  // The controls that keep PC keys for themselves while they have the focus (the hot-key
  // fields look after themselves).
  QList<QWidget*> FocusControls() const;
  // Names of the page's controls for assistive tools.
  void NameForAssistiveTools();

 signals:
  // The user chose a zoom on this page.
  void ZoomChosen(qreal zoom);

 private:
  // Shows the calculator's settings without reporting them back as changes.
  void ShowSettings();

  TCalculator& calc_;
  bool showing_ = false;
};
