// The play-test window.
#include "ui/playtest_window.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>
#include <QTimer>
#include <QVBoxLayout>
#include <filesystem>

#include "core/engine.h"
#include "platform/qt/qt_pictures.h"
#include "ui/playtest_report.h"
#include "ui/ui_util.h"

namespace zb {

namespace {

namespace fs = std::filesystem;

constexpr int kPollMs = 100;
constexpr int kReplayRole = Qt::UserRole, kFrameRole = Qt::UserRole + 1;

} // namespace

PlaytestMod LoadedPlaytestMod(const Engine& e)
{
    PlaytestMod mod{e.game.modName, LoadedModPlaytest(e).mod, {}, {}};
    for (const std::string& file : e.setup.schemeFiles)
        mod.schemes.push_back(fs::path(file).stem().string());
    return mod;
}

std::string PlaytestFolder(const Engine& e, const std::string& modFolder)
{
    std::error_code ec;
    const std::string name =
        fs::path(modFolder.empty() ? LoadedModPlaytest(e).mod : modFolder).filename().string();
    const fs::path root = e.sv.userFolder.empty() ? fs::temp_directory_path(ec) / "zimbrool"
                                                  : fs::path(e.sv.userFolder);
    return (root / "playtests" / name).string();
}

PlaytestWindow::PlaytestWindow(const Engine& engine,
                               std::function<bool(const std::string&)> openPage,
                               std::function<void(const std::string&, int64_t)> watch)
    : engine_(engine), openPage_(std::move(openPage)), watch_(std::move(watch))
{
    setObjectName("frmPlaytest");
    setWindowTitle("Play-test");
    auto* form = new QFormLayout;
    lstSchemes_ = make<QListWidget>(this, "lstPlaytestSchemes");
    lstSchemes_->setMaximumHeight(90);
    form->addRow("Schemes:", lstSchemes_);
    txtDifficulties_ = make<QLineEdit>(this, "txtPlaytestDifficulties");
    txtDifficulties_->setPlaceholderText("each scheme's own, or e.g. 1,5,15,25");
    form->addRow("Difficulties:", txtDifficulties_);
    updLevels_ = make<QSpinBox>(this, "updPlaytestLevels");
    updLevels_->setRange(1, 50);
    form->addRow("Levels:", updLevels_);
    updGames_ = make<QSpinBox>(this, "updPlaytestGames");
    updGames_->setRange(1, 10000);
    form->addRow("Games per case:", updGames_);
    auto* players = new QHBoxLayout;
    for (size_t i = 0; i < kBotSkills.size(); ++i) {
        chkPlayers_[i] =
            make<QCheckBox>(this, QString("chkPlaytest_") + kBotSkills[i].name, kBotSkills[i].name);
        players->addWidget(chkPlayers_[i]);
    }
    form->addRow("Players:", players);

    cmdRun_ = make<QPushButton>(this, "cmdPlaytestRun", "&Run");
    cmdCancel_ = make<QPushButton>(this, "cmdPlaytestCancel", "Cancel");
    prgRun_ = make<QProgressBar>(this, "prgPlaytest");
    lblStatus_ = make<QLabel>(this, "lblPlaytestStatus");
    lblStatus_->setWordWrap(true);
    lstMoments_ = make<QListWidget>(this, "lstPlaytestMoments");
    cmdWatch_ = make<QPushButton>(this, "cmdPlaytestWatch", "Watch replay...");
    cmdOpen_ = make<QPushButton>(this, "cmdPlaytestOpen", "Open report");
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdRun_);
    buttons->addWidget(cmdCancel_);
    buttons->addWidget(prgRun_, 1);
    auto* after = new QHBoxLayout;
    after->addWidget(cmdWatch_);
    after->addWidget(cmdOpen_);
    after->addStretch(1);
    auto* column = new QVBoxLayout(this);
    column->addLayout(form);
    column->addLayout(buttons);
    column->addWidget(lblStatus_);
    column->addWidget(make<QLabel>(this, "lblPlaytestMoments", "The deadliest moments:"));
    column->addWidget(lstMoments_, 1);
    column->addLayout(after);

    timPoll_ = make<QTimer>(this, "timPlaytest");
    on(timPoll_, [this] { poll(); });
    on(cmdRun_, [this] { start(); });
    on(cmdCancel_, [this] {
        cancel();
        lblStatus_->setText("Stopping: the games under way finish, then the report shows what "
                            "was done.");
    });
    on(cmdOpen_, [this] {
        if (!page_.empty())
            openPage_(page_);
    });
    on(cmdWatch_, [this] {
        if (QListWidgetItem* item = lstMoments_->currentItem())
            watch_(item->data(kReplayRole).toString().toStdString(),
                   item->data(kFrameRole).toLongLong());
    });
    // Inside the screen, whatever its size.
    const QSize room = QGuiApplication::primaryScreen()->availableGeometry().size() * 19 / 20;
    resize(QSize(520, 560).boundedTo(room));
    offer(LoadedPlaytestMod(engine));
}

PlaytestWindow::~PlaytestWindow()
{
    stop_ = true;
    if (worker_.joinable())
        worker_.join();
}

void PlaytestWindow::offer(const PlaytestMod& mod)
{
    if (running())
        return;
    mod_ = mod;
    lstSchemes_->clear();
    std::vector<std::string> schemes = mod.schemes;
    if (schemes.empty())
        schemes.push_back("Custom");
    for (const std::string& s : schemes) {
        auto* item = new QListWidgetItem(qs(s), lstSchemes_);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Checked);
    }
    const PlaytestRequest defaults;
    updLevels_->setValue(defaults.levels);
    updGames_->setValue(defaults.games);
    for (QCheckBox* c : chkPlayers_)
        c->setChecked(true);
    cmdRun_->setEnabled(true);
    cmdCancel_->setEnabled(false);
    cmdWatch_->setEnabled(false);
    cmdOpen_->setEnabled(false);
    prgRun_->setValue(0);
    lblStatus_->setText(qs("Plays " + mod.name +
                           " without a window: every case in games of its own." +
                           (mod.note.empty() ? "" : " " + mod.note)));
}

