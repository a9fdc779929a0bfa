// The platform services on the desktop: settings, pictures, launcher, dialogs and trash
// through Qt, music, effects and controllers through SDL; key codes and the user's folder.
#include "platform/qt/qt_services.h"

#include "core/limits.h"
#include "core/pad.h"

#define SDL_MAIN_HANDLED
#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <iostream>

#include <QAbstractButton>
#include <QColorDialog>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QImage>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLockFile>
#include <QMessageBox>
#include <QPushButton>
#include <QSet>
#include <QSettings>
#include <QStandardPaths>
#include <QUrl>

#include "core/limits.h"
#include "platform/files.h"
#include "platform/sound_length.h"

namespace zb {

namespace {

QString q(const std::string& s)
{
    return QString::fromStdString(s);
}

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

std::optional<Surface> QtPictureLoader::load(const std::string& path)
{
    if (!isReadableFile(path, kPictureFileBytes) || isCutBmp(path))
        return std::nullopt;
    // Read here, not by Qt: a path is the file system's bytes, which need not be UTF-8.
    std::error_code ec;
    const std::string bytes = fileHead(path, std::filesystem::file_size(path, ec));
    QImage image = QImage::fromData(QByteArray::fromRawData(bytes.data(), qsizetype(bytes.size())));
    if (image.isNull())
        return std::nullopt;
    image = image.convertToFormat(QImage::Format_RGB32);
    Surface s(image.width(), image.height());
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const uint32_t*>(image.constScanLine(y));
        std::copy(line, line + image.width(), s.row(y));
    }
    return s;
}

namespace {
// MOD paths are relative to the program folder; a file URL must be absolute.
bool openLocalFile(const std::string& path)
{
    return QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(q(path)).absoluteFilePath()));
}
} // namespace

bool QtLauncher::openInEditor(const std::string& path)
{
    return openLocalFile(path);
}

bool QtLauncher::openInBrowser(const std::string& path)
{
    return openLocalFile(path);
}

void QtDialogs::message(const std::string& text, const std::string& title)
{
    QMessageBox::information(parent(), q(title), q(text), QMessageBox::Ok);
}

void QtDialogs::error(const std::string& text, const std::string& title)
{
    QMessageBox::critical(parent(), q(title), q(text), QMessageBox::Ok);
}

bool QtDialogs::errorOffering(const std::string& text, const std::string& title,
                              const std::string& offer)
{
    QMessageBox box(QMessageBox::Critical, q(title), q(text), QMessageBox::Ok, parent());
    QAbstractButton* offered = box.addButton(q(offer), QMessageBox::AcceptRole);
    box.exec();
    return box.clickedButton() == offered;
}

bool QtDialogs::confirm(const std::string& text, const std::string& title)
{
    return QMessageBox::question(parent(), q(title), q(text),
                                 QMessageBox::Ok | QMessageBox::Cancel) == QMessageBox::Ok;
}

namespace {
// Lets through only keys pressed after it was installed: a key held down from before (the
// spell key at the end of a game) sends repeats only, and they are dropped.
class FreshKeysOnly : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* ev) override
    {
        if (ev->type() == QEvent::KeyPress) {
            const auto* key = static_cast<QKeyEvent*>(ev);
            if (!key->isAutoRepeat())
                pressed_.insert(key->key());
            else if (!pressed_.contains(key->key()))
                return true;
        }
        return QObject::eventFilter(watched, ev);
    }

private:
    QSet<int> pressed_;
};
} // namespace
int QtDialogs::choose(const std::string& text, const std::string& title,
                      const std::vector<std::string>& choices)
{
    QMessageBox box(QMessageBox::Question, q(title), q(text), QMessageBox::NoButton, parent());
    std::vector<QAbstractButton*> buttons;
    for (const std::string& choice : choices)
        buttons.push_back(box.addButton(q(choice), QMessageBox::ActionRole));
    box.exec();
    const auto pressed = std::find(buttons.begin(), buttons.end(), box.clickedButton());
    return pressed == buttons.end() ? -1 : static_cast<int>(pressed - buttons.begin());
}

bool QtTrash::moveToTrash(const std::string& path)
{
    return QFile::moveToTrash(q(path));
}

