#include "datagridview.h"

#include "grid/datagrid.h"
#include "grid/datagridmodel.h"
#include "window/keys.h"
#include "window/twips.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>

namespace platform {

DataGridDelegate::DataGridDelegate(DataGrid& grid, QObject* parent)
    : QStyledItemDelegate(parent), m_grid(grid) {}

QWidget* DataGridDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                        const QModelIndex& index) const {
    auto* editor = new QLineEdit(parent);
    editor->setFrame(false);
    m_editor = editor;
    m_index = index;
    m_original = index.data(Qt::EditRole).toString();
    // Every keystroke reaches the row at once, so the grid's checks see the
    // cell as it is typed.
    QObject::connect(editor, &QLineEdit::textEdited, editor, [this, editor](const QString& text) {
        if (m_editor == editor && m_index.isValid())
            m_grid.editorTextEdited(m_index.row(), m_index.column(), text);
    });
    return editor;
}

void DataGridDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
    auto* line = qobject_cast<QLineEdit*>(editor);
    if (!line)
        return;
    // Setting the same text again would move the cursor to the end.
    const QString text = index.data(Qt::EditRole).toString();
    if (line->text() != text)
        line->setText(text);
}

void DataGridDelegate::setModelData(QWidget* editor, QAbstractItemModel* model,
                                    const QModelIndex& index) const {
    if (auto* line = qobject_cast<QLineEdit*>(editor))
        model->setData(index, line->text(), Qt::EditRole);
}

QLineEdit* DataGridDelegate::editorAt(const QModelIndex& index) const {
    if (!m_editor || !m_index.isValid() || m_index != index)
        return nullptr;
    return m_editor;
}

DataGridView::DataGridView(DataGrid& grid, QWidget* parent)
    : QTableView(parent), m_grid(grid), m_delegate(new DataGridDelegate(grid, this)) {
    setItemDelegate(m_delegate);
    // A header click sorts by the grid's owner, not by the view; single cell
    // selection keeps a header click from moving the current row.
    setSortingEnabled(false);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    // A double click picks the row; typing starts an edit.
    setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::EditKeyPressed);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerItem);
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    setWordWrap(false);
    horizontalHeader()->setSectionsClickable(true);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setMinimumSectionSize(0);
    // Captions start at the left, so that a narrow column cuts its caption at
    // the right as it cuts its cells; a centred one would lose both ends.
    horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    verticalHeader()->setHighlightSections(false);
    verticalHeader()->setDefaultAlignment(Qt::AlignCenter);
    verticalHeader()->setMinimumSectionSize(fontMetrics().height() + 4);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    verticalHeader()->setFixedWidth(fontMetrics().horizontalAdvance(QLatin1Char('M')) * 2);
}

void DataGridView::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    QTableView::currentChanged(current, previous);
    if (m_reverting || !current.isValid())
        return;
    const int previousRow = previous.isValid() ? previous.row() : -1;
    const int previousColumn = previous.isValid() ? previous.column() : -1;
    if (!m_grid.leaveCell(previousRow, previousColumn, current.row())) {
        // The row stays in editing: back to the cell it was left from.
        m_reverting = true;
        selectionModel()->setCurrentIndex(previous, QItemSelectionModel::ClearAndSelect);
        m_reverting = false;
        return;
    }
    m_grid.cellMoved(previousRow, previousColumn);
}

void DataGridView::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) {
    if (hint == QAbstractItemDelegate::RevertModelCache) {
        // Esc: the cell gets back the text it had when the edit began.
        const QModelIndex index = m_delegate->editedIndex();
        if (index.isValid())
            m_grid.model()->setCellText(index.row(), index.column(), m_delegate->originalText());
    }
    QTableView::closeEditor(editor, hint);
}

void DataGridView::closeOpenEditor() {
    if (state() != QAbstractItemView::EditingState)
        return;
    if (QLineEdit* editor = m_delegate->editorAt(m_delegate->editedIndex())) {
        commitData(editor);
        QTableView::closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
}

void DataGridView::moveCurrentQuietly(const QModelIndex& index) {
    m_reverting = true;
    selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
    m_reverting = false;
}

void DataGridView::keyPressEvent(QKeyEvent* event) {
    int code = keyCode(event);
    int shift = shiftState(event->modifiers());
    Q_EMIT m_grid.KeyDown(code, shift);
    if (code == 0) {
        event->accept();
        return;
    }
    QTableView::keyPressEvent(event);
}

void DataGridView::mousePressEvent(QMouseEvent* event) {
    const QPointF at = event->position();
    Q_EMIT m_grid.MouseDown(mouseButton(event->button()), shiftState(event->modifiers()),
                            at.x() * twipsPerPixelX(), at.y() * twipsPerPixelY());
    QTableView::mousePressEvent(event);
    selectCurrentOnly();
}

void DataGridView::mouseReleaseEvent(QMouseEvent* event) {
    QTableView::mouseReleaseEvent(event);
    selectCurrentOnly();
}

void DataGridView::mouseDoubleClickEvent(QMouseEvent* event) {
    // The first click has made the row current; the double click is the
    // grid's event and opens no editor.
    if (indexAt(event->position().toPoint()).isValid())
        Q_EMIT m_grid.DblClick();
    event->accept();
}

void DataGridView::selectCurrentOnly() {
    // A row that had to stay in editing keeps the selection on its cell.
    const QModelIndex current = currentIndex();
    if (current.isValid() && !selectionModel()->isSelected(current))
        selectionModel()->select(current, QItemSelectionModel::ClearAndSelect);
}

} // namespace platform
