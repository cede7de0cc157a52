// Where the game finds the files it ships with, how it writes its own, and the checked
// file-system calls it makes on the files it is given. The asset folder holds
// lang/strings-xx.xml and data/*.json. It is found at run time beside the executable, so an
// installed game and a build tree each use their own: HILLDASH_ASSETS when set, else the
// installed data folder relative to the executable (bin/../share/hilldash), else the build
// tree's link "assets" next to the executable. Files the game writes in its data folder are
// replaced whole, never edited in place, so a crash leaves the old content or the new one. Every
// call here reports a failure (a name too long, a loop of symbolic links, a folder that may not
// be read) as a message that names the path, never as an exception.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

/// The folder of the shipped assets (no trailing slash); empty when none can be found.
std::string AssetsDir();

/// The folder holding the running executable (no trailing slash); empty when unknown.
std::string ExecutableDir();

/// Replaces the file at path with contents: writes path + ".tmp" beside it, flushes it to the
/// disk, then renames it over path. On failure the old file is untouched, the temporary file
/// is removed, error gets a one-line reason and the result is false.
bool ReplaceFile(const std::string& path, std::string_view contents, std::string& error);

/// Makes sure dir is a folder, creating it (and its parents) when missing. Empty when it is
/// one; otherwise why not, naming dir ("cannot create the data folder DIR: File name too long").
std::string PrepareFolder(const std::string& dir, const std::string& what);

/// The bytes of a file, or why it could not be read.
struct FileText {
    std::optional<std::string> text;  ///< the whole content when it could be read
    std::string error;                ///< "is a folder", "is larger than N bytes", ...
    bool missing = false;             ///< true when nothing at all is at the path
};

/// Reads the file at path whole when it is a regular file of at most maxBytes. It never waits
/// and never throws: a FIFO, a device, a folder or a symbolic link to one is refused at once,
/// and a file larger than maxBytes is refused before any of it is read. Readers pass a cap that
/// suits their own file (a few kilobytes for a version file, a megabyte for a language file).
FileText ReadTextFile(const std::string& path, size_t maxBytes);

}  // namespace platform
