// The example programs ship as listings too: each listing is what the exporter writes for its
// program file, and reads back to the same program and description.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "listing_test_util.h"
#include "program_file.h"

namespace {

// Called while the test suite is being registered, before any test runs. Sorting by name keeps the
// order of the cases stable.
std::vector<std::string> ExamplePrograms() {
  std::vector<std::string> names;
  for (const QString& name : QDir(QV27_EXAMPLES).entryList({"*.qv"}, QDir::Files, QDir::Name))
    names.push_back(name.toStdString());
  return names;
}

class ExampleListing : public ::testing::TestWithParam<std::string> {};

TEST_P(ExampleListing, IsTheExportOfItsProgramAndReadsBack) {
  const QDir dir(QV27_EXAMPLES);
  const QString name = QString::fromStdString(GetParam());
  const TReadResult read = ReadProgramFile(dir.filePath(name));
  ASSERT_EQ(read.Status, TReadStatus::Ok) << read.Error.toStdString();
  const TFileContents& program = read.Contents;
  // Only the last suffix is replaced, so a.b.qv would pair with a.b.txt. The file is opened
  // without text mode, so line endings count in the comparison too.
  QFile file(dir.filePath(QFileInfo(name).completeBaseName() + ".txt"));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
  const std::string text = file.readAll().toStdString();

  EXPECT_EQ(text, ExportListing(program.Prog, program.ProgDescr, keys::Notation::Standard))
      << "regenerate it with qv27-run --listing";

  // The import starts from the shipped text, not from a fresh export, so the file itself is proved
  // readable.
  const TListingImport imported = ImportListing(text);
  ASSERT_TRUE(imported.Ok) << ListingErrorText(imported.Error);
  EXPECT_EQ(MemoryText(imported.Listing.Prog, TCalcEngine::ProgSize),
            MemoryText(program.Prog, TCalcEngine::ProgSize));
  EXPECT_EQ(TDescrLines(imported.Listing.Descr), program.ProgDescr);
}

INSTANTIATE_TEST_SUITE_P(Shipped, ExampleListing, ::testing::ValuesIn(ExamplePrograms()),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                           // GoogleTest allows no dot in a test name, so the name is cut at the
                           // first one. Program files must therefore differ before their first
                           // dot, or two cases would get the same name.
                           return info.param.substr(0, info.param.find('.'));
                         });

}  // namespace
