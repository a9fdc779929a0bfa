// The settings service: a per-user store of text values, written in batches; the grammar of
// the values stored in it, and saving settings as one batch.
#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace zb {

struct Engine;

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

// Every stored flag and number has one grammar, whoever stores it: a flag is "True" or
// "False", a number its decimal digits with an optional sign. A reader takes a flag in any
// letter case; any other text (a hand edit) is no value, and the caller keeps its default.
std::string storedFlagText(bool on);
std::optional<bool> storedFlag(const std::string& text);
std::string storedNumberText(int64_t n);
// A whole number from lo to hi; blanks, a fraction or an exponent make the text no number.
std::optional<int64_t> storedNumber(const std::string& text, int64_t lo, int64_t hi);

// Runs writes to the settings store as one batch, so a table reaches the file whole or not at
// all. When the file cannot be written the player is told once per run, with the file and
// the reason; play goes on and the file stays as it was.
void SaveSettings(Engine& e, const std::function<void()>& writes);

} // namespace zb