bool PlaytestWindow::start()
{
    if (running())
        return false;
    // The request as the command line would give it.
    std::vector<std::string> args{mod_.folder};
    std::string schemes, players;
    for (int i = 0; i < lstSchemes_->count(); ++i) {
        const QListWidgetItem* item = lstSchemes_->item(i);
        if (item->checkState() == Qt::Checked && item->text() != "Custom")
            schemes += (schemes.empty() ? "" : ",") + item->text().toStdString();
    }
    if (!schemes.empty())
        args.insert(args.end(), {"--scheme", schemes});
    for (size_t i = 0; i < kBotSkills.size(); ++i)
        if (chkPlayers_[i]->isChecked())
            players += (players.empty() ? "" : ",") + std::string(kBotSkills[i].name);
    if (!txtDifficulties_->text().trimmed().isEmpty())
        args.insert(args.end(), {"--difficulty", txtDifficulties_->text().trimmed().toStdString()});
    const std::string folder = PlaytestFolder(engine_, mod_.folder);
    args.insert(args.end(), {"--player", players, "--levels", std::to_string(updLevels_->value()),
                             "--games", std::to_string(updGames_->value()), "-j",
                             std::to_string(std::max(1u, std::thread::hardware_concurrency() - 1)),
                             "--json", folder + "/report.json"});
    const ParsedPlaytest parsed = ParsePlaytestArguments(args);
    if (!parsed.request) {
        lblStatus_->setText(qs("Cannot run: " + parsed.error + "."));
        return false;
    }
    std::error_code ec;
    fs::create_directories(folder, ec);
    request_ = *parsed.request;
    request_.html = folder + "/report.html";
    page_.clear();
    outcome_.reset();
    error_.clear();
    stop_ = false;
    ended_ = false;
    done_ = 0;
    total_ = 0;
    lstMoments_->clear();
    cmdRun_->setEnabled(false);
    cmdCancel_->setEnabled(true);
    cmdWatch_->setEnabled(false);
    cmdOpen_->setEnabled(false);
    lblStatus_->setText("Playing...");
    const std::string programFolder = engine_.sv.programFolder, userFolder = engine_.sv.userFolder;
    worker_ = std::thread([this, programFolder, userFolder] {
        QtPictureLoader pictures;
        setUp_ = PlanPlaytest(request_, pictures, programFolder, userFolder);
        if (!setUp_.error.empty()) {
            error_ = setUp_.error;
            ended_ = true;
            return;
        }
        total_ = static_cast<int64_t>(setUp_.plan.cases.size()) * setUp_.plan.games;
        auto outcome = std::make_unique<PlaytestOutcome>(RunPlaytest(
            request_, setUp_, [] { return std::make_unique<QtPictureLoader>(); }, stop_,
            [this](int64_t done, int64_t) { done_ = done; }));
        outcome_ = std::move(outcome);
        ended_ = true;
    });
    timPoll_->start(kPollMs);
    return true;
}

void PlaytestWindow::poll()
{
    const int64_t total = total_;
    prgRun_->setMaximum(static_cast<int>(std::max<int64_t>(1, total)));
    prgRun_->setValue(static_cast<int>(std::min<int64_t>(done_, std::max<int64_t>(1, total))));
    if (!ended_)
        return;
    timPoll_->stop();
    worker_.join();
    done();
}

void PlaytestWindow::done()
{
    cmdRun_->setEnabled(true);
    cmdCancel_->setEnabled(false);
    if (!error_.empty()) {
        lblStatus_->setText(qs("Cannot run: " + error_ + "."));
        emit finished();
        return;
    }
    const Json& report = *outcome_->report;
    // The charts are widgets: drawn here, on the window's thread.
    if (!WritePlaytestPage(report, request_.html)) {
        lblStatus_->setText(qs("The report cannot be written in " + request_.html + "."));
        emit finished();
        return;
    }
    page_ = request_.html;
    const std::string folder = fs::path(request_.json).parent_path().string();
    for (const Json& cs : report["cases"]) {
        for (const Json& m : cs["deadliest"]) {
            if (!m.contains("replay"))
                continue;
            const std::string text = cs["setup"].get<std::string>() + " at difficulty " +
                                     std::to_string(cs["difficulty"].get<int>()) + ", " +
                                     cs["player"].get<std::string>() + ": level " +
                                     std::to_string(m["level"].get<int>()) + ", " +
                                     std::to_string(static_cast<int>(m["damage"].get<double>())) +
                                     " health by " + m["weapon"].get<std::string>();
            auto* item = new QListWidgetItem(qs(text), lstMoments_);
            item->setData(kReplayRole, qs(folder + "/" + m["replay"].get<std::string>()));
            item->setData(kFrameRole, QVariant::fromValue<qlonglong>(m["watch_from_frame"]));
        }
    }
    if (lstMoments_->count() > 0)
        lstMoments_->setCurrentRow(0);
    cmdWatch_->setEnabled(lstMoments_->count() > 0);
    cmdOpen_->setEnabled(true);
    std::string status = std::to_string(outcome_->lines.size()) + " flags. ";
    if (!report["complete"].get<bool>())
        status = "Stopped: the report shows the games done. " + status;
    lblStatus_->setText(qs(status + "The report is in " + page_ + "."));
    openPage_(page_);
    emit finished();
}

} // namespace zb
