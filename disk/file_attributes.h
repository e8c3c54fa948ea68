// What a replacement takes over from the file it replaces, besides the contents.
#pragma once

#include <sys/stat.h>

namespace disk {

// The old file's owner and group where the process may give them (root may; a user may keep
// a group of theirs); otherwise the new file belongs to whoever saves.
void KeepOwner(int fd, const struct stat& old);

// Makes the extended attributes of the file open at `to` those of the file open at `from`:
// each of the old one's is set (the access ACL, system.posix_acl_access, among them), and one
// the new file got that the old one lacks (an ACL inherited from the folder) is removed. The
// security labels (security.*) belong to the system's policy: carried where it allows, never
// a reason to fail. False with the error where an attribute cannot be read or carried.
// Setting an ACL sets the permission bits it stands for; set them after this.
bool CopyAttributes(int from, int to, int& error);

}  // namespace disk
