/*
 * Shows a dataset through a DatasetModel in a table whose current row and the dataset's cursor
 * follow each other, guarded by one flag so that each side's change does not echo back. Selection
 * marks are suppressed by the delegate, so row colours come only from the data hook. Enter and
 * double-click on a cell become one signal, and Ctrl+C copies the row's number. Hovering works
 * cell by cell: a view's dicaCelula hook comes first, otherwise the cell's full text becomes the
 * tooltip only when it is wider than its column.
 */
#include "GradeVista.h"

#include "app/RotinasLayout.h"
#include "db/AbstractDataset.h"

#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QKeyEvent>
#include <QStyledItemDelegate>
#include <QToolTip>

namespace {

// Cells drawn without the view's own selection and focus marks: the row
// colours come from the view's rules.
class DelegadoSemSelecao : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // Clearing the selected and focus flags before painting means the style never draws its
    // highlight or focus frame, whatever the current index is.
    void initStyleOption(QStyleOptionViewItem *opcao, const QModelIndex &indice) const override
    {
        QStyledItemDelegate::initStyleOption(opcao, indice);
        opcao->state &= ~(QStyle::State_Selected | QStyle::State_HasFocus);
        if (opcao->features & QStyleOptionViewItem::HasDecoration)
            opcao->decorationAlignment = Qt::AlignCenter;
    }
};

} // namespace

GradeVista::GradeVista(const QString &nome, QWidget *parent)
    : QTableView(parent), m_modelo(new db::DatasetModel(this))
{
    setObjectName(nome);
    setModel(m_modelo);
    setItemDelegate(new DelegadoSemSelecao(this));
    setEditTriggers(NoEditTriggers);
    setSelectionBehavior(SelectRows);
    // No selection is kept, but the current index still moves, and currentRowChanged drives the
    // dataset's cursor.
    setSelectionMode(NoSelection);
    setSortingEnabled(false);
    setWordWrap(false);
    // Tracking on both the view and its viewport makes mouseMoveEvent fire without a pressed
    // button, which hover hints need.
    setMouseTracking(true);
    viewport()->setMouseTracking(true);
    verticalHeader()->hide();
    horizontalHeader()->setSectionsClickable(true);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    horizontalHeader()->setStretchLastSection(false);
    setAlternatingRowColors(false);
    setStyleSheet(QStringLiteral("QTableView { background: white; gridline-color: #d8d8d8; }"));
    setAlturaLinha(100);
    connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &atual) { linhaDaGrade(atual); });
}

void GradeVista::setDataset(db::AbstractDataset *dataset, const QVector<db::GridColumn> &colunas)
{
    m_dataset = dataset;
    m_modelo->setDataset(dataset);
    m_modelo->setColumns(colunas);
    // Widths are given in characters: for example 10 characters at an average of 7 px give 10 * 7
    // + 8 = 78 px.
    const int media = fontMetrics().averageCharWidth();
    for (int c = 0; c < colunas.size(); ++c)
        setColumnWidth(c, colunas[c].widthChars * media + 8);
    connect(dataset, &db::AbstractDataset::currentChanged, this, &GradeVista::datasetMoveu);
    connect(dataset, &db::AbstractDataset::afterScroll, this, [this] { viewport()->update(); });
}

void GradeVista::setAlturaLinha(int porcento)
{
    // For example, a 16 px line at 150 percent gives 16 * 150 / 100 + 4 = 28 px; the minimum is
    // set as well so rows cannot shrink below it.
    const int altura = fontMetrics().height() * porcento / 100 + 4;
    verticalHeader()->setMinimumSectionSize(altura);
    verticalHeader()->setDefaultSectionSize(altura);
}

void GradeVista::Repinta()
{
    viewport()->update();
}

bool GradeVista::temLinhas() const
{
    // m_dataset is a QPointer, so it reads as null once the dataset is destroyed, and this returns
    // false instead of using it.
    return m_dataset && m_dataset->isActive() && !m_dataset->isEmpty();
}

void GradeVista::datasetMoveu(int linha)
{
    // Setting the current index below emits currentRowChanged; the flag makes linhaDaGrade ignore
    // that echo instead of moving the dataset again.
    if (m_sincronizando)
        return;
    m_sincronizando = true;
    if (linha >= 0 && linha < m_modelo->rowCount()) {
        // The current column is kept, or column 0 when there is no current index, and NoUpdate
        // leaves the (empty) selection untouched.
        const int coluna = std::max(currentIndex().column(), 0);
        selectionModel()->setCurrentIndex(m_modelo->index(linha, coluna), QItemSelectionModel::NoUpdate);
        scrollTo(m_modelo->index(linha, coluna));
    }
    m_sincronizando = false;
    viewport()->update();
}

