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
  // Remembers the language chosen for the next start.
  void LanguageBoxClick(int index);

  // "Обозначения клавиш" and "Индикация HEX цифр"
  TRadioGroup* KeysRadio() const { return keysRadio_; }
  TRadioGroup* IndiRadio() const { return indiRadio_; }
  // "Раскладка клавиатуры": KeysComboBox, KeysHotKey, KeysHotKey2
  TKeyMapEditor* KeysGroup() const { return keysGroup_; }

  // "Скорость работы"
  QGroupBox* SpeedGroup() const { return speedGroup_; }
  // The up-down control; its own edit is SpeedEdit, read-only so the arrows are the only input.
  QSpinBox* SpeedUpDown() const { return speedUpDown_; }
  QLineEdit* SpeedEdit() const { return speedEdit_; }
  QLabel* SpeedLabel() const { return speedLabel_; }

  // "Масштаб": the window's zoom, 100 % to 300 %. A setting of this window, not of the file.
  QGroupBox* ZoomGroup() const { return zoomGroup_; }
  QComboBox* ZoomBox() const { return zoomBox_; }
  QLabel* ZoomLabel() const { return zoomLabel_; }  // the keys that zoom
  // Shows the window's zoom without reporting it as a choice.
  void ShowZoom(qreal zoom);

  // "Язык / Language": the window's language, a setting of this window kept in qv27.conf;
  // the note beside it says, in the language chosen, that it comes at the next start.
  QGroupBox* LanguageGroup() const { return languageGroup_; }
  QComboBox* LanguageBox() const { return languageBox_; }
  QLabel* LanguageNote() const { return languageNote_; }

  // "Сохранить в QV27.qv": writes the settings file.
  QPushButton* SaveOpsButton() const { return saveOpsButton_; }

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
  // The page's controls, made by the constructor.
  TRadioGroup* keysRadio_ = nullptr;
  TRadioGroup* indiRadio_ = nullptr;
  TKeyMapEditor* keysGroup_ = nullptr;
  QGroupBox* speedGroup_ = nullptr;
  QSpinBox* speedUpDown_ = nullptr;
  QLineEdit* speedEdit_ = nullptr;
  QLabel* speedLabel_ = nullptr;
  QGroupBox* zoomGroup_ = nullptr;
  QComboBox* zoomBox_ = nullptr;
  QLabel* zoomLabel_ = nullptr;
  QGroupBox* languageGroup_ = nullptr;
  QComboBox* languageBox_ = nullptr;
  QLabel* languageNote_ = nullptr;
  QPushButton* saveOpsButton_ = nullptr;
};
