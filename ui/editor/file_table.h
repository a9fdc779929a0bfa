// A data file as a table: a row per row of the file, a column per field named as the guide
// names it, each cell edited as its kind asks and written back through the format's writer, so
// only that value's bytes change; rows added, duplicated, moved and removed with the count
// following; the window renumbers the references to them.
#pragma once
#include <QImage>
#include <QPoint>
#include <QWidget>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "content/data_text.h"
#include "core/problems.h"
#include "shell/editor/follow_rows.h"

class QComboBox;
class QPushButton;
class QTableWidget;

namespace zb {

class Dialogs;

class FileTable : public QWidget {
    Q_OBJECT
public:
    // What a cell of a field may hold, as its editor lists it: a row by its name, a picture, an
    // element word.
    struct Choice {
        std::string shown, value;
        QImage picture = {}; // a picture's: its base and mask side by side
    };
    using Choices = std::function<std::vector<Choice>(const FieldFormat&)>;
    // Given by the window, which knows the MOD's other files and folders.
    void setChoices(Choices choices) { choices_ = std::move(choices); }

    FileTable(QWidget* parent, Dialogs& dialogs);
    // Shows the file's values; false (nothing shown) when the file has no format or cannot be
    // followed: then its text is all there is.
    bool show(const std::string& bytes, const std::string& fileName);
    // Shown again from the bytes, keeping the table and the cell.
    void refresh(const std::string& bytes);
    // Colours the cells the problems land on and gives each its message.
    void markProblems(const std::vector<Problem>& problems);
    // Chooses the cell of a problem: its row and field, or the value at its line and item.
    void goTo(const Problem& p);
    const DataText* text() const { return text_ ? &*text_ : nullptr; }
    // The table shown (-1: the values outside the rows) and the chosen row of it.
    int table() const { return table_; }
    int row() const;
    // The value of the chosen row's field, null when there is none.
    const CellText* chosen(const std::string& field) const;

signals:
    // A cell committed or a row added: the file's new bytes.
    void edited(const std::string& bytes);
    // Rows of the file's first table removed or moved: its new bytes, and how they moved, for
    // the values that name them to follow.
    void rowsMoved(const std::string& bytes, const RowsMoved& moved);
    // A value its field refused, and why.
    void refused(const QString& why);
    void rowChosen();
    // "Play sound" on a cell that names a sound: its name and the file's sound folder ("":
    // the music folder).
    void soundRequested(const std::string& name, const std::string& folder);

private:
    void fill();
    void commit(int row, int column, const QString& value);
    void addRow();
    // Row `from` copied after row `after` into next, as one more row.
    Edit copyRow(DataText& next, int from, int after) const;
    void duplicateRow();
    // The chosen row and the one `by` (+1 or -1) from it change places.
    void moveRow(int by);
    // The chosen cell's sound, when it names one.
    const CellText* chosenSound() const;
    void removeRow();
    void emitRowsMoved(const DataText& next, RowsMoved::How how, int row);
    // The value in a cell of the widget, and the cell (x: column, y: row) of a value.
    const CellText* cellAt(int row, int column) const;
    QPoint placeOf(const CellText& c) const;

    Dialogs& dialogs_;
    Choices choices_;
    std::optional<DataText> text_;
    int table_ = -1;
    bool filling_ = false;
    std::vector<const FieldFormat*> columns_;
    QComboBox* cmbTable_;
    QTableWidget* tblFile_;
    QPushButton* comAddRow_;
    QPushButton* comRemoveRow_;
    QPushButton* comCopyRow_;
    QPushButton* comUpRow_;
    QPushButton* comDownRow_;
    QPushButton* comPlaySound_;
};

} // namespace zb
