// The modal boxes on the desktop: messages, questions, a line of text, files and colours.
#include "platform/qt/qt_dialogs.h"

#include <algorithm>

#include <QAbstractButton>
#include <QColorDialog>
#include <QCoreApplication>
#include <QFileDialog>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSet>

#include "core/surface.h"
#include "platform/qt/qt_text.h"

namespace zb {

namespace {

// The name box's keys: only those pressed after it opened (a key held down from before, the
// spell key at the end of a game, sends repeats only, and they are dropped), and no blank
// before the name's first character (taps of the fire key as the game ends would wipe the name
// offered; a name's leading blanks are dropped anyway).
class NameBoxKeys : public QObject {
public:
    explicit NameBoxKeys(QLineEdit* edit) : edit_(edit) {}
    bool eventFilter(QObject* watched, QEvent* ev) override
    {
        if (ev->type() == QEvent::KeyPress) {
            const auto* key = static_cast<QKeyEvent*>(ev);
            if (!key->isAutoRepeat())
                pressed_.insert(key->key());
            else if (!pressed_.contains(key->key()))
                return true;
            if (watched == edit_ && key->text() == " " && beforeTheName())
                return true;
        }
        return QObject::eventFilter(watched, ev);
    }

private:
    // A character typed now would come before every other one of the name.
    bool beforeTheName() const
    {
        const int from =
            edit_->hasSelectedText() ? edit_->selectionStart() : edit_->cursorPosition();
        return edit_->text().left(from).trimmed().isEmpty();
    }

    QLineEdit* edit_;
    QSet<int> pressed_;
};

// A file box's answer: none when it was cancelled.
std::optional<std::string> chosen(const QString& path)
{
    if (path.isEmpty())
        return std::nullopt;
    return path.toStdString();
}

} // namespace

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

std::optional<std::string> QtDialogs::input(const std::string& prompt, const std::string& title,
                                            const std::string& preset)
{
    QInputDialog box(parent());
    box.setWindowTitle(q(title));
    box.setLabelText(q(prompt));
    box.setTextValue(q(preset));
    NameBoxKeys keys(box.findChild<QLineEdit*>());
    QCoreApplication::instance()->installEventFilter(&keys);
    const bool ok = box.exec() == QDialog::Accepted;
    QCoreApplication::instance()->removeEventFilter(&keys);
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
    return chosen(
        QFileDialog::getOpenFileName(parent(), QString(), q(initialFolder), qtFileFilter(filter)));
}

std::optional<std::string> QtDialogs::saveFile(const std::string& filter,
                                               const std::string& initialFolder)
{
    return chosen(
        QFileDialog::getSaveFileName(parent(), QString(), q(initialFolder), qtFileFilter(filter)));
}

std::optional<int32_t> QtDialogs::chooseColor(int32_t initial)
{
    const QColor c =
        QColorDialog::getColor(QColor::fromRgb(pixelFromStoredColor(initial)), parent());
    if (!c.isValid())
        return std::nullopt;
    return storedColorFromPixel(c.rgb());
}

} // namespace zb
