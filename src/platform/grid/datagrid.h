#pragma once

#include <QString>
#include <QWidget>

class QLabel;
class QTableView;

namespace jet {
class Recordset;
}

namespace platform {

class DataGridModel;
class DataGridView;

// A data grid bound to a recordset: a caption bar over a table view whose
// columns are the recordset's fields in order and whose rows are read as they
// are shown. The grid's current row is the recordset's current record: a
// click on a row moves the record, and followRecordset() brings the row to a
// record that code moved.
//
// Edits are made a row at a time: typing into a cell changes the row in the
// grid; leaving the row asks BeforeUpdate and then writes the row through the
// recordset in one step. A refused row stays in editing; a row the recordset
// refuses raises Error and goes back to its stored values.
//
// Widths are in twips, as the programs store them.
class DataGrid final : public QWidget {
    Q_OBJECT

public:
    explicit DataGrid(QWidget* parent = nullptr);
    ~DataGrid() override;

    // The recordset the grid shows; ReBind() builds the columns from it. A
    // row still in editing is finished first (or dropped when refused).
    void setDataSource(jet::Recordset* recordset);
    jet::Recordset* DataSource() const { return m_source; }
    void ReBind();
    // With rows when shown, a hidden grid binds only the rows its recordset
    // has read so far, so that a large result binds at once; the rest comes
    // in when the grid is shown, or at takeReadRows. Off by default: every
    // row is counted at ReBind.
    void setRowsWhenShown(bool later) { m_rowsWhenShown = later; }
    // Shows the rows the recordset has read since it was bound.
    void takeReadRows();
    // Makes the row of the recordset's current record the current row.
    void followRecordset();

    bool AllowUpdate() const;
    void setAllowUpdate(bool allow);
    bool AllowRowSizing() const { return m_allowRowSizing; }
    void setAllowRowSizing(bool allow);
    bool AllowArrows() const { return m_allowArrows; }
    void setAllowArrows(bool allow) { m_allowArrows = allow; }
    // 0: Tab leaves the grid; otherwise it moves from cell to cell.
    int TabAction() const { return m_tabAction; }
    void setTabAction(int action);
    bool TabAcrossSplits() const { return m_tabAcrossSplits; }
    void setTabAcrossSplits(bool across) { m_tabAcrossSplits = across; }
    bool WrapCellPointer() const { return m_wrapCellPointer; }
    void setWrapCellPointer(bool wrap) { m_wrapCellPointer = wrap; }
    QString Caption() const;
    void setCaption(const QString& caption);

    // The current column (-1 without one); while BeforeUpdate runs, the
    // column of the cell that was current when the row was left.
    int Col() const;
    void setCol(int column);
    // The current row (-1 without one).
    int currentRow() const;
    // The leftmost column in view; Scroll moves the view by columns and rows.
    int LeftCol() const;
    void Scroll(int columns, int rows);
    void Refresh();

    int columnCount() const;
    // The width every column gets when the grid is bound (twips); 0, the
    // default, sizes each column to its caption and the rows in view.
    double DefColWidth() const { return m_defColWidth; }
    void setDefColWidth(double twips) { m_defColWidth = qMax(0.0, twips); }
    double columnWidth(int column) const; // twips
    void setColumnWidth(int column, double twips);
    bool columnVisible(int column) const;
    bool columnLocked(int column) const;
    void setColumnLocked(int column, bool locked);
    QString columnCaption(int column) const;
    void setColumnCaption(int column, const QString& caption);
    // The text of a column in the current row (the row being edited while
    // one is); setting it changes that cell as typing would.
    QString columnText(int column) const;
    void setColumnText(int column, const QString& text);

    // A cell's editor is open (the user is typing into a cell).
    bool isEditingCell() const;

    // Finishes the row in editing as leaving it would: false when
    // BeforeUpdate refused it (it stays in editing).
    bool commitPendingRow();

    QTableView* view() const;
    DataGridModel* model() const { return m_model; }

Q_SIGNALS:
    // A changed row is about to be written; a non-zero cancel keeps it.
    void BeforeUpdate(int& cancel);
    // The text of the current cell changed while it is being edited.
    void Change();
    // A double click on a cell or on a row's record selector (which makes
    // that row current first).
    void DblClick();
    // The recordset refused a row; response 0 suppresses the grid's message.
    void Error(int dataError, int& response);
    void HeadClick(int colIndex);
    // A key reached the grid; a keyCode set to 0 consumes it.
    void KeyDown(int& keyCode, int& shift);
    // A mouse button went down over the grid (x, y in twips).
    void MouseDown(int button, int shift, double x, double y);
    // The current cell moved.
    void RowColChange(int lastRow, int lastCol);

protected:
    void showEvent(QShowEvent* event) override;

private:
    friend class DataGridView;
    friend class DataGridDelegate;

    // Called by the view when its current cell changed from previous; false
    // when the row had to stay (the view then goes back to previous).
    bool leaveCell(int previousRow, int previousColumn, int row);
    void cellMoved(int previousRow, int previousColumn);
    // Writes the row in editing after BeforeUpdate with column as the
    // current one; false when refused.
    bool finishRow(int column);
    void editorTextEdited(int row, int column, const QString& text);

    DataGridModel* m_model = nullptr;
    DataGridView* m_view = nullptr;
    QLabel* m_caption = nullptr;
    jet::Recordset* m_source = nullptr;
    bool m_allowRowSizing = true;
    bool m_allowArrows = true;
    int m_tabAction = 0;
    bool m_tabAcrossSplits = false;
    bool m_wrapCellPointer = false;
    double m_defColWidth = 0;
    int m_checkColumn = -1; // the column BeforeUpdate reports
    bool m_moving = false;  // the grid itself moves the current cell
    bool m_rowsWhenShown = false;
};

} // namespace platform
