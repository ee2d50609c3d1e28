#pragma once

// Internal to the data grid: its table view and the cell editor's delegate.

#include <QPointer>
#include <QStyledItemDelegate>
#include <QTableView>

class QLineEdit;

namespace platform {

class DataGrid;

class DataGridDelegate final : public QStyledItemDelegate {
public:
    explicit DataGridDelegate(DataGrid& grid, QObject* parent = nullptr);

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model,
                      const QModelIndex& index) const override;

    // The open editor of a cell, if any.
    QLineEdit* editorAt(const QModelIndex& index) const;
    // The text the cell held when its editor opened.
    QString originalText() const { return m_original; }
    QModelIndex editedIndex() const { return m_index; }

private:
    DataGrid& m_grid;
    mutable QPointer<QLineEdit> m_editor;
    mutable QPersistentModelIndex m_index;
    mutable QString m_original;
};

class DataGridView final : public QTableView {
public:
    DataGridView(DataGrid& grid, QWidget* parent);

    DataGridDelegate* delegate() const { return m_delegate; }
    // Closes an open cell editor, keeping what was typed.
    void closeOpenEditor();
    bool editorOpen() const { return state() == QAbstractItemView::EditingState; }
    // The width a column's cells in view need.
    int columnSizeHint(int column) const { return sizeHintForColumn(column); }
    // Moves the current cell without asking the row's checks again.
    void moveCurrentQuietly(const QModelIndex& index);

protected:
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    void selectCurrentOnly();

    DataGrid& m_grid;
    DataGridDelegate* m_delegate = nullptr;
    bool m_reverting = false;
};

} // namespace platform
