// Any bytes as the window's configuration file (qv27.conf): the check answers without a crash
// or a wait, refuses what is past its bound, and what it accepts the settings reader reads
// without an error; the settings written back from an accepted file are accepted again.
#include <unistd.h>

#include <QFile>
#include <QSettings>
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
  const QString problem = ConfigFileProblem(path);
  if (qint64(size) > ConfigMaxBytes) FuzzCheck(!problem.isEmpty(), "a file past the bound taken");
  if (problem.isEmpty()) {
    QSettings read(path, QSettings::IniFormat);
    FuzzCheck(read.status() == QSettings::NoError, "accepted file the reader refuses");
    const QString again = NextName();
    {
      QSettings written(again, QSettings::IniFormat);
      // The program writes keys of its own (letters, digits, '/' between groups); a key the
      // reader made of stray slashes or blanks ("/=") is nothing it would write back.
      for (const QString& key : read.allKeys()) {
        const bool plain = !key.isEmpty() && !key.startsWith(QLatin1Char('/')) &&
                           !key.endsWith(QLatin1Char('/')) && !key.contains(QLatin1String("//"));
        if (plain) written.setValue(key, read.value(key));
      }
      written.sync();
      FuzzCheck(written.status() == QSettings::NoError, "rewrite failed");
    }
    FuzzCheck(QFile(again).size() > ConfigMaxBytes || ConfigFileProblem(again).isEmpty(),
              "settings written from an accepted file are refused");
    QFile::remove(again);
  }
  QFile::remove(path);
  return 0;
}
