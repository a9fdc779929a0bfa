// A data file as a table of its values.
#include "ui/editor/file_table.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPainter>
#include <QPushButton>
#include <QSpinBox>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <limits>

#include "platform/dialogs.h"
#include "ui/ui_util.h"

namespace zb {

namespace {

// Shows a parsed data file as an editable grid and turns each change into new file bytes. Parsing
// fills text_, then fill() lays out the table numbered table_ and records in columns_ which field
// each column stands for, or each row when table_ is -1 and the values outside the rows are
// listed. Cell edits and row buttons work on a copy of text_ and send its bytes out by signal; the
// grid itself changes when bytes come back through refresh(). While code writes to the grid,
// filling_ keeps its signals from being taken for typing. After text_ or table_ changes, fill()
// has to run before cells are looked up by position.
constexpr int kFieldRole = Qt::UserRole; // a column's field, for the cell editors

QString headerTip(const FieldFormat& f)
{
    QString tip = qs(f.meaning);
    if (!f.usual.empty())
        tip += qs("\nUsually " + f.usual + ".");
    return tip;
}

// The field pointer is stored on header items by fill(). In the values layout the one column
// header carries none, so the lookup falls through to the row's header. Null means neither header
// has a field, and the caller then uses the plain editor.
const FieldFormat* fieldOf(const QModelIndex& index)
{
    // A column's field, or a row's where the values stand one under the other.
    auto* f = static_cast<const FieldFormat*>(
        index.model()->headerData(index.column(), Qt::Horizontal, kFieldRole).value<void*>());
    return f ? f
             : static_cast<const FieldFormat*>(
                   index.model()->headerData(index.row(), Qt::Vertical, kFieldRole).value<void*>());
}

// The picture scaled by the largest whole factor that fits width x height (a larger one shrunk
// to fit, its pixels kept sharp), on a transparent ground of that size.
QImage wholePixels(const QImage& picture, int width, int height)
{
    // Integer division gives the whole factor: a 16x8 picture in 64x32 gets min(4, 4) = 4 and
    // fills it. A 100x20 picture gets min(0, 1) = 0 and is shrunk to 64x12 instead. The max with 1
    // keeps an empty picture from dividing by zero.
    const int by =
        std::min(width / std::max(1, picture.width()), height / std::max(1, picture.height()));
    const QSize size =
        by >= 1 ? picture.size() * by : picture.size().scaled(width, height, Qt::KeepAspectRatio);
    QImage fitted(width, height, QImage::Format_ARGB32);
    fitted.fill(Qt::transparent);
    QPainter p(&fitted);
    p.drawImage(QRect(QPoint(0, 0), size), picture);
    return fitted;
}

// Each cell edits as its field's kind asks: a row of another file by its name, a picture or an
// element from what the MOD holds, special words and flags from their lists, numbers in a spin
// box within what the game accepts, anything else as text.
class CellEditors : public QStyledItemDelegate {
public:
    CellEditors(QObject* parent, const FileTable::Choices& choices)
        : QStyledItemDelegate(parent), choices_(choices)
    {
    }
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override
    {
        const FieldFormat* f = fieldOf(index);
        if (!f)
            return QStyledItemDelegate::createEditor(parent, option, index);
        // Asked anew for each editor opened, so the list follows what the MOD holds at that
        // moment. With no function set the list is empty and the field's kind alone decides.
        const std::vector<FileTable::Choice> choices =
            choices_ ? choices_(*f) : std::vector<FileTable::Choice>{};
        // Choices are tested before the kind: a Row field whose rows can be named gets the list,
        // and one without choices falls through to the spin box below.
        if (!choices.empty() || f->kind == FieldKind::Special || f->kind == FieldKind::Flag) {
            auto* words = new QComboBox(parent);
            // A picture or an element the MOD has not yet can still be typed.
            words->setEditable(f->kind == FieldKind::Picture || f->kind == FieldKind::Element);
            // These two words carry no item data, unlike the entries added below, so reading and
            // writing them goes by their text.
            if (f->kind == FieldKind::Flag)
                words->addItems({"#TRUE#", "#FALSE#"});
            for (const SpecialVariant& v : f->variants)
                words->addItem(qs(v.word), qs(v.word));
            // Pictures as thumbnails two lines of text high, by whole pixels.
            const int high = 2 * words->fontMetrics().height();
            words->setIconSize({2 * high, high});
            for (const FileTable::Choice& c : choices)
                if (c.picture.isNull())
                    words->addItem(qs(c.shown), qs(c.value));
                else
                    words->addItem(
                        QIcon(QPixmap::fromImage(wholePixels(c.picture, 2 * high, high))),
                        qs(c.shown), qs(c.value));
            // Its names whole, however narrow the column.
            words->setSizeAdjustPolicy(QComboBox::AdjustToContents);
            words->view()->setMinimumWidth(words->sizeHint().width());
            return words;
        }
        if (f->kind == FieldKind::Whole || f->kind == FieldKind::Row) {
            auto* spin = new QSpinBox(parent);
            constexpr double most = std::numeric_limits<int>::max();
            // The limits are doubles and may lie outside int, where the conversion would be
            // undefined. They are therefore cut to plus or minus 2147483647 before the cast.
            spin->setRange(int(std::max(-most, f->lo)), int(std::min(most, f->hi)));
            return spin;
        }
        return QStyledItemDelegate::createEditor(parent, option, index);
    }
    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const override
    {
        QStyledItemDelegate::updateEditorGeometry(editor, option, index);
        // The base class has just fitted the editor to the cell; only the width is raised here.
        // With a cell 60 wide and a list that wants 140, the editor becomes 140 wide and keeps its
        // height.
        if (qobject_cast<QComboBox*>(editor)) // over the next cells rather than cut
            editor->resize(std::max(option.rect.width(), editor->sizeHint().width()),
                           editor->height());
    }
    void setEditorData(QWidget* editor, const QModelIndex& index) const override
    {
        if (auto* words = qobject_cast<QComboBox*>(editor)) {
            const QString value = index.data().toString();
            // The cell holds the raw value, so the entry is sought by its data: "0" finds the
            // entry shown as "Blob (row 0)". When no entry has that data, the text is tried, which
            // is how flags are matched and how an editable box keeps a value outside its list.
            const int at = words->findData(value);
            if (at >= 0)
                words->setCurrentIndex(at);
            else
                words->setCurrentText(value);
            return;
        }
        QStyledItemDelegate::setEditorData(editor, index);
    }
    void setModelData(QWidget* editor, QAbstractItemModel* model,
                      const QModelIndex& index) const override
    {
        if (auto* words = qobject_cast<QComboBox*>(editor)) {
            // The value a shown name stands for ("Blob (row 0)" is 0); a typed one as typed.
            const int at = words->findText(words->currentText());
            const QString value = at >= 0 && words->itemData(at).isValid()
                                      ? words->itemData(at).toString()
                                      : words->currentText();
            model->setData(index, value);
            return;
        }
        QStyledItemDelegate::setModelData(editor, model, index);
    }

private:
    // A reference to the table's own function, so one set after the delegate was made is used too.
    const FileTable::Choices& choices_;
};

} // namespace

FileTable::FileTable(QWidget* parent, Dialogs& dialogs) : QWidget(parent), dialogs_(dialogs)
{
    setObjectName("paneTable");
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    auto* bar = new QHBoxLayout;
    cmbTable_ = make<QComboBox>(this, "cmbTable");
    // Its longest name whole ("enemy type rows"), as the buttons beside it.
    cmbTable_->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    cmbTable_->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
    comAddRow_ = make<QPushButton>(this, "comAddRow", "Add row");
    comRemoveRow_ = make<QPushButton>(this, "comRemoveRow", "Remove row");
    comCopyRow_ = make<QPushButton>(this, "comCopyRow", "Duplicate row");
    comUpRow_ = make<QPushButton>(this, "comUpRow", "Move up");
    comDownRow_ = make<QPushButton>(this, "comDownRow", "Move down");
    comPlaySound_ = make<QPushButton>(this, "comPlaySound", "Play sound");
    comPlaySound_->hide();
    bar->addWidget(cmbTable_);
    bar->addWidget(comAddRow_);
    bar->addWidget(comCopyRow_);
    bar->addWidget(comRemoveRow_);
    bar->addWidget(comUpRow_);
    bar->addWidget(comDownRow_);
    bar->addWidget(comPlaySound_);
    bar->addStretch();
    column->addLayout(bar);
    tblFile_ = make<QTableWidget>(this, "tblFile");
    // The view does not take ownership of a delegate, so the table widget is made its parent.
    tblFile_->setItemDelegate(new CellEditors(tblFile_, choices_));
    tblFile_->setSelectionMode(QAbstractItemView::SingleSelection);
    tblFile_->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                              QAbstractItemView::AnyKeyPressed);
    column->addWidget(tblFile_);

