#pragma once

#include <QStyledItemDelegate>

#include <functional>

// Draws the search grid's best-match rows apart from the search's own: a
// tinted text cell with the caption "Melhor correspondência" at its right
// and a rule under the last of them.
class SecaoMelhor : public QStyledItemDelegate
{
    Q_OBJECT
public:
    // melhores tells how many leading rows are best matches right now.
    SecaoMelhor(std::function<int()> melhores, QObject *parent = nullptr);

    static QColor corFundo() { return QColor(255, 244, 214); }
    static QColor corLegenda() { return QColor(150, 98, 0); }

    void paint(QPainter *painter, const QStyleOptionViewItem &opcao,
               const QModelIndex &indice) const override;
    QSize sizeHint(const QStyleOptionViewItem &opcao, const QModelIndex &indice) const override;

private:
    // The caption (translated) and the width it takes at the cell's right.
    QString legenda() const;
    int larguraLegenda() const;

    std::function<int()> m_melhores;
};
