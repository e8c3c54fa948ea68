// What a save replaces: the file at the end of any symbolic links, or the name a plain write
// through them would create.
#pragma once

#include <sys/stat.h>

#include <string>

namespace disk {

struct TTarget {
  std::string Path;
  bool Exists = false;
  struct stat Stat {};  // lstat of Path when it exists
};

// Follows symbolic links one at a time, as the system does when it opens a file: a link whose
// file is missing names the file to create, a loop is refused (ELOOP), and a link in a sticky
// folder that everybody may write is followed only when it belongs to the folder's owner or
// to the user saving (EACCES otherwise, the rule of the kernel's fs.protected_symlinks, kept
// whatever that switch says: the save renames, and a rename would not ask the kernel).
bool ResolveTarget(const std::string& name, TTarget& target, int& error);

}  // namespace disk
