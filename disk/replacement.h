// The new file while a save writes it, and what a killed save may have left of one.
#pragma once

#include <string>

#include "disk_file.h"
#include "posix_util.h"

namespace disk {

// The temporary names beside the target `base`: "." base "." and six letters or digits, as
// mkostemp makes them (the base cut so that the name stays within the system's limit).
std::string TempPrefix(const std::string& base);
bool IsTempName(const std::string& name, const std::string& prefix);

// A temporary file is a leftover once it has not been touched for this long: a save going on
// touches its file at the end of every stage.
constexpr long LeftoverSeconds = 60;

// Removes the leftovers of earlier saves to `base` in `folder` (empty: the current one):
// regular files of the temporary pattern that belong to the saving user and are older than
// LeftoverSeconds. Links, folders and other users' files are left alone.
void RemoveLeftovers(const std::string& folder, const std::string& base);

class TReplacement {
 public:
  TReplacement() = default;
  ~TReplacement();  // a file that did not take the target's place leaves nothing behind
  TReplacement(const TReplacement&) = delete;
  TReplacement& operator=(const TReplacement&) = delete;

  // Creates the file in `folder` for the target `base`: unnamed where asked and the file
  // system can, named otherwise (then with permissions 0600 until the caller sets them).
  bool Create(const std::string& folder, const std::string& base, TNewFile how, int& error);
  int Fd() const { return fd_.Get(); }
  bool NamedFromStart() const { return !temp_.empty(); }

  // Gives the complete file its place: an unnamed one is linked to a temporary name, the file
  // is closed (a file system may report a failed write only then) and renamed over `target`.
  // `linkRefused` tells that the system would not give an unnamed file a name: a named one
  // may still work there.
  bool Replace(const std::string& target, int& error, bool& linkRefused);

 private:
  bool Link(int& error, bool& linkRefused);

  std::string folder_;
  std::string prefix_;
  std::string temp_;  // the temporary name, once there is one
  TFd fd_;
  bool placed_ = false;
};

}  // namespace disk
