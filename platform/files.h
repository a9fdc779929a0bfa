// File helpers: "\" paths resolved case-insensitively, checks before a file is opened, and
// the one atomic write.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zb {

// Turns a path written with "\" (as MOD files are) into a real path: separators become "/",
// and a component that does not exist with its exact case is matched case-insensitively. A
// path that exists as written is kept as it is.
std::string resolvePath(const std::string& path);

// A name written in a MOD's file ("data\game.txt") inside a folder that is a real path: the
// folder is kept as it is, even where its names hold a "\"; only the name's separators become
// "/", and its components are matched as resolvePath matches them.
std::string resolveInside(const std::string& folder, const std::string& name);

// A name written in a MOD's files inside the MOD's folder as the game keeps it (modPath: the
// catalogue's folder and one separator): the folder resolved as resolvePath resolves a real
// path, the name by resolveInside. Every path to a MOD's file is made here.
std::string resolveModFile(const std::string& modPath, const std::string& name);

// The last name of a real path ("Zorbleflux" of "mods/Zorbleflux/"): a trailing "/" aside.
std::string lastName(const std::string& path);
// Whether two names are the same letters, ignoring ASCII case.
bool equalsIgnoringCase(std::string_view a, std::string_view b);

// Whether a relative name written with "\" or "/" climbs above the folder it starts in: its ".."
// parts outnumber the folders before them ("a/../b" stays, "a/../../b" climbs).
bool climbsOut(const std::string& relative);

// Whether path names a regular file of at most maxBytes. Checked before a file named by a MOD
// or the settings is opened: a pipe or a device would block the reader or never end. A name
// with a NUL byte names no file (the system would read the name only up to the NUL).
bool isReadableFile(const std::string& path, uintmax_t maxBytes);

// Whether anything exists at path (a file, a folder, a device): an optional MOD file that is
// there must be read, and fail if it cannot be.
bool pathExists(const std::string& path);

// Whether path is a symbolic link (to anything, or to nothing).
bool isSymbolicLink(const std::string& path);

// Whole file as UTF-8 (decodeText, platform/text_decoding.h); nullopt when it cannot be read
// or is not a regular file of at most kDataFileBytes.
std::optional<std::string> readTextFile(const std::string& path);
// The same file's bytes as they are.
std::optional<std::string> readTextFileBytes(const std::string& path);

// The first n bytes of a file (fewer when it is shorter or cannot be read).
std::string fileHead(const std::string& path, size_t n);

// Whether the file is a BMP of uncompressed rows with fewer bytes than its header says its
// rows take (saved or copied incompletely): decoded, its missing rows would show garbage.
bool isCutBmp(const std::string& path);

// Whether files can be created in the folder.
bool isWritableFolder(const std::string& path);

// Removes the file if it is a regular one (never a folder); false when nothing was removed.
bool removeFile(const std::string& path);

// The one way a file is written in place: a temporary beside path, of a fresh, unguessable
// name and created exclusively, so nothing already there (a link planted beside the file) is
// written through; commit() flushes it to the disk and renames it to path, so a crash leaves
// old or new, never over anything but a file or a link (a device or a folder stays). Removed
// if it is not committed.
class AtomicFile {
public:
    explicit AtomicFile(const std::string& path);
    ~AtomicFile();
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;

    // The temporary to write; -1 when it could not be made (error() says why).
    int fd() const { return fd_; }
    // False, the temporary removed, when it cannot be flushed, closed or renamed.
    bool commit();
    // The errno of the last failure, or 0.
    int error() const { return error_; }

private:
    std::string path_, temp_;
    int fd_ = -1;
    int error_ = 0;
};

// Writes the bytes through an AtomicFile.
bool writeFileAtomically(const std::string& path, const std::string& bytes);
// The same for a copy of the regular file from, of at most maxBytes, read a chunk at a time.
bool copyFileAtomically(const std::string& from, const std::string& to, uintmax_t maxBytes);

// Why path cannot be rewritten through a temporary file beside it and a rename, in the
// system's words ("Permission denied", "No space left on device"); "" when a trial of that
// succeeds. Leaves the file itself as it is.
std::string writeFailureReason(const std::string& path);

} // namespace zb