std::optional<std::string> QtDialogs::input(const std::string& prompt, const std::string& title,
                                            const std::string& preset)
{
    QInputDialog box(parent());
    box.setWindowTitle(q(title));
    box.setLabelText(q(prompt));
    box.setTextValue(q(preset));
    FreshKeysOnly fresh;
    QCoreApplication::instance()->installEventFilter(&fresh);
    const bool ok = box.exec() == QDialog::Accepted;
    QCoreApplication::instance()->removeEventFilter(&fresh);
    if (!ok)
        return std::nullopt;
    return box.textValue().toStdString();
}

QString qtFileFilter(const std::string& filter)
{
    const auto bar = filter.find('|');
    if (bar == std::string::npos)
        return q(filter);
    return q(filter.substr(0, bar)) + " (" + q(filter.substr(bar + 1)) + ")";
}

std::optional<std::string> QtDialogs::openFile(const std::string& filter,
                                               const std::string& initialFolder)
{
    const QString path =
        QFileDialog::getOpenFileName(parent(), QString(), q(initialFolder), qtFileFilter(filter));
    if (path.isEmpty())
        return std::nullopt;
    return path.toStdString();
}

std::optional<std::string> QtDialogs::saveFile(const std::string& filter,
                                               const std::string& initialFolder)
{
    const QString path =
        QFileDialog::getSaveFileName(parent(), QString(), q(initialFolder), qtFileFilter(filter));
    if (path.isEmpty())
        return std::nullopt;
    return path.toStdString();
}

std::optional<int32_t> QtDialogs::chooseColor(int32_t initial)
{
    const QColor c =
        QColorDialog::getColor(QColor::fromRgb(pixelFromStoredColor(initial)), parent());
    if (!c.isValid())
        return std::nullopt;
    return storedColorFromPixel(c.rgb());
}

SdlMediaPlayer::SdlMediaPlayer()
{
    // Without this hint SDL swallows SIGTERM and the game no longer ends on kill.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
        return;
    Mix_Init(MIX_INIT_MID | MIX_INIT_OGG | MIX_INIT_MP3 | MIX_INIT_MOD);
    // Mixed in floats, so that music and effects at full volume add up past full scale
    // without clipping, and the limiter brings the sum back under it.
    audio_ = Mix_OpenAudio(kMixerRate, AUDIO_F32SYS, kMixerChannels, 2048) == 0;
    if (!audio_)
        return;
    Mix_AllocateChannels(kEffectChannels);
    int rate = 0, channels = 0;
    Uint16 format = 0;
    if (!Mix_QuerySpec(&rate, &format, &channels))
        return;
    // The device may have taken another rate or channel count than asked.
    budget_ = EffectBudget(static_cast<uintmax_t>(rate) * static_cast<uintmax_t>(channels) *
                           SDL_AUDIO_BITSIZE(format) / 8);
    if (format == AUDIO_F32SYS) {
        limiter_ = std::make_unique<PeakLimiter>(rate, channels);
        Mix_SetPostMix(
            [](void* limiter, Uint8* stream, int bytes) {
                static_cast<PeakLimiter*>(limiter)->process(
                    reinterpret_cast<float*>(stream), static_cast<size_t>(bytes) / sizeof(float));
            },
            limiter_.get());
    }
}

