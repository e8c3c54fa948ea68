// Any bytes as the window's configuration file (qv27.conf): the check answers without a crash
// or a wait and refuses what is past its bound; a value the window writes into an accepted file
// reads back, leaves the other values alone, and the file is accepted again.
#include <unistd.h>

#include <QFile>
#include <QString>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "config_check.h"
#include "fuzz_check.h"

namespace {

std::string folder;  // a scratch folder of this process
unsigned serial = 0;  // a new name for every file: the settings reader caches what it read

QString NextName() { return QString::fromStdString(folder + "/" + std::to_string(++serial) + ".conf"); }

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  const char* tmp = std::getenv("TMPDIR");
  std::string name = std::string(tmp && *tmp ? tmp : "/tmp") + "/config_fuzz.XXXXXX";
  FuzzCheck(::mkdtemp(name.data()) != nullptr, "no scratch folder");
  folder = name;
  std::atexit([] { ::rmdir(folder.c_str()); });
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QString path = NextName();
  {
    QFile f(path);
    FuzzCheck(f.open(QIODevice::WriteOnly), "scratch file");
    FuzzCheck(f.write(reinterpret_cast<const char*>(data), qint64(size)) == qint64(size),
              "scratch write");
  }
  const TConfigRead read = ReadConfigFile(path);
  if (qint64(size) > ConfigMaxBytes) FuzzCheck(!read.Problem.isEmpty(), "a file past the bound taken");
  FuzzCheck(read.Problem == ConfigFileProblem(path), "the check and the reader disagree");
  if (read.Problem.isEmpty()) {
    // What the window writes back (its zoom, its language) into an accepted file is accepted
    // again, holds the new value, and keeps every other value as it was.
    const std::optional<QByteArray> language = ConfigValue(read.Bytes, "Window", "Language");
    const QByteArray written = WithConfigValue(read.Bytes, "Window", "Zoom", "1.5");
    FuzzCheck(ConfigValue(written, "Window", "Zoom") == std::optional<QByteArray>("1.5"),
              "the value written is not read back");
    FuzzCheck(ConfigValue(written, "Window", "Language") == language, "another value changed");
    const QString again = NextName();
    {
      QFile f(again);
      FuzzCheck(f.open(QIODevice::WriteOnly) && f.write(written) == written.size(), "rewrite");
    }
    FuzzCheck(written.size() > ConfigMaxBytes || ConfigFileProblem(again).isEmpty(),
              "settings written into an accepted file are refused");
    QFile::remove(again);
  }
  QFile::remove(path);
  return 0;
}
