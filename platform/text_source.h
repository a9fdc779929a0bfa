// Where the readers get a text file's bytes: the disk, or texts held in memory over it, so a
// text being edited is checked before it is saved.
#pragma once
#include <map>
#include <optional>
#include <string>

namespace zb {

class TextSource {
public:
    virtual ~TextSource() = default;
    // The file's bytes; none when it is missing, unreadable or over the data-file size limit.
    virtual std::optional<std::string> read(const std::string& path) const = 0;
    virtual bool exists(const std::string& path) const = 0;
};

// The files as they are on disk.
class DiskTexts : public TextSource {
public:
    std::optional<std::string> read(const std::string& path) const override;
    bool exists(const std::string& path) const override;
};

// Texts held by their real paths; every other path is read from the disk.
class HeldTexts : public DiskTexts {
public:
    void hold(const std::string& path, std::string bytes) { held_[path] = std::move(bytes); }
    std::optional<std::string> read(const std::string& path) const override;
    bool exists(const std::string& path) const override;

private:
    std::map<std::string, std::string> held_;
};

// Reads through the source, or from the disk when it is null.
std::optional<std::string> ReadText(const TextSource* source, const std::string& path);
bool TextExists(const TextSource* source, const std::string& path);

} // namespace zb
