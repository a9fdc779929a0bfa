// The settings service: a per-user store of text values, written in batches.
#pragma once
#include <optional>
#include <string>

namespace zb {

// The stored file could not be written: which file, and why in the system's words.
struct SaveFailure {
    std::string file;
    std::string reason;
};

// Per-user store of text values addressed by section and key (application "Zimbrool").
class SettingsStore {
public:
    virtual ~SettingsStore() = default;
    virtual std::string read(const std::string& section, const std::string& key,
                             const std::string& fallback) const = 0;
    // Durable when it returns, unless a batch is open: then durable at its commit.
    virtual void write(const std::string& section, const std::string& key,
                       const std::string& value) = 0;
    // Opens a batch: the writes until commit() reach the stored file together, in one step,
    // so a crash or a kill leaves all of them or none.
    virtual void beginBatch() {}
    virtual void commit() {}
    // Set once a write or a commit did not reach the stored file (a read-only folder, a full
    // disk); the file is then left as it was.
    virtual std::optional<SaveFailure> saveFailure() const { return std::nullopt; }
};

// A batch for the life of a scope: a whole table is saved, or nothing of it.
class SettingsBatch {
public:
    explicit SettingsBatch(SettingsStore& store) : store_(store) { store_.beginBatch(); }
    ~SettingsBatch() { store_.commit(); }
    SettingsBatch(const SettingsBatch&) = delete;
    SettingsBatch& operator=(const SettingsBatch&) = delete;

private:
    SettingsStore& store_;
};

} // namespace zb