    // The activated signal comes only from the user's choice. Code that sets the index, as show()
    // and goTo() do, therefore has to set table_ and call fill() itself.
    on(cmbTable_, &QComboBox::activated, [this](int i) {
        table_ = cmbTable_->itemData(i).toInt();
        fill();
    });
    // Row, column and text are captured by value since the item may be gone when the timer fires.
    // The table is the timer's context, so nothing runs once it is destroyed.
    on(tblFile_, &QTableWidget::itemChanged, [this](QTableWidgetItem* item) {
        if (filling_)
            return;
        // After the view is done with the item: the new bytes fill the table anew.
        QTimer::singleShot(0, this,
                           [this, row = item->row(), column = item->column(),
                            value = item->text()] { commit(row, column, value); });
    });
    // The sound button follows the current cell even during a refill, while rowChosen is held back
    // until the grid is complete.
    on(tblFile_, &QTableWidget::currentCellChanged, [this] {
        comPlaySound_->setVisible(chosenSound() != nullptr);
        if (!filling_)
            emit rowChosen();
    });
    on(comPlaySound_, [this] {
        const CellText* sound = chosenSound();
        if (!sound)
            return;
        // The folder goes along with the sound's name. It is taken from anywhere in the file, not
        // just the chosen row; the last Folder value wins, and it stays empty when there is none.
        std::string folder;
        for (const CellText& c : text_->cells())
            if (c.field && c.field->kind == FieldKind::Folder)
                folder = c.value;
        emit soundRequested(sound->value, folder);
    });
    on(comAddRow_, [this] { addRow(); });
    on(comCopyRow_, [this] { duplicateRow(); });
    on(comRemoveRow_, [this] { removeRow(); });
    on(comUpRow_, [this] { moveRow(-1); });
    on(comDownRow_, [this] { moveRow(1); });
}

