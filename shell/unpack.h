// Unpacking an archive, or copying a MOD folder, into a scratch folder with every entry checked
// against the limits: its path, its kind, the count, the sizes and the packing ratio.
#pragma once
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace zb {

class Archives;

// The limits every entry of an archive, or every file of a MOD being packed, counts against,
// and the paths seen, folded to one letter case. lead names an entry in a refusal.
class EntryLedger {
public:
    explicit EntryLedger(std::string lead = "the archive entry ") : lead_(std::move(lead)) {}
    // parts: the entry's checked path; isFile: a file, else a folder.
    void add(const std::string& name, const std::vector<std::string>& parts, bool isFile);
    // The reason an entry that has unpacked so far must stop; "" when it may go on.
    std::string unpacking(int64_t unpacked, int64_t packed) const;
    void finished(int64_t unpacked) { unpackedBefore_ += unpacked; }

private:
    struct Seen {
        std::string path;
        bool file;
    };
    std::string lead_;
    int entries_ = 0;
    int64_t unpackedBefore_ = 0;
    std::map<std::string, Seen> seen_;
};

// Unpacks archive into the folder into; a Refusal names the first entry refused and why.
void UnpackArchive(Archives& archives, const std::string& archive,
                   const std::filesystem::path& into);
// A MOD folder given as a folder: copied into into with the same limits as an archive's
// entries.
void CopyFolder(const std::filesystem::path& source, const std::filesystem::path& into);

} // namespace zb
