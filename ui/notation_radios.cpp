/*
 * Keeps a two-way choice in an exclusive button group and reports each new choice through Click,
 * whether it came from the mouse or from code. The group itself holds the state, so no separate
 * index can drift from it. The picture table and name function turn such an index into picture
 * names.
 */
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
  // Moving from item 0 to 1 toggles both buttons, and testing checked leaves one Click(1).
  // Connecting after the initial setChecked keeps construction silent.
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
      // Silences the button's own toggled signal; the earlier blocking state is restored
      // afterwards.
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

const std::vector<TNotationPicture>& NotationPictures() {
  // Built on first call and kept until exit, so the returned reference stays valid.
  static const std::vector<TNotationPicture> list = {
      {"M21", 'M', 2, 1}, {"M11", 'M', 1, 1}, {"M34", 'M', 3, 4}, {"M44", 'M', 4, 4},
      {"Y03", 'Y', 0, 3}, {"Y13", 'Y', 1, 3}, {"Y23", 'Y', 2, 3}, {"B23", 'B', 2, 3},
      {"B33", 'B', 3, 3}, {"B24", 'B', 2, 4}, {"B34", 'B', 3, 4},
  };
  return list;
}

QString NotationPictureName(const TNotationPicture& picture, int selection) {
  const QString name = QString::fromLatin1(picture.Name);
  return selection == 1 ? QStringLiteral("A") + name : name;
}