// Returns false when the name has no known format or the bytes do not parse. In both cases text_
// is left empty, which makes cell lookups return null and refresh(), markProblems() and goTo() do
// nothing.
bool FileTable::show(const std::string& bytes, const std::string& fileName)
{
    text_.reset();
    const FileFormat* format = FindFormat(fileName);
    if (!format)
        return false;
    try {
        text_ = DataText::Parse(*format, bytes, fileName);
    } catch (const ReadError&) {
        return false;
    }
    cmbTable_->clear();
    const bool values = std::any_of(text_->cells().begin(), text_->cells().end(),
                                    [](const CellText& c) { return c.table < 0; });
    // Each entry's data is the number table_ takes when it is chosen: -1 for the values outside
    // the rows, otherwise the table's index in the format.
    if (values)
        cmbTable_->addItem("Values", -1);
    const std::vector<const FormatPart*> tables = FormatTables(*format);
    for (size_t t = 0; t < tables.size(); ++t)
        cmbTable_->addItem(qs(tables[t]->rowName.empty() ? "Rows" : tables[t]->rowName + " rows"),
                           int(t));
    cmbTable_->setVisible(cmbTable_->count() > 1);
    // The values first where the file has more of them than its counts (sounds.txt).
    int outside = 0;
    for (const CellText& c : text_->cells())
        outside += c.table < 0;
    // A file with two tables and two values outside them opens on table 0, as 2 > 2 is false. One
    // table with five outside values opens on the values.
    table_ = tables.empty() || outside > int(tables.size()) ? -1 : 0;
    cmbTable_->setCurrentIndex(cmbTable_->findData(table_));
    fill();
    tblFile_->setCurrentCell(0, 0); // a row is always chosen, its pictures beside it
    return true;
}