SdlMediaPlayer::~SdlMediaPlayer()
{
    close();
    clearEffects();
    if (audio_)
        Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlMediaPlayer::close()
{
    if (!music_)
        return;
    Mix_HaltMusic();
    Mix_FreeMusic(music_);
    music_ = nullptr;
}

bool SdlMediaPlayer::open(const std::string& path)
{
    close();
    if (!audio_ || !isReadableFile(path, kMusicFileBytes))
        return false;
    music_ = Mix_LoadMUS(path.c_str());
    return music_ != nullptr;
}

void SdlMediaPlayer::play()
{
    if (music_)
        Mix_PlayMusic(music_, 1);
}

bool SdlMediaPlayer::playing() const
{
    return music_ && Mix_PlayingMusic();
}

int16_t windowsKeyCode(const QKeyEvent& event)
{
    const int key = event.key();
    const bool keypad = event.modifiers() & Qt::KeypadModifier;
    if (keypad && key >= Qt::Key_0 && key <= Qt::Key_9)
        return static_cast<int16_t>(96 + (key - Qt::Key_0));
    if ((key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_0 && key <= Qt::Key_9))
        return static_cast<int16_t>(key);
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24)
        return static_cast<int16_t>(112 + (key - Qt::Key_F1));
    switch (key) {
    case Qt::Key_Backspace: return 8;
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return 9;
    case Qt::Key_Clear: return 12;
    case Qt::Key_Return:
    case Qt::Key_Enter: return 13;
    case Qt::Key_Shift: return 16;
    case Qt::Key_Control: return 17;
    case Qt::Key_Alt:
    case Qt::Key_AltGr: return 18;
    case Qt::Key_Pause: return 19;
    case Qt::Key_CapsLock: return 20;
    case Qt::Key_Escape: return 27;
    case Qt::Key_Space: return 32;
    case Qt::Key_PageUp: return 33;
    case Qt::Key_PageDown: return 34;
    case Qt::Key_End: return 35;
    case Qt::Key_Home: return 36;
    case Qt::Key_Left: return 37;
    case Qt::Key_Up: return 38;
    case Qt::Key_Right: return 39;
    case Qt::Key_Down: return 40;
    case Qt::Key_Print: return 44;
    case Qt::Key_Insert: return 45;
    case Qt::Key_Delete: return 46;
    case Qt::Key_Asterisk: return keypad ? 106 : 56;
    case Qt::Key_Plus: return keypad ? 107 : 187;
    case Qt::Key_Minus: return keypad ? 109 : 189;
    case Qt::Key_Period: return keypad ? 110 : 190;
    case Qt::Key_Slash: return keypad ? 111 : 191;
    case Qt::Key_NumLock: return 144;
    case Qt::Key_ScrollLock: return 145;
    case Qt::Key_Semicolon:
    case Qt::Key_Colon: return 186;
    case Qt::Key_Equal: return 187;
    case Qt::Key_Comma:
    case Qt::Key_Less: return 188;
    case Qt::Key_Underscore: return 189;
    case Qt::Key_Greater: return 190;
    case Qt::Key_Question: return 191;
    case Qt::Key_QuoteLeft:
    case Qt::Key_AsciiTilde: return 192;
    case Qt::Key_BracketLeft:
    case Qt::Key_BraceLeft: return 219;
    case Qt::Key_Backslash:
    case Qt::Key_Bar: return 220;
    case Qt::Key_BracketRight:
    case Qt::Key_BraceRight: return 221;
    case Qt::Key_Apostrophe:
    case Qt::Key_QuoteDbl: return 222;
    // Shifted digits arrive as their symbols (US layout).
    case Qt::Key_Exclam: return 49;
    case Qt::Key_At: return 50;
    case Qt::Key_NumberSign: return 51;
    case Qt::Key_Dollar: return 52;
    case Qt::Key_Percent: return 53;
    case Qt::Key_AsciiCircum: return 54;
    case Qt::Key_Ampersand: return 55;
    case Qt::Key_ParenLeft: return 57;
    case Qt::Key_ParenRight: return 48;
    default: return 0;
    }
}

std::string UserDataFolder()
{
    return (QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + "/" +
            kProgramTitle)
        .toStdString();
}

} // namespace zb

namespace zb {

int32_t SdlMediaPlayer::loadEffect(const std::string& path)
{
    // Only what the header shows to be short is decoded: the decoder resamples to the mixer's
    // rate, so a long file or a tiny declared rate would take gigabytes. The decoded size is
    // counted as it is; a header that understates it is caught there.
    const std::optional<double> seconds = SoundSeconds(path);
    if (!audio_ || !seconds || *seconds > kEffectSeconds)
        return -1;
    Mix_Chunk* chunk = Mix_LoadWAV_RW(SDL_RWFromFile(path.c_str(), "rb"), 1);
    if (!chunk)
        return -1;
    if (!budget_.take(chunk->alen).empty()) {
        Mix_FreeChunk(chunk);
        return -1;
    }
    chunks_.push_back(chunk);
    return static_cast<int32_t>(chunks_.size()) - 1;
}

void SdlMediaPlayer::clearEffects()
{
    if (chunks_.empty())
        return;
    Mix_HaltChannel(-1);
    for (Mix_Chunk* chunk : chunks_)
        Mix_FreeChunk(chunk);
    chunks_.clear();
    budget_ = EffectBudget(budget_.bytesPerSecond());
}

void SdlMediaPlayer::playEffect(int32_t effect)
{
    if (effect < 0 || static_cast<size_t>(effect) >= chunks_.size())
        return;
    Mix_Chunk* chunk = chunks_[static_cast<size_t>(effect)];
    if (Mix_PlayChannel(-1, chunk, 0) >= 0)
        return;
    // Every channel busy: the one playing longest makes room.
    const int oldest = Mix_GroupOldest(-1);
    if (oldest < 0)
        return;
    Mix_HaltChannel(oldest);
    Mix_PlayChannel(oldest, chunk, 0);
}

void SdlMediaPlayer::setVolumes(int32_t music, int32_t effects)
{
    const auto mixer = [](int32_t percent) {
        return std::clamp(percent, 0, 100) * MIX_MAX_VOLUME / 100;
    };
    Mix_VolumeMusic(mixer(music));
    if (audio_)
        Mix_Volume(-1, mixer(effects));
}

} // namespace zb

