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

  KeysRadio = new TRadioGroup(QStringLiteral("Обозначения клавиш"), QStringLiteral("Стандартные"),
                              QStringLiteral("Альтернативные"), this);
  KeysRadio->setObjectName(QStringLiteral("KeysRadio"));
  KeysRadio->setGeometry(16, 8, 305, 49);
  IndiRadio = new TRadioGroup(QStringLiteral("Индикация HEX цифр"), QStringLiteral("Стандартная"),
                              QStringLiteral("Альтернативная"), this);
  IndiRadio->setObjectName(QStringLiteral("IndiRadio"));
  IndiRadio->setGeometry(16, 64, 305, 49);
  KeysGroup = new TKeyMapEditor(
      calc_, [&pictures](int tag) { return pictures.Face(tag); }, this);
  KeysGroup->setGeometry(16, 120, 305, 67);
  KeysGroup->KeysComboBox->setCurrentIndex(0);

  SpeedGroup = new QGroupBox(QStringLiteral("Скорость работы"), this);
  SpeedGroup->setObjectName(QStringLiteral("SpeedGroup"));
  SpeedGroup->setGeometry(16, 194, 305, 49);  // below the key map with its warning line

  // The edit (57 wide at 8, 17) and the up-down arrows (24 wide at 65, 17) are one spin box.
  SpeedUpDown = new QSpinBox(SpeedGroup);
  SpeedUpDown->setObjectName(QStringLiteral("SpeedUpDown"));
  SpeedUpDown->setGeometry(8, 17, 57 + 24, 21);
  SpeedUpDown->setRange(MinSpeed, MaxSpeed);
  SpeedUpDown->setSingleStep(10);
  SpeedUpDown->setWrapping(false);
  SpeedEdit = SpeedUpDown->findChild<QLineEdit*>();
  SpeedEdit->setObjectName(QStringLiteral("SpeedEdit"));
  SpeedEdit->setReadOnly(true);

  SpeedLabel = new QLabel(QStringLiteral("мс на такт"), SpeedGroup);
  SpeedLabel->setObjectName(QStringLiteral("SpeedLabel"));
  SpeedLabel->move(95, 20);
  SpeedLabel->adjustSize();

  ZoomGroup = new QGroupBox(QStringLiteral("Масштаб"), this);
  ZoomGroup->setObjectName(QStringLiteral("ZoomGroup"));
  ZoomGroup->setGeometry(16, 250, 305, 49);  // below the speed group
  ZoomBox = new QComboBox(ZoomGroup);
  ZoomBox->setObjectName(QStringLiteral("ZoomBox"));
  ZoomBox->setGeometry(8, 17, 81, 21);
  ZoomBox->setAccessibleName(QStringLiteral("Масштаб"));
  for (int i = 0; i < zoom::Steps; ++i) {
    const qreal z = zoom::Min + i * zoom::Step;
    ZoomBox->addItem(QStringLiteral("%1 %").arg(qRound(z * 100)), z);
  }
  ZoomLabel = new QLabel(QStringLiteral("Ctrl+=, Ctrl+-, Ctrl+0, Ctrl+колесо"), ZoomGroup);
  ZoomLabel->setObjectName(QStringLiteral("ZoomLabel"));
  ZoomLabel->move(95, 20);
  ZoomLabel->adjustSize();

  SaveOpsButton = new QPushButton(QStringLiteral("Сохранить в QV27.qv"), this);
  SaveOpsButton->setObjectName(QStringLiteral("SaveOpsButton"));
  SaveOpsButton->setGeometry(200, 328, 129, 25);

  ShowSettings();
  connect(KeysRadio, &TRadioGroup::Click, this, &TSettingsTab::KeysRadioClick);
  connect(IndiRadio, &TRadioGroup::Click, this, &TSettingsTab::IndiRadioClick);
  connect(SpeedUpDown, qOverload<int>(&QSpinBox::valueChanged), this,
          &TSettingsTab::SpeedUpDownClick);
  connect(SaveOpsButton, &QPushButton::clicked, this, &TSettingsTab::SaveOpsButtonClick);
  connect(ZoomBox, qOverload<int>(&QComboBox::activated), this,
          [this](int i) { emit ZoomChosen(ZoomBox->itemData(i).toReal()); });
  connect(&calc_, &TCalculator::SettingsChanged, this, &TSettingsTab::ShowSettings);
}

QList<QWidget*> TSettingsTab::FocusControls() const {
  return {KeysRadio, IndiRadio, KeysGroup->KeysComboBox, SpeedUpDown, ZoomBox};
}

void TSettingsTab::ShowZoom(qreal zoom) {
  const int i = ZoomBox->findData(zoom);
  if (i >= 0) ZoomBox->setCurrentIndex(i);
}

void TSettingsTab::KeysRadioClick(int index) {
  if (!showing_) calc_.SetKeyNotation(index);
}

void TSettingsTab::IndiRadioClick(int index) {
  if (!showing_) calc_.SetHexDisplay(index);
}

void TSettingsTab::SpeedUpDownClick(int ms) {
  if (!showing_) calc_.SetSpeed(ms);
}

void TSettingsTab::SaveOpsButtonClick() { calc_.Files().SaveSettingsFile(); }

void TSettingsTab::ShowSettings() {
  showing_ = true;
  const TSettings& s = calc_.Settings();
  KeysRadio->SetItemIndex(s.KeyNotation);
  IndiRadio->SetItemIndex(s.HexDisplay);
  KeysGroup->RefillHotKeys();
  // The key list draws the keys' current faces.
  KeysGroup->KeysComboBox->update();
  if (SpeedUpDown->value() != s.Speed) SpeedUpDown->setValue(s.Speed);
  showing_ = false;
}

void TSettingsTab::NameForAssistiveTools() {
  SpeedUpDown->setAccessibleName(QStringLiteral("Скорость работы, мс на такт"));
  LabelFields(this);
  // The entries of the key list are pictures: they read as the keys' names.
  TKeysComboBox* list = KeysGroup->KeysComboBox;
  for (int tag = 0; tag < list->count() && tag < keys::Count; ++tag)
    list->setItemData(tag, QString::fromUtf8(keys::Key(tag).Face.Standard), Qt::AccessibleTextRole);
}
