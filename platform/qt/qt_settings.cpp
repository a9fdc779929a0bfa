// The settings store on the desktop: QSettings in INI format, written in atomic batches.
#include "platform/qt/qt_settings.h"

#include <QLockFile>
#include <QSettings>

#include "platform/files.h"
#include "platform/qt/qt_text.h"

namespace zb {

namespace {

// A "/" or "\" in a MOD name would nest groups in the INI file.
QString settingsKey(const std::string& section, const std::string& key)
{
    QString group = q(section);
    group.replace('/', '_').replace('\\', '_');
    return group + '/' + q(key);
}

// QSettings locks its file with "<file>.lock" while it rewrites it. A process killed just
// after creating that lock leaves it empty, and QSettings waits 30 s before it calls an empty
// lock stale; taking and dropping the lock ourselves with a short stale time first clears it.
// A lock that names a live process is left alone.
void clearStaleLock(const QSettings& settings)
{
    QLockFile probe(settings.fileName() + ".lock");
    probe.setStaleLockTime(500);
    if (probe.tryLock(2000))
        probe.unlock();
}

} // namespace

QtSettingsStore::QtSettingsStore()
    : settings_(std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope, "Zimbrool",
                                            "Zimbrool"))
{
}

QtSettingsStore::QtSettingsStore(const QString& iniFile)
    : settings_(std::make_unique<QSettings>(iniFile, QSettings::IniFormat))
{
}

QtSettingsStore::~QtSettingsStore() = default;

std::string QtSettingsStore::read(const std::string& section, const std::string& key,
                                  const std::string& fallback) const
{
    const QVariant v = settings_->value(settingsKey(section, key), q(fallback));
    // A hand-edited value with commas reads back as a list.
    if (v.typeId() == QMetaType::QStringList)
        return v.toStringList().join(", ").toStdString();
    return v.toString().toStdString();
}

void QtSettingsStore::write(const std::string& section, const std::string& key,
                            const std::string& value)
{
    settings_->setValue(settingsKey(section, key), q(value));
    if (batchDepth_ == 0)
        sync();
}

void QtSettingsStore::beginBatch()
{
    ++batchDepth_;
}

void QtSettingsStore::commit()
{
    if (batchDepth_ > 0 && --batchDepth_ == 0)
        sync();
}

void QtSettingsStore::sync()
{
    clearStaleLock(*settings_);
    settings_->sync();
    // QSettings keeps the file as it was when the rewrite fails, but does not say why.
    if (settings_->status() == QSettings::AccessError && !failure_) {
        const std::string file = settings_->fileName().toStdString();
        const std::string reason = writeFailureReason(file);
        failure_ = SaveFailure{file, reason.empty() ? "the system refused the write" : reason};
    }
}

} // namespace zb
