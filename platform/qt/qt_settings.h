// The settings store on the desktop: QSettings in INI format, written in atomic batches.
#pragma once
#include <QString>
#include <memory>
#include <optional>

#include "platform/settings.h"

class QSettings;

namespace zb {

// QSettings in INI format. The default file is the user's (application "Zimbrool").
class QtSettingsStore : public SettingsStore {
public:
    QtSettingsStore();
    explicit QtSettingsStore(const QString& iniFile);
    ~QtSettingsStore() override;
    std::string read(const std::string& section, const std::string& key,
                     const std::string& fallback) const override;
    void write(const std::string& section, const std::string& key,
               const std::string& value) override;
    // QSettings rewrites its whole file through a temporary file and a rename, so one sync
    // per batch makes the batch atomic.
    void beginBatch() override;
    void commit() override;
    std::optional<SaveFailure> saveFailure() const override { return failure_; }

private:
    void sync();

    std::unique_ptr<QSettings> settings_;
    int batchDepth_ = 0;
    std::optional<SaveFailure> failure_;
};

} // namespace zb
