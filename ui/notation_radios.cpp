#include "notation_radios.h"

#include <QButtonGroup>
#include <QRadioButton>

TRadioGroup::TRadioGroup(const QString& caption, const QString& item0, const QString& item1,
                         QWidget* parent)
    : QGroupBox(caption, parent), group_(new QButtonGroup(this)) {
  items_[0] = new QRadioButton(item0, this);
  items_[1] = new QRadioButton(item1, this);
  // The two items one above the other inside the 49-pixel group.
  items_[0]->setGeometry(8, 14, 200, 16);
  items_[1]->setGeometry(8, 30, 200, 16);
  group_->addButton(items_[0], 0);
  group_->addButton(items_[1], 1);
  items_[0]->setChecked(true);
  connect(group_, &QButtonGroup::idToggled, this, [this](int id, bool checked) {
    if (checked) emit Click(id);
  });
}

int TRadioGroup::ItemIndex() const { return group_->checkedId(); }

void TRadioGroup::SetItemIndex(int index) {
  if (index < 0) {
    if (ItemIndex() < 0) return;
    // An exclusive group cannot be emptied by unchecking its item.
    group_->setExclusive(false);
    if (QAbstractButton* b = group_->checkedButton()) {
      const bool blocked = b->blockSignals(true);
      b->setChecked(false);
      b->blockSignals(blocked);
    }
    group_->setExclusive(true);
    return;
  }
  const int want = index > 1 ? 1 : index;
  if (want == ItemIndex()) return;
  items_[want]->setChecked(true);
}
