#pragma once

#include "db/AbstractDataset.h"
#include "db/DatasetModel.h"

#include <QPoint>
#include <QPointer>
#include <QTableView>

#include <functional>

namespace db {
class AbstractDataset;
}

// A read-only list of a product view over a dataset: whole rows, the row
// follows the dataset's cursor both ways, titles that do not sort, Enter as
// double-click, and the pointer rule (a hint only when the stored value is
// wider than its column, or the special hint a view gives a cell).
class GradeVista : public QTableView
{
    Q_OBJECT
public:
    GradeVista(const QString &nome, QWidget *parent = nullptr);

    void setDataset(db::AbstractDataset *dataset, const QVector<db::GridColumn> &colunas);
    db::AbstractDataset *dataset() const { return m_dataset; }
    db::DatasetModel *modelo() const { return m_modelo; }
    // Colours, fonts and pictures of a cell.
    void setDataHook(db::DatasetModel::DataHook hook) { m_modelo->setDataHook(std::move(hook)); }
    // A view's own hint for a data cell: true when it applies (hand cursor).
    std::function<bool(int linha, int coluna, QString &dica)> dicaCelula;

    // Row height as a percentage of the font's line height.
    void setAlturaLinha(int porcento);
    // The pointer rule for the cell under pos (viewport coordinates).
    void ApontaCelula(const QPoint &pos);
    // The rows are repainted (colours depend on other lists).
    void Repinta();
    // The number of the selected row (part number, else the first number
    // column) as shown; empty when none.
    QString NumeroDaLinha() const;

signals:
    // Double-click or Enter on a list with rows.
    void duploClique();
    void mousePressionado();
    void mouseSolto();

protected:
    void keyPressEvent(QKeyEvent *evento) override;
    void mouseDoubleClickEvent(QMouseEvent *evento) override;
    void mousePressEvent(QMouseEvent *evento) override;
    void mouseReleaseEvent(QMouseEvent *evento) override;
    void mouseMoveEvent(QMouseEvent *evento) override;
    bool viewportEvent(QEvent *evento) override;

private:
    void datasetMoveu(int linha);
    void linhaDaGrade(const QModelIndex &atual);
    bool temLinhas() const;

    db::DatasetModel *m_modelo;
    QPointer<db::AbstractDataset> m_dataset;
    QPoint m_ultimaCelula{-2, -2};
    bool m_sincronizando = false;
};
