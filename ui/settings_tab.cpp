#include "settings_tab.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

#include "accessibility.h"
#include "calculator.h"
#include "key_map_editor.h"
#include "key_table.h"
#include "notation_radios.h"
#include "shown_pictures.h"
#include "zoom.h"

TSettingsTab::TSettingsTab(TCalculator& calc, const TShownPictures& pictures, QWidget* parent)
    : QWidget(parent), calc_(calc) {
  setObjectName(QStringLiteral("OpsTab"));

  keysRadio_ = new TRadioGroup(QStringLiteral("Обозначения клавиш"), QStringLiteral("Стандартные"),
                               QStringLiteral("Альтернативные"), this);
  keysRadio_->setObjectName(QStringLiteral("KeysRadio"));
  keysRadio_->setGeometry(16, 8, 305, 49);
  indiRadio_ = new TRadioGroup(QStringLiteral("Индикация HEX цифр"), QStringLiteral("Стандартная"),
                               QStringLiteral("Альтернативная"), this);
  indiRadio_->setObjectName(QStringLiteral("IndiRadio"));
  indiRadio_->setGeometry(16, 64, 305, 49);
  keysGroup_ = new TKeyMapEditor(
      calc_, [&pictures](int tag) { return pictures.Face(tag); }, this);
  keysGroup_->setGeometry(16, 120, 305, 67);
  keysGroup_->KeysComboBox->setCurrentIndex(0);

  speedGroup_ = new QGroupBox(QStringLiteral("Скорость работы"), this);
  speedGroup_->setObjectName(QStringLiteral("SpeedGroup"));
  speedGroup_->setGeometry(16, 194, 305, 49);  // below the key map with its warning line

  // The edit (57 wide at 8, 17) and the up-down arrows (24 wide at 65, 17) are one spin box.
  speedUpDown_ = new QSpinBox(speedGroup_);
  speedUpDown_->setObjectName(QStringLiteral("SpeedUpDown"));
  speedUpDown_->setGeometry(8, 17, 57 + 24, 21);
  speedUpDown_->setRange(MinSpeed, MaxSpeed);
  speedUpDown_->setSingleStep(10);
  speedUpDown_->setWrapping(false);
  speedEdit_ = speedUpDown_->findChild<QLineEdit*>();
  speedEdit_->setObjectName(QStringLiteral("SpeedEdit"));
  // A typed speed takes effect on Enter or when the field is left, not digit by digit.
  speedUpDown_->setKeyboardTracking(false);

  speedLabel_ = new QLabel(QStringLiteral("мс на такт"), speedGroup_);
  speedLabel_->setObjectName(QStringLiteral("SpeedLabel"));
  speedLabel_->move(95, 20);
  speedLabel_->adjustSize();

  zoomGroup_ = new QGroupBox(QStringLiteral("Масштаб"), this);
  zoomGroup_->setObjectName(QStringLiteral("ZoomGroup"));
  zoomGroup_->setGeometry(16, 250, 305, 49);  // below the speed group
  zoomBox_ = new QComboBox(zoomGroup_);
  zoomBox_->setObjectName(QStringLiteral("ZoomBox"));
  zoomBox_->setGeometry(8, 17, 81, 21);
  zoomBox_->setAccessibleName(QStringLiteral("Масштаб"));
  for (int i = 0; i < zoom::Steps; ++i) {
    const qreal z = zoom::Min + i * zoom::Step;
    zoomBox_->addItem(QStringLiteral("%1 %").arg(qRound(z * 100)), z);
  }
  zoomLabel_ = new QLabel(QStringLiteral("Ctrl+=, Ctrl+-, Ctrl+0, Ctrl+колесо"), zoomGroup_);
  zoomLabel_->setObjectName(QStringLiteral("ZoomLabel"));
  zoomLabel_->move(95, 20);
  zoomLabel_->adjustSize();

  saveOpsButton_ = new QPushButton(QStringLiteral("Сохранить в QV27.qv"), this);
  saveOpsButton_->setObjectName(QStringLiteral("SaveOpsButton"));
  saveOpsButton_->setGeometry(200, 328, 129, 25);

  ShowSettings();
  connect(keysRadio_, &TRadioGroup::Click, this, &TSettingsTab::KeysRadioClick);
  connect(indiRadio_, &TRadioGroup::Click, this, &TSettingsTab::IndiRadioClick);
  connect(speedUpDown_, qOverload<int>(&QSpinBox::valueChanged), this,
          &TSettingsTab::SpeedUpDownClick);
  connect(saveOpsButton_, &QPushButton::clicked, this, &TSettingsTab::SaveOpsButtonClick);
  connect(zoomBox_, qOverload<int>(&QComboBox::activated), this,
          [this](int i) { emit ZoomChosen(zoomBox_->itemData(i).toReal()); });
  connect(&calc_, &TCalculator::SettingsChanged, this, &TSettingsTab::ShowSettings);
}

QList<QWidget*> TSettingsTab::FocusControls() const {
  return {keysRadio_, indiRadio_, keysGroup_->KeysComboBox, speedUpDown_, zoomBox_};
}

void TSettingsTab::ShowZoom(qreal zoom) {
  const int i = zoomBox_->findData(zoom);
  if (i >= 0) zoomBox_->setCurrentIndex(i);
}

void TSettingsTab::KeysRadioClick(int index) {
  if (!showing_) calc_.Core().SetKeyNotation(index);
}

void TSettingsTab::IndiRadioClick(int index) {
  if (!showing_) calc_.Core().SetHexDisplay(index);
}

void TSettingsTab::SpeedUpDownClick(int ms) {
  if (!showing_) calc_.Core().SetSpeed(ms);
}

void TSettingsTab::SaveOpsButtonClick() { calc_.Files().SaveSettingsFile(); }

void TSettingsTab::ShowSettings() {
  showing_ = true;
  const TSettings& s = calc_.Core().Settings();
  keysRadio_->SetItemIndex(s.KeyNotation);
  indiRadio_->SetItemIndex(s.HexDisplay);
  keysGroup_->RefillHotKeys();
  // The key list draws the keys' current faces.
  keysGroup_->KeysComboBox->update();
  if (speedUpDown_->value() != s.Speed) speedUpDown_->setValue(s.Speed);
  showing_ = false;
}

void TSettingsTab::NameForAssistiveTools() {
  speedUpDown_->setAccessibleName(QStringLiteral("Скорость работы, мс на такт"));
  LabelFields(this);
  // The entries of the key list are pictures: they read as the keys' names.
  TKeysComboBox* list = keysGroup_->KeysComboBox;
  for (int tag = 0; tag < list->count() && tag < keys::Count; ++tag)
    list->setItemData(tag, QString::fromUtf8(keys::Key(tag).Face.Standard), Qt::AccessibleTextRole);
}