void GradeVista::linhaDaGrade(const QModelIndex &atual)
{
    if (m_sincronizando || !atual.isValid() || !temLinhas())
        return;
    // Moving to the row already current is skipped, so the dataset emits no needless change.
    if (m_dataset->currentRow() == atual.row())
        return;
    m_sincronizando = true;
    m_dataset->moveTo(atual.row());
    m_sincronizando = false;
    viewport()->update();
}

QString GradeVista::NumeroDaLinha() const
{
    const QModelIndex atual = currentIndex();
    if (!atual.isValid() || !temLinhas())
        return {};
    // The product's own number first, then a manufacturer's or a bulletin's.
    const auto &colunas = m_modelo->columns();
    // Prefixes are tried in this order, so a NUM_TELKA column wins over any NUMERO column even
    // when the latter comes first.
    for (const char *prefixo : {"NUM_TELKA", "NUMERO"}) {
        for (int c = 0; c < colunas.size(); ++c) {
            if (colunas[c].field.startsWith(QLatin1String(prefixo)))
                return m_modelo->index(atual.row(), c).data(Qt::DisplayRole).toString().trimmed();
        }
    }
    return {};
}

void GradeVista::keyPressEvent(QKeyEvent *evento)
{
    if (evento->key() == Qt::Key_Return || evento->key() == Qt::Key_Enter) {
        if (temLinhas())
            emit duploClique();
        // Enter is consumed even on an empty list, so it never reaches the base class.
        return;
    }
    // Ctrl+C copies the number of the selected row as the grid shows it.
    if (evento->matches(QKeySequence::Copy)) {
        const QString numero = NumeroDaLinha();
        if (!numero.isEmpty())
            QGuiApplication::clipboard()->setText(numero);
        // Copy is accepted even when there is no number, so the clipboard is simply left as it
        // was.
        evento->accept();
        return;
    }
    QTableView::keyPressEvent(evento);
}

void GradeVista::mouseDoubleClickEvent(QMouseEvent *evento)
{
    QTableView::mouseDoubleClickEvent(evento);
    // The signal fires only for a left double-click that lands on a real cell, not on empty space
    // below the rows.
    if (evento->button() == Qt::LeftButton && temLinhas() && indexAt(evento->position().toPoint()).isValid())
        emit duploClique();
}

void GradeVista::mousePressEvent(QMouseEvent *evento)
{
    QTableView::mousePressEvent(evento);
    emit mousePressionado();
}

void GradeVista::mouseReleaseEvent(QMouseEvent *evento)
{
    QTableView::mouseReleaseEvent(evento);
    emit mouseSolto();
}

void GradeVista::mouseMoveEvent(QMouseEvent *evento)
{
    QTableView::mouseMoveEvent(evento);
    ApontaCelula(evento->position().toPoint());
}

void GradeVista::ApontaCelula(const QPoint &pos)
{
    const QModelIndex indice = indexAt(pos);
    // Outside any cell the key is (-1, -1); m_ultimaCelula starts at, and is reset on Leave to,
    // (-2, -2), so the first cell entered always counts as new.
    const QPoint celula = indice.isValid() ? QPoint(indice.column(), indice.row()) : QPoint(-1, -1);
    if (celula == m_ultimaCelula)
        return;
    m_ultimaCelula = celula;
    // Each new cell starts from a hidden tip and the arrow cursor, so nothing from the previous
    // cell survives.
    QToolTip::hideText();
    viewport()->setCursor(Qt::ArrowCursor);
    QString dica;
    if (indice.isValid() && temLinhas()) {
        // The hook's answer takes precedence; when it returns true, its hint is used and the
        // cursor becomes a hand.
        if (dicaCelula && dicaCelula(indice.row(), indice.column(), dica)) {
            viewport()->setCursor(Qt::PointingHandCursor);
        } else {
            const QString campo = m_modelo->columns().value(indice.column()).field;
            const int i = m_dataset->fieldIndex(campo);
            const QString texto =
                i >= 0 ? db::AbstractDataset::textOf(m_dataset->valueAt(indice.row(), i)) : QString();
            // The full text is a hint only when it does not fit: for example, a 120 px text in a
            // 100 px column gets a tooltip, while an 80 px one does not.
            dica = LarguraTexto(texto, font()) > columnWidth(indice.column()) ? texto : QString();
        }
    }
    setToolTip(dica);
}

bool GradeVista::viewportEvent(QEvent *evento)
{
    if (evento->type() == QEvent::ToolTip) {
        // Tooltip requests are answered here with the per-cell text set by ApontaCelula, hiding
        // any tip when it is empty; returning true keeps the base class from showing the model's
        // own tooltip.
        auto *e = static_cast<QHelpEvent *>(evento);
        if (toolTip().isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(e->globalPos(), toolTip(), viewport());
        return true;
    }
    if (evento->type() == QEvent::Leave)
        m_ultimaCelula = QPoint(-2, -2);
    return QTableView::viewportEvent(evento);
}
