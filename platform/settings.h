#pragma once
#include <string>

namespace zb {

// Per-user store of text values addressed by section and key (application "Zimbrool").
class SettingsStore {
public:
    virtual ~SettingsStore() = default;
    virtual std::string read(const std::string& section, const std::string& key,
                             const std::string& fallback) const = 0;
    // Durable when it returns.
    virtual void write(const std::string& section, const std::string& key,
                       const std::string& value) = 0;
};

} // namespace zb
