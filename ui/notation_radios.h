// A two-item radio group whose choice a program can set, "none" included: the key notation
// (KeysRadio) and the hex-digit display (IndiRadio) of the settings page.
#pragma once

#include <QGroupBox>

class QButtonGroup;
class QRadioButton;

class TRadioGroup : public QGroupBox {
  Q_OBJECT
 public:
  TRadioGroup(const QString& caption, const QString& item0, const QString& item1,
              QWidget* parent = nullptr);

  // 0, 1, or -1 when no item is chosen.
  int ItemIndex() const;
  // Chooses an item as a click would, running Click when the choice changes; -1 (any negative
  // value) clears the choice without running it; values above 1 choose item 1.
  void SetItemIndex(int index);

  QRadioButton* Item(int i) const { return items_[i]; }

 signals:
  // The choice changed, by a click or by SetItemIndex (KeysRadioClick / IndiRadioClick).
  void Click(int index);

 private:
  QButtonGroup* group_;
  QRadioButton* items_[2];
};

#include <vector>

// One picture the key notation swaps: its standard name, and where it shows.
struct TNotationPicture {
  const char* Name;  // "M21", "Y03", "B23" …; the alternative adds a leading "A"
  char Kind;         // 'M' key face, 'Y' F legend, 'B' K legend
  int Column;
  int Row;
};

// The eleven pictures of the key notation, in the order they are loaded.
const std::vector<TNotationPicture>& NotationPictures();

// The picture name for a notation choice: the standard name for 0, "A" + name for 1, and the
// standard name for any other value (no item chosen).
QString NotationPictureName(const TNotationPicture& picture, int selection);
