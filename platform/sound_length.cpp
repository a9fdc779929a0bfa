// A sound file's length read from its header, and the bounds on decoded sound effects.
#include "platform/sound_length.h"

#include <algorithm>
#include <fstream>

#include "core/limits.h"
#include "platform/files.h"

namespace zb {

namespace {

uint64_t littleEndian(const std::string& bytes, size_t at, size_t n)
{
    uint64_t v = 0;
    for (size_t i = n; i-- > 0;)
        v = v << 8 | static_cast<unsigned char>(bytes[at + i]);
    return v;
}

std::string readAt(std::ifstream& in, uint64_t at, size_t n)
{
    std::string bytes(n, '\0');
    in.clear();
    in.seekg(static_cast<std::streamoff>(at));
    in.read(bytes.data(), static_cast<std::streamsize>(n));
    bytes.resize(static_cast<size_t>(std::max<std::streamsize>(in.gcount(), 0)));
    return bytes;
}

// The chunks of a RIFF WAVE file: "fmt " says the frame and the rate, "data" the samples.
std::optional<double> waveSeconds(std::ifstream& in, uint64_t fileSize)
{
    constexpr int kMostChunks = 64; // a real file has a handful before its data
    uint64_t at = 12, rate = 0, bitsPerFrame = 0;
    for (int k = 0; k < kMostChunks && at + 8 <= fileSize; ++k) {
        const std::string head = readAt(in, at, 8);
        if (head.size() < 8)
            return std::nullopt;
        const uint64_t size = littleEndian(head, 4, 4);
        const std::string id = head.substr(0, 4);
        if (id == "fmt ") {
            const std::string fmt = readAt(in, at + 8, 16);
            if (fmt.size() < 16)
                return std::nullopt;
            const uint64_t channels = littleEndian(fmt, 2, 2);
            const uint64_t bits = littleEndian(fmt, 14, 2);
            rate = littleEndian(fmt, 4, 4);
            // Compressed formats say 4 bits or none: count them as the densest, 4 bits.
            bitsPerFrame = channels * std::max<uint64_t>(bits, 4);
        } else if (id == "data") {
            if (rate == 0 || bitsPerFrame == 0)
                return std::nullopt;
            const uint64_t bytes = std::min(size, fileSize - (at + 8));
            const uint64_t wholeFrames = bytes * 8 / bitsPerFrame;
            return static_cast<double>(wholeFrames) / static_cast<double>(rate);
        }
        at += 8 + size + (size & 1);
    }
    return std::nullopt;
}

// An Ogg stream: the rate is in the first packet, the length in the last page's granule.
std::optional<double> oggSeconds(std::ifstream& in, uint64_t fileSize)
{
    const std::string first = readAt(in, 0, 27 + 255 + 19);
    if (first.size() < 28)
        return std::nullopt;
    const size_t packet = 27 + static_cast<unsigned char>(first[26]);
    if (first.size() < packet + 16)
        return std::nullopt;
    uint64_t rate = 0;
    if (first.compare(packet, 7, "\x01vorbis") == 0)
        rate = littleEndian(first, packet + 12, 4);
    else if (first.compare(packet, 8, "OpusHead") == 0)
        rate = 48000; // Opus granules count at 48 kHz whatever the input rate
    if (rate == 0)
        return std::nullopt;
    constexpr uint64_t kTail = 64 << 10; // a page is at most 65,307 bytes
    const uint64_t from = fileSize > kTail ? fileSize - kTail : 0;
    const std::string tail = readAt(in, from, static_cast<size_t>(fileSize - from));
    for (size_t at = tail.rfind("OggS"); at != std::string::npos && at > 0;
         at = tail.rfind("OggS", at - 1)) {
        if (at + 14 > tail.size())
            continue;
        const uint64_t granule = littleEndian(tail, at + 6, 8);
        if (granule != ~uint64_t(0)) // -1: no packet ends on this page
            return static_cast<double>(granule) / static_cast<double>(rate);
    }
    return std::nullopt;
}

} // namespace

std::optional<double> SoundSeconds(const std::string& path)
{
    if (!isReadableFile(path, kSoundFileBytes))
        return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    if (!in || size < 12)
        return std::nullopt;
    const std::string head = readAt(in, 0, 12);
    if (head.size() < 12)
        return std::nullopt;
    if (head.compare(0, 4, "RIFF") == 0 && head.compare(8, 4, "WAVE") == 0)
        return waveSeconds(in, static_cast<uint64_t>(size));
    if (head.compare(0, 4, "OggS") == 0)
        return oggSeconds(in, static_cast<uint64_t>(size));
    return std::nullopt;
}

std::string EffectBudget::take(uintmax_t bytes)
{
    const auto limit =
        static_cast<uintmax_t>(kEffectSeconds * static_cast<double>(bytesPerSecond_));
    if (bytes > limit)
        return "it lasts more than the " + std::to_string(static_cast<int>(kEffectSeconds)) +
               " s a sound effect may";
    if (bytes > kEffectsDecodedBytes - used_)
        return "the sound effects together would take more than the " +
               std::to_string(kEffectsDecodedBytes >> 20) + " MB they may decoded";
    used_ += bytes;
    return {};
}

std::string EffectBudget::takeSeconds(double seconds)
{
    // Past the bound in any case; kept from overflowing the conversion.
    const double most = static_cast<double>(kEffectsDecodedBytes) * 2;
    return take(static_cast<uintmax_t>(
        std::min(most, std::max(0.0, seconds) * static_cast<double>(bytesPerSecond_))));
}

} // namespace zb
