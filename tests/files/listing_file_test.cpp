// Listing files on disk: read within the listing's bound, so that a huge file costs no more
// than the bound.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "listing_file.h"

namespace {

// A file is read to one byte past the bound: a huge file is refused, not read as its start.
TEST(ListingFile, HugeFileIsRefused) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  QFile f(dir.filePath("huge.txt"));
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  const QByteArray blanks(1024 * 1024, ' ');
  for (int i = 0; i < 20; ++i) f.write(blanks);
  f.write("\nС/П\n");
  f.close();
  const std::optional<TListingImport> r = ReadListingFile(f.fileName());
  ASSERT_TRUE(r.has_value());
  EXPECT_FALSE(r->Ok);
  EXPECT_EQ(r->Error.TooLong, MaxListingBytes + 1);
}

}  // namespace
