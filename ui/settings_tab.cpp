/*
 * Builds the settings page and keeps it in step with the calculator's settings, which live in the
 * core. A change made by the user goes from the control through its handler into the core. When
 * the calculator signals SettingsChanged, ShowSettings copies the settings back into the controls,
 * with showing_ raised so that the handlers don't send the same values round again. Zoom and
 * language stay outside this circle: a zoom choice leaves as a signal, and a chosen language is
 * remembered for the next start.
 */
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
#include "catalogue.h"
#include "window_language.h"
#include "zoom.h"

TSettingsTab::TSettingsTab(TCalculator& calc, const TShownPictures& pictures, QWidget* parent)
    : QWidget(parent), calc_(calc) {
  setObjectName(QStringLiteral("OpsTab"));

  keysRadio_ = new TRadioGroup(tr("Обозначения клавиш"), tr("Стандартные"),
                               tr("Альтернативные"), this);
  keysRadio_->setObjectName(QStringLiteral("KeysRadio"));
  keysRadio_->setGeometry(16, 8, 305, 49);
  indiRadio_ = new TRadioGroup(tr("Индикация HEX цифр"), tr("Стандартная"),
                               tr("Альтернативная"), this);
  indiRadio_->setObjectName(QStringLiteral("IndiRadio"));
  indiRadio_->setGeometry(16, 64, 305, 49);
  // The callback holds pictures by reference, so that object has to live as long as the editor can
  // call it.
  keysGroup_ = new TKeyMapEditor(
      calc_, [&pictures](int tag) { return pictures.Face(tag); }, this);
  keysGroup_->setGeometry(16, 120, 305, 67);
  keysGroup_->KeysComboBox->setCurrentIndex(0);

  speedGroup_ = new QGroupBox(tr("Скорость работы"), this);
  speedGroup_->setObjectName(QStringLiteral("SpeedGroup"));
  speedGroup_->setGeometry(16, 194, 305, 49);  // below the key map with its warning line

  // The edit (57 wide at 8, 17) and the up-down arrows (24 wide at 65, 17) are one spin box.
  speedUpDown_ = new QSpinBox(speedGroup_);
  speedUpDown_->setObjectName(QStringLiteral("SpeedUpDown"));
  speedUpDown_->setGeometry(8, 17, 57 + 24, 21);
  speedUpDown_->setRange(MinSpeed, MaxSpeed);
  speedUpDown_->setSingleStep(10);
  speedUpDown_->setWrapping(false);
  // The spin box creates and owns its line edit; the pointer is borrowed from it for the name and
  // for SpeedEdit().
  speedEdit_ = speedUpDown_->findChild<QLineEdit*>();
  speedEdit_->setObjectName(QStringLiteral("SpeedEdit"));
  // A typed speed takes effect on Enter or when the field is left, not digit by digit.
  speedUpDown_->setKeyboardTracking(false);

  speedLabel_ = new QLabel(tr("мс на такт"), speedGroup_);
  speedLabel_->setObjectName(QStringLiteral("SpeedLabel"));
  speedLabel_->move(95, 20);
  speedLabel_->adjustSize();

  zoomGroup_ = new QGroupBox(tr("Масштаб"), this);
  zoomGroup_->setObjectName(QStringLiteral("ZoomGroup"));
  zoomGroup_->setGeometry(16, 250, 305, 49);  // below the speed group
  zoomBox_ = new QComboBox(zoomGroup_);
  zoomBox_->setObjectName(QStringLiteral("ZoomBox"));
  zoomBox_->setGeometry(8, 17, 81, 21);
  zoomBox_->setAccessibleName(tr("Масштаб"));
  // Each entry carries its factor as item data beside the rounded text, so a factor of 1.5 reads
  // "150 %" and handlers never parse the text.
  for (int i = 0; i < zoom::Steps; ++i) {
    const qreal z = zoom::Min + i * zoom::Step;
    zoomBox_->addItem(QStringLiteral("%1 %").arg(qRound(z * 100)), z);
  }
  zoomLabel_ = new QLabel(tr("Ctrl+=, Ctrl+-, Ctrl+0, Ctrl+колесо"), zoomGroup_);
  zoomLabel_->setObjectName(QStringLiteral("ZoomLabel"));
  zoomLabel_->move(95, 20);
  zoomLabel_->adjustSize();

  // The window's language, kept with its zoom in qv27.conf; it takes effect at the next start.
  languageGroup_ = new QGroupBox(tr("Язык / Language"), this);
  languageGroup_->setObjectName(QStringLiteral("LanguageGroup"));
  languageGroup_->setGeometry(16, 304, 178, 46);  // below the zoom, beside the save button
  languageBox_ = new QComboBox(languageGroup_);
  languageBox_->setObjectName(QStringLiteral("LanguageBox"));
  languageBox_->setGeometry(8, 17, 97, 21);
  languageBox_->setAccessibleName(tr("Язык / Language"));
  // The language's number is stored as item data, so the lookup below goes by language and not by
  // position in the list.
  for (TLanguage language : Languages)
    languageBox_->addItem(QString::fromUtf8(LanguageName(language)), int(language));
  languageBox_->setCurrentIndex(languageBox_->findData(int(CurrentLanguage())));
  languageNote_ = new QLabel(languageGroup_);
  languageNote_->setObjectName(QStringLiteral("LanguageNote"));
  languageNote_->setGeometry(110, 14, 64, 30);
  languageNote_->setWordWrap(true);
  languageNote_->setToolTip(tr("Язык сменится при следующем запуске."));

  saveOpsButton_ = new QPushButton(tr("Сохранить в QV27.qv"), this);
  saveOpsButton_->setObjectName(QStringLiteral("SaveOpsButton"));
  saveOpsButton_->setGeometry(200, 328, 129, 25);

  // The first fill comes before the connections, so nothing is reported while the page is being
  // built.
  ShowSettings();
  connect(keysRadio_, &TRadioGroup::Click, this, &TSettingsTab::KeysRadioClick);
  connect(indiRadio_, &TRadioGroup::Click, this, &TSettingsTab::IndiRadioClick);
  connect(speedUpDown_, qOverload<int>(&QSpinBox::valueChanged), this,
          &TSettingsTab::SpeedUpDownClick);
  connect(saveOpsButton_, &QPushButton::clicked, this, &TSettingsTab::SaveOpsButtonClick);
  // activated comes from the user's choice and not from setCurrentIndex, which lets ShowZoom move
  // the selection without emitting ZoomChosen.
  connect(zoomBox_, qOverload<int>(&QComboBox::activated), this,
          [this](int i) { emit ZoomChosen(zoomBox_->itemData(i).toReal()); });
  connect(&calc_, &TCalculator::SettingsChanged, this, &TSettingsTab::ShowSettings);
  connect(languageBox_, qOverload<int>(&QComboBox::activated), this,
          &TSettingsTab::LanguageBoxClick);
}