namespace zb {

SdlGamepads::SdlGamepads(const std::string& mappingFile)
{
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    available_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    if (!available_ || mappingFile.empty() || !isReadableFile(mappingFile, UINTMAX_MAX))
        return;
    pending_ = fileHead(mappingFile, kMappingFileBytes + 1);
    if (pending_.size() > kMappingFileBytes) {
        pending_.resize(pending_.rfind('\n', kMappingFileBytes - 1) + 1); // whole lines
        std::cerr << "zimbrool: " << mappingFile << " is larger than " << (kMappingFileBytes >> 20)
                  << " MB: only the mappings in its first " << (kMappingFileBytes >> 20)
                  << " MB are read\n";
    }
    mappingsAdded_ = 0;
}

void SdlGamepads::addPendingMappings()
{
    // SDL adds one mapping at a cost that grows with those before it: in batches of lines,
    // for a few milliseconds at a time, on this thread, the one that polls the controllers.
    constexpr auto kSlice = std::chrono::milliseconds(4);
    constexpr int kBatchLines = 64;
    const auto start = std::chrono::steady_clock::now();
    while (mappingsPending() && std::chrono::steady_clock::now() - start < kSlice) {
        size_t end = pendingAt_;
        for (int k = 0; k < kBatchLines && end < pending_.size(); ++k) {
            const size_t next = pending_.find('\n', end);
            end = next == std::string::npos ? pending_.size() : next + 1;
        }
        const int added = SDL_GameControllerAddMappingsFromRW(
            SDL_RWFromConstMem(pending_.data() + pendingAt_, static_cast<int>(end - pendingAt_)),
            1);
        mappingsAdded_ += std::max(added, 0);
        pendingAt_ = end;
    }
    if (!mappingsPending())
        std::string().swap(pending_);
}

SdlGamepads::~SdlGamepads()
{
    for (const auto& [id, pad] : open_)
        SDL_GameControllerClose(pad);
    if (available_)
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

std::vector<PadEvent> SdlGamepads::poll()
{
    std::vector<PadEvent> events;
    if (!available_)
        return events;
    addPendingMappings();
    // A trigger counts as a button: down past half way.
    const auto trigger = [&](int side, int32_t value) {
        const bool down = value > 16384;
        if (triggers_[static_cast<size_t>(side)] == down)
            return;
        triggers_[static_cast<size_t>(side)] = down;
        events.push_back(
            {PadEvent::Button, side == 0 ? kPadLeftTrigger : kPadRightTrigger, down ? 1 : 0});
    };
    SDL_Event ev;
    while (SDL_PollEvent(&ev)) {
        switch (ev.type) {
        case SDL_CONTROLLERDEVICEADDED:
            if (SDL_GameController* pad = SDL_GameControllerOpen(ev.cdevice.which))
                open_.emplace_back(SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad)), pad);
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            // Also sent for plain joysticks, which were never opened here.
            for (auto it = open_.begin(); it != open_.end(); ++it) {
                if (it->first == ev.cdevice.which) {
                    SDL_GameControllerClose(it->second);
                    open_.erase(it);
                    triggers_.assign(2, false);
                    events.push_back({PadEvent::Unplugged, 0, 0});
                    break;
                }
            }
            break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            events.push_back(
                {PadEvent::Button, ev.cbutton.button, ev.type == SDL_CONTROLLERBUTTONDOWN ? 1 : 0});
            break;
        case SDL_CONTROLLERAXISMOTION:
            if (ev.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX)
                events.push_back({PadEvent::StickX, 0, ev.caxis.value});
            else if (ev.caxis.axis == SDL_CONTROLLER_AXIS_TRIGGERLEFT)
                trigger(0, ev.caxis.value);
            else if (ev.caxis.axis == SDL_CONTROLLER_AXIS_TRIGGERRIGHT)
                trigger(1, ev.caxis.value);
            break;
        default: break;
        }
    }
    return events;
}

} // namespace zb
