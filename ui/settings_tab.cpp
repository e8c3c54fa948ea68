#include "settings_tab.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>

#include "key_map_editor.h"
#include "notation_radios.h"

TSettingsTab::TSettingsTab(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("OpsTab"));

  SpeedGroup = new QGroupBox(QStringLiteral("Скорость работы"), this);
  SpeedGroup->setObjectName(QStringLiteral("SpeedGroup"));
  SpeedGroup->setGeometry(16, 194, 305, 49);  // below the key map with its warning line

  // The edit (57 wide at 8, 17) and the up-down arrows (24 wide at 65, 17) are one spin box.
  SpeedUpDown = new QSpinBox(SpeedGroup);
  SpeedUpDown->setObjectName(QStringLiteral("SpeedUpDown"));
  SpeedUpDown->setGeometry(8, 17, 57 + 24, 21);
  SpeedUpDown->setRange(0, 5000);
  SpeedUpDown->setSingleStep(10);
  SpeedUpDown->setWrapping(false);
  SpeedUpDown->setValue(10);
  SpeedEdit = SpeedUpDown->findChild<QLineEdit*>();
  SpeedEdit->setObjectName(QStringLiteral("SpeedEdit"));
  SpeedEdit->setReadOnly(true);

  SpeedLabel = new QLabel(QStringLiteral("мс на такт"), SpeedGroup);
  SpeedLabel->setObjectName(QStringLiteral("SpeedLabel"));
  SpeedLabel->move(95, 20);
  SpeedLabel->adjustSize();

  connect(SpeedUpDown, qOverload<int>(&QSpinBox::valueChanged), this,
          &TSettingsTab::SpeedUpDownClick);

  SaveOpsButton = new QPushButton(QStringLiteral("Сохранить в QV27.qv"), this);
  SaveOpsButton->setObjectName(QStringLiteral("SaveOpsButton"));
  SaveOpsButton->setGeometry(200, 328, 129, 25);
}

int TSettingsTab::Speed() const { return SpeedUpDown->value(); }

void TSettingsTab::SetSpeed(int ms) {
  const QSignalBlocker block(SpeedUpDown);
  SpeedUpDown->setValue(ms);
}

void TSettingsTab::CreateKeyControls(TKeyMap& map, std::function<QPixmap(int tag)> face,
                                     std::function<void(int)> setSaved) {
  KeysRadio = new TRadioGroup(QStringLiteral("Обозначения клавиш"), QStringLiteral("Стандартные"),
                              QStringLiteral("Альтернативные"), this);
  KeysRadio->setObjectName(QStringLiteral("KeysRadio"));
  KeysRadio->setGeometry(16, 8, 305, 49);
  IndiRadio = new TRadioGroup(QStringLiteral("Индикация HEX цифр"), QStringLiteral("Стандартная"),
                              QStringLiteral("Альтернативная"), this);
  IndiRadio->setObjectName(QStringLiteral("IndiRadio"));
  IndiRadio->setGeometry(16, 64, 305, 49);
  KeysGroup = new TKeyMapEditor(map, std::move(face), std::move(setSaved), this);
  KeysGroup->setGeometry(16, 120, 305, 67);
}