// Stores the choice at once but leaves the running window alone. Going back to the language
// already in use clears the note, since the next start then changes nothing.
void TSettingsTab::LanguageBoxClick(int index) {
  const TLanguage chosen = TLanguage(languageBox_->itemData(index).toInt());
  window_language::Remember(chosen);
  // The texts shown stay until the next start; the note says so in the chosen language.
  languageNote_->setText(chosen == CurrentLanguage()
                             ? QString()
                             : QString::fromUtf8(TextIn(chosen, TText::LanguageNextStart).c_str()));
}

QList<QWidget*> TSettingsTab::FocusControls() const {
  return {keysRadio_, indiRadio_, keysGroup_->KeysComboBox, speedUpDown_, zoomBox_,
          languageBox_};
}

// A factor that matches no entry gives -1 from findData, and the selection stays where it was.
void TSettingsTab::ShowZoom(qreal zoom) {
  const int i = zoomBox_->findData(zoom);
  if (i >= 0) zoomBox_->setCurrentIndex(i);
}

// Drops the click while ShowSettings is setting the group; the two handlers below do the same.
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

// Setting a control can call its handler before the setter returns, as setValue does through
// valueChanged. The flag therefore has to be up before the first control is touched and down after
// the last one.
void TSettingsTab::ShowSettings() {
  showing_ = true;
  const TSettings& s = calc_.Core().Settings();
  keysRadio_->SetItemIndex(s.KeyNotation);
  indiRadio_->SetItemIndex(s.HexDisplay);
  keysGroup_->RefillHotKeys();
  // The key list draws the keys' current faces.
  keysGroup_->KeysComboBox->update();
  // Setting an equal value would still rewrite the field and lose a number the user is halfway
  // through typing.
  if (speedUpDown_->value() != s.Speed) speedUpDown_->setValue(s.Speed);
  showing_ = false;
}

void TSettingsTab::NameForAssistiveTools() {
  speedUpDown_->setAccessibleName(tr("Скорость работы, мс на такт"));
  LabelFields(this);
  // The entries of the key list are pictures: they read as the keys' names.
  TKeysComboBox* list = keysGroup_->KeysComboBox;
  // The row in the list doubles as the key's tag; the loop stops at the shorter of the list and
  // the key table.
  for (int tag = 0; tag < list->count() && tag < keys::Count; ++tag)
    list->setItemData(tag, QString::fromUtf8(keys::Key(tag).Face.Standard), Qt::AccessibleTextRole);
}
