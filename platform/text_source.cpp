/*
 * Answers reads and existence checks from held texts first and the disk otherwise, with free
 * functions that let callers pass no source at all.
 */
#include "platform/text_source.h"

#include "platform/files.h"

namespace zb {

std::optional<std::string> DiskTexts::read(const std::string& path) const
{
    return readTextFileBytes(path);
}

bool DiskTexts::exists(const std::string& path) const
{
    return pathExists(path);
}

std::optional<std::string> HeldTexts::read(const std::string& path) const
{
    const auto it = held_.find(path);
    return it != held_.end() ? std::optional<std::string>(it->second) : DiskTexts::read(path);
}

// Must agree with read: a held path exists even when the disk has no such file.
bool HeldTexts::exists(const std::string& path) const
{
    return held_.count(path) > 0 || DiskTexts::exists(path);
}

std::optional<std::string> ReadText(const TextSource* source, const std::string& path)
{
    return source ? source->read(path) : readTextFileBytes(path);
}

bool TextExists(const TextSource* source, const std::string& path)
{
    return source ? source->exists(path) : pathExists(path);
}

} // namespace zb
