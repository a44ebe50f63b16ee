/*
 * Paints a grid's leading best-match rows, asking the callback on each call how many there are, so
 * rows past that count fall back to the default delegate. Such a row gets a tint (or the highlight
 * when selected), its text in the cell narrowed by the caption's width, the caption at the right,
 * and a line under the last of them; sizeHint measures in that narrowed width.
 */
#include "SecaoMelhor.h"

#include "app/Visual.h"
#include "i18n/Traduz.h"

#include <QPainter>

namespace {
// Space on each side of the caption: larguraLegenda adds it twice.
constexpr int kMargem = 8;
}

SecaoMelhor::SecaoMelhor(std::function<int()> melhores, QObject *parent)
    : QStyledItemDelegate(parent), m_melhores(std::move(melhores))
{
}

QString SecaoMelhor::legenda() const
{
    return Traduz(QStringLiteral("Melhor correspondência"));
}

int SecaoMelhor::larguraLegenda() const
{
    return QFontMetrics(visual::verdana(10)).horizontalAdvance(legenda()) + 2 * kMargem;
}

void SecaoMelhor::paint(QPainter *painter, const QStyleOptionViewItem &opcao, const QModelIndex &indice) const
{
    if (indice.row() >= m_melhores()) {
        QStyledItemDelegate::paint(painter, opcao, indice);
        return;
    }
    // The text keeps to the left of the caption.
    const int largura = larguraLegenda();
    QStyleOptionViewItem texto = opcao;
    texto.rect.setRight(opcao.rect.right() - largura);
    const bool selecionada = opcao.state & QStyle::State_Selected;
    if (!selecionada)
        painter->fillRect(opcao.rect, corFundo());
    else
        painter->fillRect(opcao.rect, opcao.palette.highlight());
    QStyledItemDelegate::paint(painter, texto, indice);
    painter->save();
    painter->setFont(visual::verdana(10));
    painter->setPen(selecionada ? opcao.palette.highlightedText().color() : corLegenda());
    // With a 100-pixel caption, largura is 116 and this area is 108 wide, ending 8 pixels inside
    // the cell's right edge.
    const QRect area(opcao.rect.right() - largura, opcao.rect.top(), largura - kMargem, opcao.rect.height());
    painter->drawText(area, Qt::AlignRight | Qt::AlignVCenter, legenda());
    if (indice.row() == m_melhores() - 1) {
        painter->setPen(corLegenda());
        painter->drawLine(opcao.rect.left(), opcao.rect.bottom(), opcao.rect.right(), opcao.rect.bottom());
    }
    painter->restore();
}

QSize SecaoMelhor::sizeHint(const QStyleOptionViewItem &opcao, const QModelIndex &indice) const
{
    if (indice.row() >= m_melhores())
        return QStyledItemDelegate::sizeHint(opcao, indice);
    // Wrapped rows are measured in the width left beside the caption.
    QStyleOptionViewItem texto = opcao;
    // A cell narrower than the caption still measures in at least one pixel.
    texto.rect.setWidth(std::max(1, opcao.rect.width() - larguraLegenda()));
    const QSize s = QStyledItemDelegate::sizeHint(texto, indice);
    return {s.width() + larguraLegenda(), s.height()};
}