// Takes new bytes of the same file while keeping the table on show and the chosen cell. Bytes that
// no longer parse empty both text_ and the grid, and later calls return at once until show()
// succeeds again.
void FileTable::refresh(const std::string& bytes)
{
    if (!text_)
        return;
    const int row = tblFile_->currentRow(), col = tblFile_->currentColumn();
    try {
        text_ = DataText::Parse(text_->format(), bytes, text_->fileName());
    } catch (const ReadError&) {
        text_.reset();
        tblFile_->clear();
        return;
    }
    fill();
    // The row is capped because rows may have gone: with row 4 of five chosen and one removed,
    // min(4, 3) chooses row 3, the new last one.
    tblFile_->setCurrentCell(std::min(row, tblFile_->rowCount() - 1), col);
}

// Rebuilds the grid from text_ and table_, replacing every item, so colours and tips set by
// markProblems() go as well. It needs a parsed text_ and does not restore the chosen cell; callers
// that care do that afterwards.
void FileTable::fill()
{
    filling_ = true;
    tblFile_->clear();
    columns_.clear();
    // Columns are the fields that occur in the table, in order of first appearance. If row 0 has A
    // and B and row 1 has A and C, the columns are A, B, C, and row 1 is blank and locked under B.
    for (const CellText& c : text_->cells())
        if (c.table == table_ && c.field &&
            std::find(columns_.begin(), columns_.end(), c.field) == columns_.end())
            columns_.push_back(c.field);
    // The values outside the rows stand one under the other, each named beside it.
    const bool values = table_ < 0;
    const int rows = values ? int(columns_.size()) : text_->rows(table_);
    const int cols = values ? 1 : int(columns_.size());
    tblFile_->setRowCount(rows);
    tblFile_->setColumnCount(cols);
    for (size_t k = 0; k < columns_.size(); ++k) {
        auto* head = new QTableWidgetItem(qs(columns_[k]->name));
        head->setToolTip(headerTip(*columns_[k]));
        // A QVariant carries a plain void*, hence the const_cast; fieldOf() turns the pointer back
        // into a const one, so the format is not written through it.
        head->setData(kFieldRole, QVariant::fromValue(
                                      static_cast<void*>(const_cast<FieldFormat*>(columns_[k]))));
        values ? tblFile_->setVerticalHeaderItem(int(k), head)
               : tblFile_->setHorizontalHeaderItem(int(k), head);
    }
    if (values)
        tblFile_->setHorizontalHeaderLabels({"value"});
    for (int r = 0; r < rows; ++r)
        for (int k = 0; k < cols; ++k) {
            auto* item = new QTableWidgetItem;
            if (const CellText* c = cellAt(r, k))
                item->setText(qs(c->value));
            else
                item->setFlags(Qt::NoItemFlags); // a field of another variant
            tblFile_->setItem(r, k, item);
        }
    if (!values)
        tblFile_->setVerticalHeaderLabels([&] {
            QStringList numbers;
            for (int r = 0; r < rows; ++r)
                numbers << QString::number(r);
            return numbers;
        }());
    // In the values layout the current row is a field's position, not a row of data, so the row
    // actions must be off there; their handlers rely on this. Moving needs two rows to change
    // places, removing and duplicating need one, and adding works on an empty table.
    comAddRow_->setEnabled(!values);
    comRemoveRow_->setEnabled(!values && rows > 0);
    comCopyRow_->setEnabled(!values && rows > 0);
    comUpRow_->setEnabled(!values && rows > 1);
    comDownRow_->setEnabled(!values && rows > 1);
    tblFile_->resizeColumnsToContents();
    filling_ = false;
}

// Turns a grid position into its cell. With values on show the grid row picks the field; otherwise
// the column picks it and the row must match too. Null means there is no text, the position is
// outside the grid, or this row's variant lacks the field.
const CellText* FileTable::cellAt(int row, int column) const
{
    const size_t k = size_t(table_ < 0 ? row : column);
    if (!text_ || row < 0 || column < 0 || k >= columns_.size())
        return nullptr;
    for (const CellText& c : text_->cells())
        if (c.table == table_ && (table_ < 0 || c.row == row) && c.field == columns_[k])
            return &c;
    return nullptr;
}

