// What the player sees, as text, for the end-to-end journeys, written on a signal.
#include "ui/status_dump.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QBackingStore>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSaveFile>
#include <QSocketNotifier>
#include <QTableWidget>
#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

#include "ui/widgets.h"

namespace zb {

namespace {

// Turns the visible widgets into tab-separated text and writes it to a file when SIGUSR1 arrives.
// The signal handler only puts a byte into a socket pair; a notifier on the other end wakes Qt's
// event loop, which builds the text with StatusText() and saves it. That detour keeps all widget
// access out of the handler. StatusText() walks each visible top-level window and its descendants,
// and takes the text and the "cut" and "stale" states from the helpers here.
QString textOf(const QWidget* w)
{
    if (auto* l = qobject_cast<const QLabel*>(w))
        return l->text();
    if (auto* b = qobject_cast<const QAbstractButton*>(w))
        return b->text();
    if (auto* e = qobject_cast<const QLineEdit*>(w))
        return e->text();
    if (auto* s = qobject_cast<const QAbstractSpinBox*>(w))
        return s->text();
    if (auto* g = qobject_cast<const QGroupBox*>(w))
        return g->title();
    if (auto* list = qobject_cast<const QListWidget*>(w))
        return list->currentItem() ? list->currentItem()->text() : QString();
    if (auto* table = qobject_cast<const QTableWidget*>(w))
        return table->currentItem() ? table->currentItem()->text() : QString();
    return {};
}

// The text needs more room than the control's contents give it (labels and buttons).
bool cut(const QWidget* w, const QString& text)
{
    const QFontMetrics fm = w->fontMetrics();
    if (auto* l = qobject_cast<const QLabel*>(w)) {
        // A label that shows a picture has no text to measure.
        if (!l->pixmap().isNull())
            return false;
        const QRect room = l->contentsRect();
        const int flags =
            l->wordWrap() ? Qt::TextWordWrap | Qt::TextShowMnemonic : Qt::TextShowMnemonic;
        const QSize needed = fm.boundingRect(room, flags, text).size();
        return needed.width() > room.width() || needed.height() > room.height();
    }
    if (qobject_cast<const QPushButton*>(w))
        return fm.size(Qt::TextShowMnemonic, text).width() > w->contentsRect().width();
    return false;
}

// Whether the window's buffer shows the field other than painting it whole would: a part of an
// earlier frame left behind. The paint asked for last is done first; a control stacked over the
// field (the pause plate) keeps its own pixels and is left out.
bool stale(QWidget* field)
{
    QWidget* window = field->window();
    // Without this, a repaint that is merely still queued would be reported as stale.
    QCoreApplication::sendPostedEvents(window, QEvent::UpdateRequest);
    QBackingStore* store = window->backingStore();
    // Pixels can be compared only when the window is drawn into a QImage; with any other paint
    // device the field counts as not stale.
    auto* buffer = store ? dynamic_cast<QImage*>(store->paintDevice()) : nullptr;
    if (!buffer)
        return false;
    const qreal k = window->devicePixelRatioF();
    const QRect box(field->mapTo(window, QPoint(0, 0)), field->size());
    QRegion compared(box);
    // Siblings later in the list are stacked above the field.
    const QObjectList& siblings = field->parentWidget()->children();
    for (qsizetype i = siblings.indexOf(field) + 1; i < siblings.size(); ++i)
        if (auto* w = qobject_cast<QWidget*>(siblings[i]); w && w->isVisible())
            compared -= QRect(w->mapTo(window, QPoint(0, 0)), w->size());
    // Both images get the same format, so that equal colours compare as equal values.
    const QImage whole = field->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QImage shown = buffer->convertToFormat(QImage::Format_RGB32);
    // Places in device pixels rounded as Qt rounds them.
    const QPoint origin = box.topLeft() * k;
    for (const QRect& r : compared) {
        // QRect's bottom right lies inside the rectangle, so adding 1 gives an exclusive end. At a
        // ratio of 2, a rectangle at x = 10 with width 5 covers device pixels 20 to 29.
        const QPoint from = r.topLeft() * k, to = (r.bottomRight() + QPoint(1, 1)) * k;
        for (int y = from.y(); y < to.y(); ++y)
            for (int x = from.x(); x < to.x(); ++x) {
                const QPoint inField = QPoint(x, y) - origin;
                // Rounding at fractional ratios can step past an edge, so places outside either
                // image are skipped.
                if (whole.valid(inField) && shown.valid(x, y) &&
                    whole.pixel(inField) != shown.pixel(x, y))
                    return true;
            }
    }
    return false;
}

// Tabs separate the fields and newlines the records, so neither may appear inside a text.
QString oneLine(QString s)
{
    return s.replace('\t', ' ').replace('\n', ' ');
}

// The handler writes to [1] and the notifier reads from [0]. They are global because a signal
// handler is given no context of its own.
int signalPair[2] = {-1, -1};

// Runs in signal context, where only async-signal-safe calls such as write() are allowed: no Qt,
// no allocation. The byte's value carries no meaning.
void noteSignal(int)
{
    const char c = 1;
    [[maybe_unused]] const ssize_t n = ::write(signalPair[1], &c, 1);
}

void writeStatus(const QString& path)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return;
    // The target keeps its old content until commit(), so a reader does not meet a half-written
    // file.
    file.write(StatusText().toUtf8());
    file.commit();
}

} // namespace

