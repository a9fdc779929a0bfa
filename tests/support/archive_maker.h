// Archives made at test time, hostile ones included, with libarchive's writer.
#pragma once
#include <archive.h>
#include <archive_entry.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/fakes.h"

namespace zb::test {

// The path and the link target go to libarchive as written, so a test can name places outside the
// folder. For a Folder or a Fifo, bytes is ignored.
struct Entry {
    enum Type { File, Folder, Symlink, Hardlink, Fifo };
    std::string path;
    std::string bytes; // a file's content, a link's target
    Type type = File;
};

// Every file and folder of a folder, under prefix ("Tiny/" puts them in a folder "Tiny").
inline std::vector<Entry> entriesOf(const std::string& folder, const std::string& prefix)
{
    std::vector<Entry> entries;
    for (const auto& f : std::filesystem::recursive_directory_iterator(folder)) {
        // The prefix is joined as text, so it brings its own slash: "Tiny/" and "a/b.txt" give
        // "Tiny/a/b.txt".
        const std::string rel = prefix + std::filesystem::relative(f.path(), folder).string();
        // Folders get a trailing slash, and empty ones are kept too. The iterator's order is
        // unspecified, so tests can't rely on the order of entries.
        entries.push_back(f.is_directory() ? Entry{rel + "/", "", Entry::Folder}
                                           : Entry{rel, readFile(f.path().string())});
    }
    return entries;
}

// format: "zip", "zip-stored" (no compression: a file's bytes lie in the zip as they are),
// "7zip", "tar.gz", "tar.xz", "tar.bz2"; passphrase: an encrypted zip.
inline void writeArchive(const std::string& path, const std::vector<Entry>& entries,
                         const std::string& format = "zip", const std::string& passphrase = {})
{
    archive* a = archive_write_new();
    // This matches "zip" and "zip-stored" but not "7zip", which starts with a digit. Any name not
    // matched here or below becomes a tar.
    if (format.starts_with("zip"))
        archive_write_set_format_zip(a);
    else if (format == "7zip")
        archive_write_set_format_7zip(a);
    else
        archive_write_set_format_pax_restricted(a);
    // The suffix picks the filter that compresses the whole tar stream; a name with none of the
    // three suffixes gets no filter.
    if (format.ends_with(".gz"))
        archive_write_add_filter_gzip(a);
    if (format.ends_with(".xz"))
        archive_write_add_filter_xz(a);
    if (format.ends_with(".bz2"))
        archive_write_add_filter_bzip2(a);
    // Options with the "zip:" prefix address the format module, so the format has to be set before
    // them.
    if (format == "zip-stored")
        archive_write_set_options(a, "zip:compression=store");
    if (!passphrase.empty()) {
        // The passphrase alone encrypts nothing: this option turns encryption on, and the next
        // call supplies the key.
        archive_write_set_options(a, "zip:encryption=traditional");
        archive_write_set_passphrase(a, passphrase.c_str());
    }
    archive_write_open_filename(a, path.c_str());
    for (const Entry& e : entries) {
        archive_entry* entry = archive_entry_new();
        archive_entry_set_pathname(entry, e.path.c_str());
        archive_entry_set_perm(entry, 0644);
        switch (e.type) {
        case Entry::File:
            archive_entry_set_filetype(entry, AE_IFREG);
            // The size belongs to the header, so it must be set before archive_write_header;
            // libarchive drops data beyond the declared size.
            archive_entry_set_size(entry, static_cast<la_int64_t>(e.bytes.size()));
            break;
        case Entry::Folder: archive_entry_set_filetype(entry, AE_IFDIR); break;
        case Entry::Symlink:
            archive_entry_set_filetype(entry, AE_IFLNK);
            archive_entry_set_symlink(entry, e.bytes.c_str());
            break;
        // A hard link is a regular entry that names its target and carries no data of its own.
        case Entry::Hardlink:
            archive_entry_set_filetype(entry, AE_IFREG);
            archive_entry_set_hardlink(entry, e.bytes.c_str());
            break;
        case Entry::Fifo: archive_entry_set_filetype(entry, AE_IFIFO); break;
        }
        archive_write_header(a, entry);
        if (e.type == Entry::File && !e.bytes.empty())
            archive_write_data(a, e.bytes.data(), e.bytes.size());
        archive_entry_free(entry);
    }
    // Closing writes what ends the archive, such as a zip's central directory, without which
    // readers could not list it.
    archive_write_close(a);
    archive_write_free(a);
}

} // namespace zb::test