// The reverse of cellAt(), with x as the column and y as the row. The cell must belong to the
// table on show, since columns_ describes that one alone. A field without a column gives an index
// one past the last, where the grid has no item.
QPoint FileTable::placeOf(const CellText& c) const
{
    const int k = int(std::find(columns_.begin(), columns_.end(), c.field) - columns_.begin());
    return table_ < 0 ? QPoint(0, k) : QPoint(k, c.row);
}

int FileTable::row() const
{
    return tblFile_->currentRow();
}

const CellText* FileTable::chosen(const std::string& field) const
{
    if (!text_ || row() < 0)
        return nullptr;
    // Values outside the rows are looked up by field name with row -1; the grid's current row only
    // has to exist.
    const CellText* c = text_->cell(table_, table_ < 0 ? -1 : row(), field);
    return c;
}

// Tries the typed value on a copy, so a refusal leaves text_ untouched. The call comes after a
// delay, so the position is looked up again and dropped if no cell is there. A value that leaves
// the text as it was sends nothing and so makes no step in the history.
void FileTable::commit(int row, int column, const QString& value)
{
    const CellText* c = cellAt(row, column);
    if (!c)
        return;
    DataText next = *text_;
    const Edit done = SetField(next, table_, c->row, c->field->name, value.toStdString());
    if (!done.done) {
        emit refused(qs(done.why));
        // The cell still shows the refused text, and refilling from the unchanged text_ puts the
        // old value back.
        fill(); // the value it had
        return;
    }
    if (done.before != done.after)
        emit edited(next.bytes());
}

// Passes on the current row as the place to insert after. The grid does not show the new row until
// the new bytes are handed back.
void FileTable::addRow()
{
    DataText next = *text_;
    const Edit done = AddRow(next, table_, row());
    if (!done.done) {
        emit refused(qs(done.why));
        return;
    }
    emit edited(next.bytes());
}

// Null unless the current cell is a Sound field with a value, which decides both whether the
// button shows and whether a click does anything.
const CellText* FileTable::chosenSound() const
{
    const CellText* c = cellAt(tblFile_->currentRow(), tblFile_->currentColumn());
    return c && c->field && c->field->kind == FieldKind::Sound && !c->value.empty() ? c : nullptr;
}

// Inserts a copy of row from below row after. AddRow() first makes a fresh row and the file's
// bookkeeping for it, then that row's lines are overwritten with the source's. On entry next must
// still equal *text_, because the source is read from text_ by its old row number.
Edit FileTable::copyRow(DataText& next, int from, int after) const
{
    Edit done = AddRow(next, table_, after);
    if (!done.done)
        return done;
    // The new row's lines become the copied row's as the author wrote them, values, labels and
    // all; the count is the writer's.
    auto linesOf = [this](const DataText& t, int row) -> const RowLines* {
        for (const RowLines& r : t.rowLines())
            if (r.table == table_ && r.row == row)
                return &r;
        return nullptr;
    };
    const RowLines* source = linesOf(*text_, from);
    // The fresh row sits right below the one named: with after = 2 it is row 3.
    const RowLines* made = linesOf(next, after + 1);
    if (!source || !made)
        return {false, "the row's lines cannot be found", {}, {}};
    std::string bytes = next.bytes();
    // The two spans belong to different texts: made's offsets are valid in next's bytes, source's
    // in text_'s bytes. They must not be mixed, since the insertion has already shifted next.
    bytes.replace(
        made->lines.begin, made->lines.end - made->lines.begin,
        text_->bytes().substr(source->lines.begin, source->lines.end - source->lines.begin));
    try {
        // The replaced lines may differ in length, so the offsets held in next are stale. Parsing
        // again renews them before a caller such as moveRow() edits next further.
        next = DataText::Parse(next.format(), std::move(bytes), next.fileName());
    } catch (const ReadError& bad) {
        return {false, bad.what(), {}, {}};
    }
    return done;
}

