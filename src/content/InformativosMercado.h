#pragma once

#include <QObject>
#include <QPoint>
#include <QVector>

#include <array>
#include <functional>

class QLabel;
class QTableView;
class QWidget;

namespace db {
class AbstractDataset;
}

// The four market-news tiles beside the bulletin lists: picture, title and
// text from the parameters record, arranged once per run into the first
// slots without gaps (OrganizaInformativosMercado); a click counts the tile
// and opens its link or its document.
class InformativosMercado : public QObject
{
    Q_OBJECT
public:
    // Width of the bulletin grids when no tile is shown.
    static constexpr int kLarguraGradesSemNoticias = 750;

    InformativosMercado(QWidget *tabInfo, db::AbstractDataset *tParam, QObject *parent = nullptr);

    // Pictures and texts from the record's language columns.
    void Carrega();
    // Once per run: tiles with a Portuguese picture move into the slots in
    // tile order; with none, the news panel hides and the grids widen.
    void OrganizaInformativosMercado(const QList<QTableView *> &grades);
    // imgInfo1Click for tile n (1 to 4).
    void imgInfo1Click(int n);

    // Counts a tile click (the usage statistics plug in here).
    std::function<void(int n)> contaInfomer;

    QWidget *pnlInfoMer;
    std::array<QWidget *, 4> pnlInfo{};
    std::array<QLabel *, 4> imgInfo{};
    std::array<QLabel *, 4> lblInfoTit{};
    std::array<QLabel *, 4> lblInfoDesc{};

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    db::AbstractDataset *m_tParam;
    bool m_organizado = false;
};
