// The face and legend pictures as the calculator face shows them now: the chosen key notation's
// where it has its own picture, the standard one elsewhere. The face, the listing and the key
// list all draw from here, so they never disagree.
#pragma once

#include <QPixmap>

#include "key_pictures.h"
#include "listing_glyphs.h"

class TCalculator;

class TShownPictures {
 public:
  TShownPictures(const TKeyPictures& pictures, const TCalculator& calc)
      : pictures_(pictures), calc_(calc) {}

  // Null where the key has no such picture.
  QPixmap Picture(listing::GlyphKind kind, int column, int row) const;
  QPixmap Face(int column, int row) const {
    return Picture(listing::GlyphKind::Face, column, row);
  }
  QPixmap Face(int tag) const { return Face(tag % 5, tag / 5); }

 private:
  const TKeyPictures& pictures_;
  const TCalculator& calc_;
};
