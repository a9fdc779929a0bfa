// Things that are no regular file of bounded size, made at a path at test time: what every
// reader of a file a MOD or the settings name must refuse, in the engine and in the adapters.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <sys/stat.h>

namespace zb::test {

struct Hostile {
    const char* name;
    std::function<void(const std::string& path, uintmax_t limit)> make;
};
inline const Hostile kHostile[] = {
    {"a named pipe with no writer",
     [](const std::string& p, uintmax_t) { ASSERT_EQ(mkfifo(p.c_str(), 0600), 0); }},
    {"a link to /dev/zero",
     [](const std::string& p, uintmax_t) { std::filesystem::create_symlink("/dev/zero", p); }},
    {"a link to /dev/urandom",
     [](const std::string& p, uintmax_t) { std::filesystem::create_symlink("/dev/urandom", p); }},
    {"a folder", [](const std::string& p, uintmax_t) { std::filesystem::create_directory(p); }},
    {"one byte over the limit",
     [](const std::string& p, uintmax_t limit) {
         std::ofstream(p, std::ios::binary) << "x";
         std::filesystem::resize_file(p, limit + 1); // sparse: costs no disk
     }},
};

} // namespace zb::test