void FileTable::duplicateRow()
{
    const int from = row();
    if (from < 0)
        return;
    DataText next = *text_;
    if (const Edit done = copyRow(next, from, from); !done.done) {
        emit refused(qs(done.why));
        return;
    }
    emit edited(next.bytes());
}

// Moves the chosen row one place by swapping neighbours. In A B C D, moving row 1 down gives upper
// = 1: B is copied below C, making A B C B D, then row 1 is removed, leaving A C B D. Moving row 2
// up takes the same steps. At either end of the table nothing happens.
void FileTable::moveRow(int by)
{
    const int from = row(), to = from + by;
    if (from < 0 || to < 0 || to >= text_->rows(table_))
        return;
    // The two rows change places: the upper one copied below the lower, then taken away.
    const int upper = std::min(from, to);
    DataText next = *text_;
    if (const Edit done = copyRow(next, upper, upper + 1); !done.done) {
        emit refused(qs(done.why));
        return;
    }
    RemoveRow(next, table_, upper);
    // The upper row's number is enough to describe the swap, since the other row is the next one
    // down.
    emitRowsMoved(next, RowsMoved::How::Swapped, upper);
    // refresh() keeps the row number, which now holds the neighbour. Choosing to keeps the
    // selection on the moved row, so a repeated press carries it further.
    tblFile_->setCurrentCell(to, tblFile_->currentColumn());
}

// The row's old number is reported with the new bytes, so that values elsewhere naming it or later
// rows can be renumbered.
void FileTable::removeRow()
{
    const int gone = row();
    if (gone < 0)
        return;
    DataText next = *text_;
    RemoveRow(next, table_, gone);
    emitRowsMoved(next, RowsMoved::How::Removed, gone);
}

void FileTable::emitRowsMoved(const DataText& next, RowsMoved::How how, int row)
{
    // Other files name rows of a file's first table only.
    if (table_ == 0)
        emit rowsMoved(next.bytes(), {next.format().file, how, row});
    else
        emit edited(next.bytes());
}

// Clears the old marks, then colours each problem's cell in the table on show. A problem is placed
// by line and item alone, so the list must hold problems of this file only.
void FileTable::markProblems(const std::vector<Problem>& problems)
{
    if (!text_)
        return;
    // Setting a colour or a tip also raises itemChanged, and without this flag each mark would be
    // committed as if typed.
    filling_ = true;
    for (int r = 0; r < tblFile_->rowCount(); ++r)
        for (int k = 0; k < tblFile_->columnCount(); ++k)
            if (QTableWidgetItem* item = tblFile_->item(r, k)) {
                item->setBackground(QBrush());
                item->setToolTip(QString());
            }
    for (const Problem& p : problems) {
        const CellText* c = text_->cellAt(p.line, p.item);
        if (!c || c->table != table_)
            continue;
        const QPoint at = placeOf(*c);
        QTableWidgetItem* item = tblFile_->item(at.y(), at.x());
        if (!item)
            continue;
        const bool error = p.kind == Problem::Kind::Error;
        // An error's red replaces whatever is there, while a lesser problem's yellow goes only on
        // an unmarked cell. A cell with both ends up red in either order, and its tip lists both
        // messages.
        if (error || item->background().style() == Qt::NoBrush)
            item->setBackground(error ? QColor(255, 190, 190) : QColor(255, 236, 160));
        item->setToolTip(item->toolTip().isEmpty() ? qs(p.message)
                                                   : item->toolTip() + "\n" + qs(p.message));
    }
    filling_ = false;
}

// Chooses the cell a problem points at, changing table when it lies in another one. A place that
// matches no cell leaves the view as it is.
void FileTable::goTo(const Problem& p)
{
    if (!text_)
        return;
    const CellText* c = text_->cellAt(p.line, p.item);
    if (!c)
        return;
    if (c->table != table_) {
        table_ = c->table;
        cmbTable_->setCurrentIndex(cmbTable_->findData(table_));
        // The refill comes before placeOf(), which counts along columns_ and would otherwise use
        // the previous table's fields.
        fill();
    }
    const QPoint at = placeOf(*c);
    tblFile_->setCurrentCell(at.y(), at.x());
    tblFile_->setFocus();
}

} // namespace zb
