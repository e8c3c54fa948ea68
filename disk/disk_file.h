// Whole files read and written by names as the system keeps them (strings of bytes), in plain
// POSIX. Every failure carries the system's reason (strerror, in the locale's language).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Reads at most `cap` bytes of a regular file or of a symbolic link to one. Anything else (a
// folder, a pipe, a device, a socket) is refused at once ("Is a directory", "Not a regular
// file"): nothing waits for a writer at the other end of a pipe. False with the reason in
// `error` when the file cannot be read.
bool ReadRegularFile(const std::string& path, size_t cap, std::string& bytes, std::string& error);

// A file read against a bound: one byte past it tells a file that is too large from one that
// just fits.
struct TBoundedRead {
  bool Ok = false;        // read; TooLarge may still be set
  bool TooLarge = false;  // longer than the bound: Bytes holds its first `limit` bytes
  std::string Bytes;
  std::string Error;  // why it could not be read
};
TBoundedRead ReadFileWithin(const std::string& path, size_t limit);

struct TWriteResult {
  bool Ok = false;
  bool Existed = false;  // something of that name existed before the save
  std::string Error;     // why it failed, the system's words
};

// How the new file is made before it takes the target's name. Unnamed: it has no name until
// it is complete (O_TMPFILE), and a file system that cannot do that gets a Named one: a
// temporary file `.NAME.XXXXXX` from the start.
enum class TNewFile { Unnamed, Named };

// Replaces the contents of `path` with `bytes` or leaves what stood there as it was, byte for
// byte, with its attributes.
// - The bytes go into a new file beside the target; every write, the sync to the disk and the
//   close are checked, and only a complete file is renamed over the old one. Nothing is left
//   behind on a failure (a full disk, a file-size limit: SIGXFSZ is ignored, so the write
//   fails with "File too large"). A save that was killed may leave a named temporary file;
//   the next save of that file removes such leftovers of the saving user (older than a
//   minute, so that a save going on at the same time is never disturbed).
// - Only a regular file is replaced: a folder, pipe or device of that name is refused, and so
//   is a file a plain write could not open (permission denied, a read-only file system).
// - A symbolic link stays a link: the file at its end is written, or created where a plain
//   write would create it; a loop is refused. A link in a sticky folder that everybody may
//   write is followed only when it belongs to the folder's owner or to the user saving, as
//   the kernel's fs.protected_symlinks has it; otherwise "Permission denied".
// - The replacement keeps the old file's permissions, its extended attributes (its access
//   ACL among them: the save fails with the reason, the old file kept, where they cannot be
//   carried) and its owner and group where the process may give them; a new file gets what
//   a plain write would give it.
// - A hard link is split: the name saved to gets the new contents, the other names keep the
//   old ones. Two saves at once to one file leave one of the two contents, whole.
TWriteResult WriteFileSafely(const std::string& path, std::string_view bytes);
TWriteResult WriteFileSafely(const std::string& path, std::string_view bytes, TNewFile how);
