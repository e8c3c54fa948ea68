// The configuration file (qv27.conf): read only when regular and within its bound, parsed from
// those bytes, and written with its other lines kept; a file that could not be read is left as
// it is and nothing ever waits on it.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "config_check.h"
#include "print_qt.h"
#include "zoom.h"

namespace {

TEST(ConfigFile, ValuesAreFoundUnderTheirSection) {
  const struct {
    const char* bytes;
    const char* value;  // null: none
  } cases[] = {
      {"[Window]\nZoom=2\n", "2"},
      {"[Window]\r\n Zoom = 1.5 \r\n", "1.5"},
      {"; comment\n[Other]\nZoom=3\n[Window]\nSize=1\nZoom=1.25\n", "1.25"},
      {"Zoom=2\n", nullptr},  // [General], as Qt has it
      {"[Window]\n; Zoom=2\n", nullptr},
      {"[Other]\nZoom=2\n", nullptr},
      {"", nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.bytes);
    const std::optional<QByteArray> v = ConfigValue(c.bytes, "Window", "Zoom");
    EXPECT_EQ(v.has_value(), c.value != nullptr);
    if (v && c.value) EXPECT_EQ(*v, QByteArray(c.value));
  }
}

TEST(ConfigFile, AValueIsSetWithEveryOtherLineKept) {
  const struct {
    const char* before;
    const char* after;
  } cases[] = {
      {"", "[Window]\nZoom=2\n"},
      {"[Window]\nZoom=1\n", "[Window]\nZoom=2\n"},
      {"[Window]\nSize=3\n\n[Other]\nZoom=1\n", "[Window]\nSize=3\nZoom=2\n\n[Other]\nZoom=1\n"},
      {"; mine\n[Other]\na=b", "; mine\n[Other]\na=b\n\n[Window]\nZoom=2\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.before);
    EXPECT_EQ(WithConfigValue(c.before, "Window", "Zoom", "2"), QByteArray(c.after));
    EXPECT_EQ(ConfigValue(WithConfigValue(c.before, "Window", "Zoom", "2"), "Window", "Zoom"),
              QByteArray("2"));
  }
}

class ConfigFileOnDisk : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(home_.isValid());
    savedConfig_ = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home_.path()));
    ASSERT_TRUE(QDir().mkpath(home_.filePath("qv27")));
    ASSERT_EQ(zoom::ConfigPath(), home_.filePath("qv27/qv27.conf"));
  }
  void TearDown() override { qputenv("XDG_CONFIG_HOME", savedConfig_); }
  void Write(const QByteArray& bytes) {
    QFile f(zoom::ConfigPath());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
  }

  QTemporaryDir home_;
  QByteArray savedConfig_;
};

// A pipe, a folder, a huge file or another kind of text: told why, never read further, and
// never rewritten by a zoom change.
TEST_F(ConfigFileOnDisk, WhatCannotBeReadIsToldAndLeftAlone) {
  EXPECT_FALSE(ReadConfigFile(zoom::ConfigPath()).Exists);
  EXPECT_EQ(ReadConfigFile(zoom::ConfigPath()).Problem, QString()) << "none yet: no problem";

  ASSERT_EQ(::mkfifo(QFile::encodeName(zoom::ConfigPath()).constData(), 0644), 0);
  EXPECT_EQ(ReadConfigFile(zoom::ConfigPath()).Problem, "Not a regular file");
  zoom::Remember(2.0);  // no writer at the other end: must not wait
  EXPECT_EQ(zoom::Remembered(), 1.0);
  struct stat st;
  ASSERT_EQ(::stat(QFile::encodeName(zoom::ConfigPath()).constData(), &st), 0);
  EXPECT_TRUE(S_ISFIFO(st.st_mode)) << "left as it was";
  ASSERT_TRUE(QFile::remove(zoom::ConfigPath()));

  Write("[Window]\nZoom=2\n");
  {
    QFile f(zoom::ConfigPath());
    ASSERT_TRUE(f.resize(100 * 1000 * 1000));  // sparse
  }
  const TConfigRead huge = ReadConfigFile(zoom::ConfigPath());
  EXPECT_EQ(huge.Problem, "File too large (more than 65536 bytes)");
  EXPECT_TRUE(huge.Bytes.isEmpty());
  EXPECT_FALSE(zoom::RememberedIn(huge).has_value()) << "its zoom is not taken";
  zoom::Remember(1.5);
  EXPECT_EQ(QFileInfo(zoom::ConfigPath()).size(), 100 * 1000 * 1000);

  Write("\x7f" "ELF\x01\x02");
  EXPECT_EQ(ReadConfigFile(zoom::ConfigPath()).Problem,
            "not a settings file: its lines are not \"name=value\"");
}

TEST_F(ConfigFileOnDisk, TheZoomIsWrittenBesideTheOtherLines) {
  Write("; kept\n[Other]\nx=1\n");
  zoom::Remember(1.75);
  QFile f(zoom::ConfigPath());
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), "; kept\n[Other]\nx=1\n\n[Window]\nZoom=1.75\n");
  EXPECT_EQ(zoom::Remembered(), 1.75);
  EXPECT_EQ(zoom::RememberedIn(ReadConfigFile(zoom::ConfigPath())), 1.75);
}

}  // namespace