QString StatusText()
{
    QString out;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (!window->isVisible())
            continue;
        const QRect frame = window->frameGeometry();
        QStringList states;
        if (window->isActiveWindow())
            states << "active";
        if (window->isMinimized())
            states << "minimized";
        if (window->isFullScreen())
            states << "fullscreen";
        out += QString("window\t%1\t%2,%3,%4,%5\t%6\n")
                   .arg(oneLine(window->windowTitle()))
                   .arg(frame.x())
                   .arg(frame.y())
                   .arg(frame.width())
                   .arg(frame.height())
                   .arg(states.join(' '));
        for (QWidget* w : window->findChildren<QWidget*>()) {
            // findChildren() also descends into dialogs owned by this window; those are top-level
            // themselves and get their own lines.
            if (!w->isVisible() || w->window() != window)
                continue;
            const QString text = textOf(w);
            const auto* field = qobject_cast<const FieldView*>(w);
            // A list is there to be clicked even before it has a current item.
            if (text.isEmpty() && !w->hasFocus() && !qobject_cast<const QListWidget*>(w) && !field)
                continue;
            QStringList flags{w->isEnabled() ? "enabled" : "disabled"};
            if (w->hasFocus())
                flags << "focus";
            // An autoDefault button counts too, since it acts as the default once it has the
            // focus.
            if (auto* b = qobject_cast<const QPushButton*>(w);
                b && (b->isDefault() || b->autoDefault()))
                flags << "default";
            if (cut(w, text))
                flags << "cut";
            // The field test comes first, so the costly grab and pixel comparison run for the
            // field alone.
            if (field && stale(w))
                flags << "stale";
            // The editor's table tells a problem of a cell in its tooltip.
            if (auto* table = qobject_cast<const QTableWidget*>(w);
                table && table->currentItem() && !table->currentItem()->toolTip().isEmpty())
                flags << "marked";
            if (field && field->shifted())
                flags << "shaken";
            const QRect box(w->mapTo(window, QPoint(0, 0)), w->size());
            out += QString("control\t%1\t%2\t%3\t%4,%5,%6,%7\t%8\n")
                       .arg(w->objectName(), w->metaObject()->className(), oneLine(text))
                       .arg(box.x())
                       .arg(box.y())
                       .arg(box.width())
                       .arg(box.height())
                       .arg(flags.join(' '));
        }
    }
    return out;
}

void InstallStatusDump(const QString& path)
{
    // If this fails, no handler is installed and SIGUSR1 keeps the effect it had before.
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, signalPair) != 0)
        return;
    // The notifier belongs to qApp, so the application object must exist before this call.
    auto* wake = new QSocketNotifier(signalPair[0], QSocketNotifier::Read, qApp);
    QObject::connect(wake, &QSocketNotifier::activated, [path] {
        char c = 0;
        // One byte is taken per wake-up. Bytes left over wake the notifier again, so two quick
        // signals that were both delivered give two writes.
        [[maybe_unused]] const ssize_t n = ::read(signalPair[0], &c, 1);
        writeStatus(path);
    });
    // The handler goes in last, when the socket pair is ready for it to write to.
    struct sigaction action = {};
    action.sa_handler = noteSignal;
    sigemptyset(&action.sa_mask);
    // Lets restartable system calls that the signal interrupts carry on instead of failing with
    // EINTR.
    action.sa_flags = SA_RESTART;
    sigaction(SIGUSR1, &action, nullptr);
}

} // namespace zb
