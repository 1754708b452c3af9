/*
 * WriteFileAtomically runs a FileReplacement through Begin, Write and Commit in that order and
 * stops at the first step that fails. ReadWholeFile opens the file at its end to learn the size,
 * then reads from the start.
 */
#include "AtomicFile.h"

#include <filesystem>
#include <fstream>
#include <system_error>

#include "core/FileReplacement.h"

namespace koltra {

bool WriteFileAtomically(const std::string& path, std::string_view bytes, std::string* error) {
  FileReplacement file;
  if (file.Begin(path) && file.Write(bytes) && file.Commit()) return true;
  // The FileReplacement's destructor then removes any temporary file.
  if (error) *error = file.Error();
  return false;
}

bool ReadWholeFile(const std::string& path, std::string& bytes) {
  std::error_code ec;
  // A folder is refused before it is opened; a failed check counts as not a folder.
  if (std::filesystem::is_directory(path, ec)) return false;
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  if (!in) return false;
  std::streamoff size = in.tellg();
  // tellg gives -1 when the position cannot be told.
  if (size < 0) return false;
  bytes.resize(static_cast<std::size_t>(size));
  in.seekg(0);
  in.read(bytes.data(), size);
  // A file that shrank while being read keeps what was there.
  bytes.resize(static_cast<std::size_t>(in.gcount()));
  // A short read sets eof and fail but not bad, so only a real read error returns false.
  return !in.bad();
}

}  // namespace koltra
