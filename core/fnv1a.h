// The one 64-bit FNV-1a hash: replays fingerprint game states and MOD files with it.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace zb {

class Fnv1a {
public:
    void addBytes(const void* data, size_t size)
    {
        const auto* p = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < size; ++i)
            h_ = (h_ ^ p[i]) * 0x100000001b3ull;
    }
    // The bytes of a plain value, as they lie in memory.
    template <typename T>
    void add(const T& v)
    {
        unsigned char bytes[sizeof(T)];
        std::memcpy(bytes, &v, sizeof(T));
        addBytes(bytes, sizeof(T));
    }
    uint64_t value() const { return h_; }

private:
    uint64_t h_ = 0xcbf29ce484222325ull;
};

} // namespace zb
